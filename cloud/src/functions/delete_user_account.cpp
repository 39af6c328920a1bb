// Deletes the caller's account.
#include "functions/delete_user_account.h"

#include "db/request_transaction.h"
#include "db/thread_connection.h"
#include "storage/object_files.h"

namespace hortana::cloud {

FunctionReply deleteUserAccount(const FunctionCall &call)
{
    if (!call.userId)
        return {401, {{"error", "A signed-in user is required"}}};
    // The server's own rights: the account rows are beyond the caller's. Rows
    // of the app's tables go with the account through their foreign keys.
    PgConnection &connection = ThreadConnection::get(call.config.conninfo);
    RequestTransaction transaction(connection, {}, {}, false,
                                   {u"DELETE FROM storage.objects WHERE owner::text = $1 OR split_part(name, '/', 1) = $1 RETURNING bucket_id, name"_qs,
                                    {*call.userId}},
                                   false);
    QList<ObjectPath> objects;
    for (int row = 0; row < transaction.firstResult().rows(); ++row)
        objects.append({transaction.firstResult().value(row, 0), transaction.firstResult().value(row, 1)});
    const PgResult deleted = connection.exec(u"DELETE FROM auth.users WHERE id = $1::uuid"_qs, {*call.userId});
    if (deleted.affectedRows() == 0)
        return {404, {{"error", "User not found"}}};
    transaction.commit();
    ObjectFiles(call.config.dataDir).remove(objects);
    return {200, {{"success", true}}};
}

} // namespace hortana::cloud
