// Grouping garden plants and the area of a group.
#include "services/statistics/plant_grouping.h"

#include "services/statistics/garden_plant_stats_service.h"

#include <algorithm>
#include <functional>

namespace hortana::services {

using domain::GardenPlant;

namespace {

PlantGrouping groupBy(const QList<GardenPlant> &plants, const std::function<QString(const GardenPlant &)> &keyOf)
{
    PlantGrouping groups;
    for (const GardenPlant &plant : plants) {
        const QString key = keyOf(plant);
        auto it = std::find_if(groups.begin(), groups.end(), [&key](const PlantGroup &group) { return group.first == key; });
        if (it == groups.end())
            groups.append({key, {plant}});
        else
            it->second.append(plant);
    }
    return groups;
}

} // namespace

PlantGrouping groupPlantsByLayer(const QList<GardenPlant> &plants)
{
    return groupBy(plants, [](const GardenPlant &plant) {
        if (plant.fields().layer)
            return domain::PlantLayerExtension::name(*plant.fields().layer);
        return plant.plant().category().left(1);
    });
}

PlantGrouping groupPlantsByShadow(const QList<GardenPlant> &plants)
{
    return groupBy(plants, [](const GardenPlant &plant) { return QString::number(plant.plant().shadowtolerance()); });
}

PlantGrouping groupPlantsBySpeed(const QList<GardenPlant> &plants)
{
    return groupBy(plants, [](const GardenPlant &plant) { return QString::number(plant.plant().growrate()); });
}

PlantGrouping groupGardenPlantsByGrowType(const QList<GardenPlant> &plants)
{
    return groupBy(plants, [](const GardenPlant &plant) { return plant.plant().growtype().toUpper(); });
}

PlantGrouping groupPlantsByOptionalVsFix(const QList<GardenPlant> &plants)
{
    return groupBy(plants, [](const GardenPlant &plant) {
        return plant.fields().isPlanted ? QStringLiteral("Fix") : QStringLiteral("Optional");
    });
}

PlantGrouping groupPlantsByStatus(const QList<GardenPlant> &plants)
{
    return groupBy(plants,
                   [](const GardenPlant &plant) { return domain::PlantStatusExtension::name(plant.fields().plantStatus); });
}

PlantGrouping sortPlantsInLayer(PlantGrouping grouping)
{
    std::stable_sort(grouping.begin(), grouping.end(),
                     [](const PlantGroup &a, const PlantGroup &b) { return a.first < b.first; });
    return grouping;
}

double calculateTotalOccupiedSpace(const QList<GardenPlant> &plants)
{
    return GardenPlantStatsService::getAreaFromGardenPlants(plants);
}

LayerSpace calculateLayerSpace(const QList<GardenPlant> &plants, double gardenArea)
{
    LayerSpace space;
    space.totalPlantsInLayer = plants.size();
    space.totalOccupiedSpaceInLayer = calculateTotalOccupiedSpace(plants);
    space.percentage = gardenArea > 0.0 ? space.totalOccupiedSpaceInLayer / gardenArea * 100.0 : 0.0;
    return space;
}

} // namespace hortana::services
