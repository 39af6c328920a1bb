// Groups of garden plants by layer, shade tolerance, growth rate, growth type, fixed
// or optional, and status; group order and the area of a group.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>

#include <utility>

namespace hortana::services {

// Groups in the order of their first member; members keep their input order.
using PlantGroup = std::pair<QString, QList<domain::GardenPlant>>;
using PlantGrouping = QList<PlantGroup>;

struct LayerSpace final
{
    qsizetype totalPlantsInLayer = 0;
    double totalOccupiedSpaceInLayer = 0.0;
    // Of the garden area; 0 when the garden area is not above 0.
    double percentage = 0.0;
};

// The layer letter; without a layer, the first letter of the catalogue category (a
// plant with an empty category goes into the group "").
[[nodiscard]] PlantGrouping groupPlantsByLayer(const QList<domain::GardenPlant> &plants);
[[nodiscard]] PlantGrouping groupPlantsByShadow(const QList<domain::GardenPlant> &plants);
[[nodiscard]] PlantGrouping groupPlantsBySpeed(const QList<domain::GardenPlant> &plants);
[[nodiscard]] PlantGrouping groupGardenPlantsByGrowType(const QList<domain::GardenPlant> &plants);
// "Fix" for plants fixed in the plan, otherwise "Optional".
[[nodiscard]] PlantGrouping groupPlantsByOptionalVsFix(const QList<domain::GardenPlant> &plants);
[[nodiscard]] PlantGrouping groupPlantsByStatus(const QList<domain::GardenPlant> &plants);

// The groups sorted by key, by character codes (upper case before lower case).
[[nodiscard]] PlantGrouping sortPlantsInLayer(PlantGrouping grouping);

[[nodiscard]] double calculateTotalOccupiedSpace(const QList<domain::GardenPlant> &plants);
[[nodiscard]] LayerSpace calculateLayerSpace(const QList<domain::GardenPlant> &plants, double gardenArea);

} // namespace hortana::services
