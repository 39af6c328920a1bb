// The one way the app talks to its cloud: the shapes every implementation shares.
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

QCoro::Task<CloudService::Json> CloudService::list(CloudQuery query)
{
    Json rows = co_await execute(std::move(query));
    co_return rows.is_null() ? Json::array() : rows;
}

QCoro::Task<CloudService::Json> CloudService::single(CloudQuery query)
{
    co_return co_await execute(std::move(query.single()));
}

QCoro::Task<std::optional<CloudService::Json>> CloudService::maybeSingle(CloudQuery query)
{
    Json row = co_await execute(std::move(query.maybeSingle()));
    if (row.is_null())
        co_return std::nullopt;
    co_return row;
}

QCoro::Task<CloudService::Json> CloudService::rpc(QString name, Json params)
{
    co_return co_await execute(CloudQuery::rpc(name, std::move(params)));
}

} // namespace hortana::infrastructure
