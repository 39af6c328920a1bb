// Groupings of plant lists by grow type and by plant type, and a catalogue plant's value
// for a catalogue sort category.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"
#include "services/statistics/plant_sort_category.h"
#include "services/statistics/plant_types.h"

#include <QList>
#include <QString>

#include <utility>

namespace hortana::services {

// Keys in the order of their first plant; plants keep their input order.
using PlantsByGrowType = QList<std::pair<QString, QList<domain::Plant>>>;
using GardenPlantsByType = QList<std::pair<PlantType, QList<domain::GardenPlant>>>;

// Keyed by the grow type in upper case as it is ("PB" stays apart from "PA").
[[nodiscard]] PlantsByGrowType groupPlantsByGrowType(const QList<domain::Plant> &plants);
// Keyed by the default type of the grow-type group ("PB" is a herb, "P" a perennial);
// a grow type no default type has (a water plant) counts as perennial.
[[nodiscard]] GardenPlantsByType groupByPlantType(const QList<domain::GardenPlant> &plants);

// The plant's figure for the category; a missing rating, nectar or pollen is 0, and so is
// a calorie text that does not read as a number with a decimal point ("0,5").
[[nodiscard]] double sortValueForPlant(const domain::Plant &plant, PlantSortCategory category);

} // namespace hortana::services
