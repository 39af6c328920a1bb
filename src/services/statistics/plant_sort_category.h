// The catalogue sort categories with their label keys, a plant's value text and picture.
#pragma once

#include "domain/plant/plant.h"

#include <QString>

#include <array>

namespace hortana::services {

enum class PlantSortCategory {
    overall,
    edible,
    medicinal,
    other,
    height,
    width,
    growrate,
    max_age,
    soilfertility,
    nectar,
    pollen,
    cal_pro_g,
    cal_pro_m2,
    kwh_pro_rm,
};

[[nodiscard]] const std::array<PlantSortCategory, 14> &allPlantSortCategories();
// The stored name ("max_age", "kwh_pro_rm").
[[nodiscard]] QString plantSortCategoryName(PlantSortCategory category);

// The translation key of the category's label ("tSORT_OVERALL").
[[nodiscard]] QString sortCategoryLabel(PlantSortCategory category);
[[nodiscard]] QString sortCategoryRatingText(PlantSortCategory category, const domain::Plant &plant);
[[nodiscard]] QString sortCategoryPlantIconPath(PlantSortCategory category, const domain::Plant &plant);

} // namespace hortana::services
