// Plant groups and the links of garden plants to them: kept in the local tables and
// mirrored to the cloud tables "groups" and "groups_of_gardenplants".
#pragma once

#include "domain/repositories/garden_plant_group_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/group_dao.h"

namespace hortana::infrastructure {

class GardenPlantGroupRepositoryImpl final : public domain::GardenPlantGroupRepository
{
public:
    GardenPlantGroupRepositoryImpl(GroupDao &dao, CloudService &cloud, db::LocalDriftDatabase &database)
        : m_dao(dao), m_cloud(cloud), m_database(database)
    {
    }

    // Sends the garden's groups made offline (and their links) first, then copies the
    // cloud's groups in and answers from the local table.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenPlantGroup>>> getGroupsForGarden(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenPlant>>> getGardenPlantsWithGroups(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenPlantWithOrder>>> getPlantsInGroup(qint64 groupId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlantGroup>> addGroup(domain::GardenPlantGroup group) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeGroup(qint64 groupId) override;
    // A link that names a temporary id stays on this device until both ids are the cloud's.
    [[nodiscard]] QCoro::Task<domain::UnitResult> addPlantToGroup(qint64 gardenPlantId, qint64 groupId,
                                                                  int orderIndex) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> removePlantFromGroup(qint64 gardenPlantId, qint64 groupId) override;
    [[nodiscard]] QCoro::Task<qint64> getNextLocalId() { return m_dao.getNextLocalId(); }

private:
    [[nodiscard]] QCoro::Task<void> pushLocalGroups(qint64 gardenId);
    [[nodiscard]] QCoro::Task<qint64> insertCloudGroup(domain::GardenPlantGroup group);
    [[nodiscard]] QCoro::Task<void> upsertCloudLink(qint64 gardenPlantId, qint64 groupId, qint64 orderIndex);
    [[nodiscard]] QCoro::Task<void> mirrorGroups(qint64 gardenId);
    [[nodiscard]] QCoro::Task<QList<domain::GardenPlant>> loadGardenPlantsWithGroups(qint64 gardenId);

    GroupDao &m_dao;
    CloudService &m_cloud;
    db::LocalDriftDatabase &m_database;
};

} // namespace hortana::infrastructure
