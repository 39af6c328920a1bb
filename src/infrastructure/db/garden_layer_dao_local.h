// The local copy of a garden's layers: upserts from cloud rows, the mirror of a
// garden's cloud layers, and the read of one garden's rows.
#pragma once

#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/models/layer/garden_layer.h"

#include <QCoroTask>

#include <QList>

namespace hortana::infrastructure {

class GardenLayerDaoLocal final
{
public:
    explicit GardenLayerDaoLocal(db::LocalDriftDatabase &database) : m_database(database) {}

    // Insert, or update the copied columns of the row with that id.
    [[nodiscard]] QCoro::Task<void> upsertLayer(models::GardenLayer layer);
    // In one transaction: upserts every layer and removes the garden's rows the cloud no
    // longer has; rows under a negative id exist only on this device and stay.
    [[nodiscard]] QCoro::Task<void> mirrorGardenLayers(qint64 gardenId, QList<models::GardenLayer> layers);
    [[nodiscard]] QCoro::Task<std::vector<db::GardenLayerRow>> getLayersForGarden(qint64 gardenId);

private:
    db::LocalDriftDatabase &m_database;
};

} // namespace hortana::infrastructure
