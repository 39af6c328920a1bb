// Plant groups of a garden and the garden plants linked to them, local first.
#pragma once

#include "domain/core/result.h"
#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_group.h"
#include "domain/garden/garden_plant_with_plant.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class GardenPlantGroupRepository
{
public:
    virtual ~GardenPlantGroupRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<QList<GardenPlantGroup>>> getGroupsForGarden(qint64 gardenId) = 0;
    // Each garden plant with its plant and its group ids.
    [[nodiscard]] virtual QCoro::Task<Result<QList<GardenPlant>>> getGardenPlantsWithGroups(qint64 gardenId) = 0;
    // By order index.
    [[nodiscard]] virtual QCoro::Task<Result<QList<GardenPlantWithOrder>>> getPlantsInGroup(qint64 groupId) = 0;
    // The stored group, with its cloud id or a temporary one.
    [[nodiscard]] virtual QCoro::Task<Result<GardenPlantGroup>> addGroup(GardenPlantGroup group) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> removeGroup(qint64 groupId) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> addPlantToGroup(qint64 gardenPlantId, qint64 groupId,
                                                                  int orderIndex) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> removePlantFromGroup(qint64 gardenPlantId, qint64 groupId) = 0;
};

} // namespace hortana::domain
