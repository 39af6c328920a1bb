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
#include <memory>
#include <optional>

namespace hortana::infrastructure {

class GardenPlantWrites final
{
public:
    // The connectivity service's current status equals online; no probe.
    using Online = std::function<bool()>;

    // The ids of the plants removed on this device, shared with the cloud followers:
    // a cloud read begun before a removal reached the cloud still lists the plant.
    using RemovedIds = std::shared_ptr<QSet<qint64>>;

    GardenPlantWrites(db::LocalDriftDatabase &database, CloudService &cloud, OutboxRepository &outbox, Online online,
                      RemovedIds removedHere);

    // A plant with an id is the replay of a queued add: it sends the plant's current
    // local row, and fails (keeping the entry) when the cloud cannot be reached.
    // `clientKey` names the add in the cloud across attempts (a new add makes one):
    // the insert is an upsert on it, so a lost answer never leaves a second row.
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlant>> addGardenPlant(domain::GardenPlant plant,
                                                                                QString clientKey = {});
    // Many plants at once: their local rows (and, offline, their queued adds) in one
    // transaction, and online one cloud request for each slice of them.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenPlant>>> addGardenPlants(
        QList<domain::GardenPlant> plants);
    // The replay of queued adds (plants with their temporary ids, and their client keys) in
    // one cloud request for each slice of them. Fails when the cloud does not take them all:
    // the caller then replays them one by one, and those of them already sent find their
    // temporary rows gone and end at once.
    [[nodiscard]] QCoro::Task<domain::UnitResult> replayGardenPlantAdds(
        QList<std::pair<domain::GardenPlant, QString>> adds);
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlant>> editGardenPlant(domain::GardenPlant plant);
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeGardenPlant(qint64 gardenPlantId);
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeGardenPlants(QList<qint64> gardenPlantIds);
    [[nodiscard]] QCoro::Task<std::optional<domain::GardenPlant>> readGardenPlantLocal(qint64 gardenPlantId);

    // The local row of a garden plant in the column encodings of the table.
    [[nodiscard]] static db::GardenPlantsCompanion localRow(const domain::GardenPlant &plant, bool isSynced);

private:
    // The temporary ids handed out, kept by the database jobs alone (they run one at a time).
    class TemporaryIds final
    {
    public:
        [[nodiscard]] qint64 next(db::DbSession &session);

    private:
        qint64 m_entriesSeen = 0;
        qint64 m_lowest = 0;
    };

    [[nodiscard]] QCoro::Task<qint64> insertWithTemporaryId(domain::GardenPlant plant);
    [[nodiscard]] QCoro::Task<> swapToServerId(qint64 localId, qint64 serverId);
    // Sends plants that have their local rows to the cloud as upserts on their client keys,
    // then gives each its server id; throws when the cloud does not take them.
    [[nodiscard]] QCoro::Task<QList<domain::GardenPlant>> sendAdds(QList<domain::GardenPlant> locals,
                                                                   QStringList clientKeys);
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
    RemovedIds m_removedHere;
    std::shared_ptr<TemporaryIds> m_temporaryIds;
};

} // namespace hortana::infrastructure
