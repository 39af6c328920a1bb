// The garden-plant writes of the garden repository: the local table first, the cloud
// behind when online, the outbox otherwise; temporary ids follow the plant to its server id.
#pragma once

#include <QHash>
#include <QSet>

#include "domain/core/result.h"
#include "domain/garden/garden_plant.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace hortana::infrastructure {

class GardenPlantWrites final
{
public:
    // The connectivity service's current status equals online; no probe.
    using Online = std::function<bool()>;

    GardenPlantWrites(db::LocalDriftDatabase &database, CloudService &cloud, OutboxRepository &outbox, Online online);

    // A plant with an id is the replay of a queued add: it sends the plant's current
    // local row, and fails (keeping the entry) when the cloud cannot be reached.
    // `clientKey` names the add in the cloud across attempts (a new add makes one):
    // the insert is an upsert on it, so a lost answer never leaves a second row.
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlant>> addGardenPlant(domain::GardenPlant plant,
                                                                                QString clientKey = {});
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlant>> editGardenPlant(domain::GardenPlant plant);
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeGardenPlant(qint64 gardenPlantId);
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeGardenPlants(QList<qint64> gardenPlantIds);
    [[nodiscard]] QCoro::Task<std::optional<domain::GardenPlant>> readGardenPlantLocal(qint64 gardenPlantId);

    // The local row of a garden plant in the column encodings of the table.
    [[nodiscard]] static db::GardenPlantsCompanion localRow(const domain::GardenPlant &plant, bool isSynced);

private:
    [[nodiscard]] QCoro::Task<qint64> insertWithTemporaryId(domain::GardenPlant plant);
    [[nodiscard]] QCoro::Task<> swapToServerId(qint64 localId, qint64 serverId);
    [[nodiscard]] QCoro::Task<> writeLocalUpdate(qint64 id, domain::GardenPlant plant, bool isSynced);
    [[nodiscard]] QCoro::Task<std::optional<db::GardenPlant>> localRowById(qint64 id);
    [[nodiscard]] QCoro::Task<> queueRemoves(QList<qint64> ids);

    db::LocalDriftDatabase &m_database;
    CloudService &m_cloud;
    OutboxRepository &m_outbox;
    Online m_online;
    // Adds waiting for the cloud's id, by their temporary id, and those of
    // them removed meanwhile: their cloud row goes as soon as it is known.
    QSet<qint64> m_addsInFlight;
    QSet<qint64> m_removedWhileAdding;
    // The cloud's id of each plant added online this session, by its
    // temporary id: a caller still holding the temporary id reaches the plant.
    QHash<qint64, qint64> m_serverIdOf;
};

} // namespace hortana::infrastructure
