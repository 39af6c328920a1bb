// One request's transaction.
#include "db/request_transaction.h"

namespace hortana::cloud {

RequestTransaction::RequestTransaction(PgConnection &connection, const QString &role, const nlohmann::json &claims,
                                       bool readOnly)
    : m_connection(connection)
{
    m_connection.execScript(readOnly ? u"BEGIN READ ONLY"_qs : u"BEGIN"_qs);
    m_open = true;
    if (!role.isEmpty()) {
        m_connection.exec(u"SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)"_qs,
                          {role, QString::fromStdString(claims.dump())});
    }
}

RequestTransaction::~RequestTransaction()
{
    if (!m_open)
        return;
    try {
        m_connection.execScript(u"ROLLBACK"_qs);
    } catch (const PgError &) {
        // A broken link has ended the transaction already.
    }
}

void RequestTransaction::commit()
{
    m_connection.execScript(u"COMMIT"_qs);
    m_open = false;
}

} // namespace hortana::cloud
