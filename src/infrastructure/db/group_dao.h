// The local plant groups and the links of garden plants to them.
#pragma once

#include "domain/garden/garden_plant_group.h"
#include "domain/garden/garden_plant_with_plant.h"
#include "infrastructure/db/local_drift_database.h"

#include <QCoroTask>

namespace hortana::infrastructure {

class GroupDao final
{
public:
    explicit GroupDao(db::LocalDriftDatabase &database) : m_database(database) {}

    [[nodiscard]] db::LocalDriftDatabase &database() { return m_database; }

    [[nodiscard]] QCoro::Task<std::vector<db::GroupRow>> getGroupsForGarden(qint64 gardenId);
    [[nodiscard]] QCoro::Task<void> replaceGroup(db::GroupsCompanion group);
    // Moves the group and its links from a temporary id to its cloud id.
    [[nodiscard]] QCoro::Task<void> updateGroupId(qint64 oldId, qint64 newId);
    [[nodiscard]] QCoro::Task<qint64> getNextLocalId();
    [[nodiscard]] QCoro::Task<void> removeGroup(qint64 groupId);
    [[nodiscard]] QCoro::Task<void> addOrUpdatePlantInGroup(qint64 gardenPlantId, qint64 groupId, qint64 orderIndex);
    [[nodiscard]] QCoro::Task<void> removePlantFromGroup(qint64 gardenPlantId, qint64 groupId);
    // Members by order index; a member whose garden plant or catalogue plant is missing
    // locally is left out. Never fails.
    [[nodiscard]] QCoro::Task<QList<domain::GardenPlantWithOrder>> getPlantsInGroup(qint64 groupId);
    // The links of one garden's groups.
    [[nodiscard]] QCoro::Task<std::vector<db::GroupsOfGardenplantsRow>> linksOfGroups(QList<qint64> groupIds);

private:
    db::LocalDriftDatabase &m_database;
};

struct GroupEntityMapper final
{
    // All five columns present.
    [[nodiscard]] static db::GroupsCompanion toCompanion(const domain::GardenPlantGroup &group);
};

struct GroupRowMapper final
{
    [[nodiscard]] static domain::GardenPlantGroup toEntity(const db::GroupRow &row);
};

} // namespace hortana::infrastructure
