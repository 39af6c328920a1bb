// Groupings of plant lists by grow type and by plant type, and a catalogue plant's value
// for a catalogue sort category.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"
#include "services/statistics/plant_sort_category.h"
#include "services/planning/plant_type.h"

#include <QList>
#include <QString>

#include <utility>

namespace hortana::services {

// Keys in the order of their first plant; plants keep their input order.
using PlantsByGrowType = QList<std::pair<QString, QList<domain::Plant>>>;
// Plant types are keyed by identity: each group holds an entry of `defaultPlantTypes`.
using GardenPlantsByType = QList<std::pair<const PlantType *, QList<domain::GardenPlant>>>;

// Keyed by the grow type in upper case as it is ("PB" stays apart from "PA").
[[nodiscard]] PlantsByGrowType groupPlantsByGrowType(const QList<domain::Plant> &plants);
// Keyed by `PlantType::fromGrowType` ("PB" is a herb, "P" a perennial; a water plant
// counts as perennial).
[[nodiscard]] GardenPlantsByType groupByPlantType(const QList<domain::GardenPlant> &plants);

// The plant's figure for the category; a missing rating, nectar or pollen is 0, and so is
// a calorie text that does not read as a number with a decimal point ("0,5").
[[nodiscard]] double sortValueForPlant(const domain::Plant &plant, PlantSortCategory category);

} // namespace hortana::services
