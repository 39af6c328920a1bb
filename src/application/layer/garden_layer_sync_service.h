// Brings a garden's drawn layers from the cloud into the local layer table.
#pragma once

#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/garden_layer_dao_local.h"

#include <QCoroTask>

namespace hortana::application {

class GardenLayerSyncService final
{
public:
    GardenLayerSyncService(infrastructure::CloudService &cloud, infrastructure::GardenLayerDaoLocal &dao)
        : m_cloud(cloud), m_dao(dao)
    {
    }

    // Every cloud layer of the garden is inserted or updated locally, and the garden's
    // local rows the cloud no longer has are removed (rows made only on this device
    // stay). Errors reach the caller; a row that cannot be read changes nothing.
    [[nodiscard]] QCoro::Task<void> syncGardenLayers(qint64 gardenId);

private:
    infrastructure::CloudService &m_cloud;
    infrastructure::GardenLayerDaoLocal &m_dao;
};

} // namespace hortana::application
