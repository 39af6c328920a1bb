// The layer sync: one cloud read per garden, then one local transaction.
#include "application/layer/garden_layer_sync_service.h"

namespace hortana::application {

using infrastructure::CloudQuery;

QCoro::Task<void> GardenLayerSyncService::syncGardenLayers(qint64 gardenId)
{
    CloudQuery query = CloudQuery::from(QStringLiteral("garden_layers")).select(QStringLiteral("*")).eq(QStringLiteral("garden_id"), gardenId);
    const infrastructure::CloudService::Json rows = co_await m_cloud.list(std::move(query));
    QList<infrastructure::models::GardenLayer> layers;
    for (const auto &row : rows)
        layers.append(infrastructure::models::GardenLayer::fromJson(row));
    co_await m_dao.mirrorGardenLayers(gardenId, std::move(layers));
}

} // namespace hortana::application
