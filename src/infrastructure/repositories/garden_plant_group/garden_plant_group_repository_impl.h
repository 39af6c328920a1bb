// Plant groups and the links of garden plants to them: kept in the local tables and
// mirrored to the cloud tables "groups" and "groups_of_gardenplants"; writes the cloud
// cannot take now wait in the outbox.
#pragma once

#include "domain/repositories/garden_plant_group_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/group_dao.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"

namespace hortana::infrastructure {

class GardenPlantGroupRepositoryImpl final : public domain::GardenPlantGroupRepository
{
public:
    GardenPlantGroupRepositoryImpl(GroupDao &dao, CloudService &cloud, db::LocalDriftDatabase &database,
                                   OutboxRepository &outbox)
        : m_dao(dao), m_cloud(cloud), m_database(database), m_outbox(outbox)
    {
    }

    // Copies the cloud's groups in (except those whose removal still waits) and answers
    // from the local table.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenPlantGroup>>> getGroupsForGarden(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenPlant>>> getGardenPlantsWithGroups(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenPlantWithOrder>>> getPlantsInGroup(qint64 groupId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlantGroup>> addGroup(domain::GardenPlantGroup group) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeGroup(qint64 groupId) override;
    // A link that names a temporary id waits in the outbox until both ids are the cloud's.
    [[nodiscard]] QCoro::Task<domain::UnitResult> addPlantToGroup(qint64 gardenPlantId, qint64 groupId,
                                                                  int orderIndex) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> removePlantFromGroup(qint64 gardenPlantId, qint64 groupId) override;
    [[nodiscard]] QCoro::Task<qint64> getNextLocalId() { return m_dao.getNextLocalId(); }

    // Replays of the queued writes; each throws to say how it ended (outbox exceptions).
    // Sends the group's current local row and moves it, its links and their queued
    // operations to the cloud id.
    [[nodiscard]] QCoro::Task<void> sendQueuedGroup(qint64 localId);
    [[nodiscard]] QCoro::Task<void> sendGroupRemoval(qint64 groupId);
    // Also restores the local link, which a mirror of the cloud's links may have removed.
    [[nodiscard]] QCoro::Task<void> sendQueuedLink(qint64 gardenPlantId, qint64 groupId, qint64 orderIndex);
    [[nodiscard]] QCoro::Task<void> sendLinkRemoval(qint64 gardenPlantId, qint64 groupId);

private:
    [[nodiscard]] QCoro::Task<void> queue(std::shared_ptr<const PendingOperation> operation);
    [[nodiscard]] QCoro::Task<void> dropQueued(QString type, QList<std::pair<QString, QString>> payloadValues);
    [[nodiscard]] QCoro::Task<void> swapToCloudId(qint64 localId, qint64 cloudId);
    [[nodiscard]] QCoro::Task<qint64> insertCloudGroup(domain::GardenPlantGroup group);
    [[nodiscard]] QCoro::Task<void> deleteCloudLink(qint64 gardenPlantId, qint64 groupId);
    [[nodiscard]] QCoro::Task<void> upsertCloudLink(qint64 gardenPlantId, qint64 groupId, qint64 orderIndex);
    [[nodiscard]] QCoro::Task<void> mirrorGroups(qint64 gardenId);
    [[nodiscard]] QCoro::Task<QList<domain::GardenPlant>> loadGardenPlantsWithGroups(qint64 gardenId);

    GroupDao &m_dao;
    CloudService &m_cloud;
    db::LocalDriftDatabase &m_database;
    OutboxRepository &m_outbox;
};

} // namespace hortana::infrastructure
