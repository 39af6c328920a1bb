// The garden remote procedures.
#include "services/garden/garden_rpc_service.h"

#include "domain/core/logger.h"

#include <exception>

namespace hortana::services {

QCoro::Task<> GardenRpcService::incrementViews(qint64 gardenId)
{
    infrastructure::CloudService::Json params = infrastructure::CloudService::Json::object();
    params["garden_id"] = gardenId;
    try {
        auto call = m_cloud.rpc(u"increment_garden_views"_qs, std::move(params));
        co_await std::move(call);
    } catch (const std::exception &error) {
        domain::logger.error(u"❌ Failed to increment views for garden "_qs + QString::number(gardenId),
                             QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::services
