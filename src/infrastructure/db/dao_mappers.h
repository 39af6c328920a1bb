// Local rows to domain records: the catalogue plant of a plants row, and the garden plant
// of a garden_plants row.
#pragma once

#include "domain/core/result.h"
#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"
#include "infrastructure/db/garden_plants_table.h"
#include "infrastructure/db/plants_table.h"

#include <QList>

namespace hortana::infrastructure::db {

// Every column goes to the plant field of its SQL name; reals become real numbers, the
// image URL texts are split at ",", a missing kwh_per_rm is 0 and the date is dropped.
[[nodiscard]] domain::Plant plantFromDAO(const PlantsRow &row);

// The row with its plant and group ids. A layer or status text that names no value, or
// geo data that is not a JSON object, gives an InvalidValueFailure.
[[nodiscard]] domain::Result<domain::GardenPlant> gardenPlantFromDAO(const GardenPlant &row, domain::Plant plant,
                                                                     QList<qint64> groupIds);

} // namespace hortana::infrastructure::db
