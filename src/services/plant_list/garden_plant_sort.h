// The one ordering of garden plants the plant lists use: six categories, a direction and
// an optional tie-breaker.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// Apart from the catalogue sort of the same name in services/statistics.
namespace hortana::services::garden_plants {

// Stored settings hold these indexes: keep the order.
enum class PlantSortCategory { name_common, name_latin, age, area, copies, edibility };

[[nodiscard]] const std::array<PlantSortCategory, 6> &allPlantSortCategories();
// "name_common", "area".
[[nodiscard]] QString plantSortCategoryName(PlantSortCategory category);
// The category of a stored index, or none outside 0..5.
[[nodiscard]] std::optional<PlantSortCategory> plantSortCategoryAt(qint64 index);
// The translation key of the category's label ("tPLANTNAME").
[[nodiscard]] QString sortCategoryLabel(PlantSortCategory category);

// <0, 0, >0 as a sorts before, with or after b ascending. Names compare lower-cased by
// code units ("ä" after "z"); age is the plant's age in years (0 when unknown), area its
// occupied space (0 without one), a missing edibility rating 0.
[[nodiscard]] int compareByCategory(const domain::GardenPlant &a, const domain::GardenPlant &b,
                                    PlantSortCategory category, int currentYear);

// A sorted copy; ties of `category` are broken by `secondary`, and the direction applies to
// both keys.
[[nodiscard]] QList<domain::GardenPlant> sortPlants(QList<domain::GardenPlant> plants, PlantSortCategory category,
                                                    bool ascending,
                                                    std::optional<PlantSortCategory> secondary = std::nullopt);

} // namespace hortana::services::garden_plants
