// The one way the app talks to its cloud: table, view and procedure requests,
// the account-deletion call, and the authentication client.
#pragma once

#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/cloud/cloud_change_stream.h"
#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/cloud_query.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace hortana::infrastructure {

// Every operation throws CloudServiceError when the service refuses it,
// CloudSocketError when the cloud cannot be reached, CloudAuthError from auth().
class CloudService
{
public:
    using Json = nlohmann::ordered_json;

    virtual ~CloudService() = default;

    [[nodiscard]] virtual CloudAuth &auth() = 0;

    // Runs `query` and gives its answer in the query's shape: a JSON array of rows
    // (List), one row (Single), a row or null (MaybeSingle), the procedure's value
    // (Value); null after a write without select().
    [[nodiscard]] virtual QCoro::Task<Json> execute(CloudQuery query) = 0;

    // POST "/functions/v1/delete_user_account" with the session's bearer token and
    // nothing else; gives the HTTP status (only 200 means done).
    [[nodiscard]] virtual QCoro::Task<int> callDeleteUserAccount() = 0;

    // The rows of `table` (with its primary-key columns) that the caller may
    // read, through `filter`: emitted after subscribing and after every change.
    [[nodiscard]] virtual std::unique_ptr<CloudChangeStream> stream(QString table, QStringList primaryKey,
                                                                    std::optional<ChangeStreamFilter> filter = {}) = 0;

    [[nodiscard]] QCoro::Task<Json> list(CloudQuery query);
    // Exactly one row; none or several is a CloudServiceError with code "PGRST116".
    [[nodiscard]] QCoro::Task<Json> single(CloudQuery query);
    // nullopt when no row matches; several rows is a "PGRST116" error.
    [[nodiscard]] QCoro::Task<std::optional<Json>> maybeSingle(CloudQuery query);
    [[nodiscard]] QCoro::Task<Json> rpc(QString name, Json params = Json::object());
};

} // namespace hortana::infrastructure
