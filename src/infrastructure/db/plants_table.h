// The local copy of the plant catalogue: 144 columns, declared once below.
#pragma once

#include "infrastructure/db/table_macros.h"

// Column order is the stored order and the order of every form of the row.
#define HORTANA_PLANTS_COLUMNS(X) \
    X(id, "id", IntegerColumn, NotNull, plain()) \
    X(category, "category", TextColumn, NotNull, plain()) \
    X(language, "language", TextColumn, NotNull, plain()) \
    X(readPermission, "read_permission", TextColumn, NotNull, plain()) \
    X(climatezone, "climatezone", TextColumn, NotNull, plain()) \
    X(growtype, "growtype", TextColumn, NotNull, plain()) \
    X(growsize, "growsize", IntegerColumn, NotNull, plain()) \
    X(nameLatin, "name_latin", TextColumn, NotNull, plain()) \
    X(nameCommon, "name_common", TextColumn, NotNull, plain()) \
    X(subtitleCommon, "subtitle_common", TextColumn, Nullable, plain()) \
    X(family, "family", TextColumn, NotNull, plain()) \
    X(evergreen, "evergreen", BoolColumn, NotNull, plain()) \
    X(leafs, "leafs", BoolColumn, NotNull, plain()) \
    X(hedge, "hedge", BoolColumn, NotNull, plain()) \
    X(spikes, "spikes", BoolColumn, NotNull, plain()) \
    X(frostrisk, "frostrisk", BoolColumn, NotNull, plain()) \
    X(frostresistanceMin, "frostresistance_min", IntegerColumn, NotNull, plain()) \
    X(frostresistanceMax, "frostresistance_max", IntegerColumn, NotNull, plain()) \
    X(height, "height", RealColumn, NotNull, plain()) \
    X(heightExtreme, "height_extreme", RealColumn, Nullable, plain()) \
    X(width, "width", RealColumn, NotNull, plain()) \
    X(sunlover, "sunlover", IntegerColumn, Nullable, plain()) \
    X(shadowtolerance, "shadowtolerance", IntegerColumn, NotNull, plain()) \
    X(droughttolerance, "droughttolerance", TextColumn, Nullable, plain()) \
    X(moisttolerability, "moisttolerability", TextColumn, Nullable, plain()) \
    X(moisttoleranceMax, "moisttolerance_max", IntegerColumn, NotNull, plain()) \
    X(moisttoleranceMin, "moisttolerance_min", IntegerColumn, NotNull, plain()) \
    X(nutFruit, "nut_fruit", TextColumn, NotNull, plain()) \
    X(region, "region", TextColumn, NotNull, plain()) \
    X(distribution, "distribution", TextColumn, Nullable, plain()) \
    X(habitat, "habitat", TextColumn, Nullable, plain()) \
    X(habitatCategory, "habitat_category", TextColumn, Nullable, plain()) \
    X(soiltype, "soiltype", TextColumn, NotNull, plain()) \
    X(soilfertility, "soilfertility", IntegerColumn, NotNull, plain()) \
    X(phvalueMin, "phvalue_min", RealColumn, NotNull, plain()) \
    X(phvalueMax, "phvalue_max", RealColumn, NotNull, plain()) \
    X(lime_stone_tolerant, "lime_stone_tolerant", TextColumn, Nullable, plain()) \
    X(saltPollutionTolerant, "salt_pollution_tolerant", TextColumn, Nullable, plain()) \
    X(roottype, "roottype", TextColumn, NotNull, plain()) \
    X(growrate, "growrate", IntegerColumn, NotNull, plain()) \
    X(nitrogenbinder, "nitrogenbinder", TextColumn, NotNull, plain()) \
    X(dynacc, "dynacc", TextColumn, Nullable, plain()) \
    X(groundcovererType, "groundcoverer_type", TextColumn, Nullable, plain()) \
    X(groundcoverer, "groundcoverer", BoolColumn, NotNull, plain()) \
    X(selffertilization, "selffertilization", TextColumn, NotNull, plain()) \
    X(pollination, "pollination", TextColumn, NotNull, plain()) \
    X(nectar, "nectar", IntegerColumn, Nullable, plain()) \
    X(pollen, "pollen", IntegerColumn, Nullable, plain()) \
    X(blossomColor, "blossom_color", TextColumn, Nullable, plain()) \
    X(blossomMonths, "blossom_months", TextColumn, Nullable, plain()) \
    X(storable, "storable", TextColumn, Nullable, plain()) \
    X(harvestmonthFruit, "harvestmonth_fruit", TextColumn, Nullable, plain()) \
    X(harvestmonthLeafs, "harvestmonth_leafs", TextColumn, Nullable, plain()) \
    X(harvestmonthPlantjuice, "harvestmonth_plantjuice", TextColumn, Nullable, plain()) \
    X(harvestmonthOther, "harvestmonth_other", TextColumn, Nullable, plain()) \
    X(overallRatingZd, "overall_rating_zd", RealColumn, Nullable, plain()) \
    X(edibilityRatingZd, "edibility_rating_zd", RealColumn, Nullable, plain()) \
    X(edibilityRatingUser, "edibility_rating_user", RealColumn, Nullable, plain()) \
    X(edibleParts, "edible_parts", TextColumn, Nullable, plain()) \
    X(edibleRaw, "edible_raw", TextColumn, Nullable, plain()) \
    X(edibleUse, "edible_use", TextColumn, Nullable, plain()) \
    X(edibleText, "edible_text", TextColumn, Nullable, plain()) \
    X(medicineRatingZd, "medicine_rating_zd", RealColumn, Nullable, plain()) \
    X(medicineRatingUser, "medicine_rating_user", RealColumn, Nullable, plain()) \
    X(medicineUse, "medicine_use", TextColumn, Nullable, plain()) \
    X(poisonParts, "poison_parts", TextColumn, Nullable, plain()) \
    X(medicineText, "medicine_text", TextColumn, Nullable, plain()) \
    X(otheruseRatingZd, "otheruse_rating_zd", RealColumn, Nullable, plain()) \
    X(otheruseRatingUser, "otheruse_rating_user", RealColumn, Nullable, plain()) \
    X(otheruse, "otheruse", TextColumn, Nullable, plain()) \
    X(specificuse, "specificuse", TextColumn, Nullable, plain()) \
    X(otherText, "other_text", TextColumn, Nullable, plain()) \
    X(specialtyText, "specialty_text", TextColumn, Nullable, plain()) \
    X(managementFrom, "management_from", TextColumn, Nullable, plain()) \
    X(stapleCrop, "staple_crop", TextColumn, Nullable, plain()) \
    X(industrialCrop, "industrial_crop", TextColumn, Nullable, plain()) \
    X(agroforestryServices, "agroforestry_services", TextColumn, Nullable, plain()) \
    X(fodder, "fodder", TextColumn, Nullable, plain()) \
    X(loppingperiod, "loppingperiod", TextColumn, Nullable, plain()) \
    X(lopping, "lopping", BoolColumn, NotNull, plain()) \
    X(ageMax, "age_max", IntegerColumn, NotNull, plain()) \
    X(fruitsAfterYears, "fruits_after_years", IntegerColumn, NotNull, plain()) \
    X(harvestLevel1, "harvest_level1", RealColumn, Nullable, plain()) \
    X(harvestLevel2, "harvest_level2", RealColumn, Nullable, plain()) \
    X(harvestLevel3, "harvest_level3", RealColumn, Nullable, plain()) \
    X(harvestLevel4, "harvest_level4", RealColumn, Nullable, plain()) \
    X(harvestLevel5, "harvest_level5", RealColumn, Nullable, plain()) \
    X(harvestmaximumAfterYears, "harvestmaximum_after_years", TextColumn, Nullable, plain()) \
    X(productivePeriodYears, "productive_period_years", TextColumn, Nullable, plain()) \
    X(alternationFrom, "alternation_from", TextColumn, Nullable, plain()) \
    X(harvestMaxKg, "harvest_max_kg", TextColumn, Nullable, plain()) \
    X(calPerG, "cal_per_g", TextColumn, Nullable, plain()) \
    X(carbohydrates, "carbohydrates", TextColumn, Nullable, plain()) \
    X(fat, "fat", TextColumn, Nullable, plain()) \
    X(protein, "protein", TextColumn, Nullable, plain()) \
    X(harvestTonPerHa, "harvest_ton_per_ha", TextColumn, Nullable, plain()) \
    X(kcalPerM2, "kcal_per_m2", TextColumn, Nullable, plain()) \
    X(kcalPerM2Max, "kcal_per_m2_max", TextColumn, Nullable, plain()) \
    X(propagationType, "propagation_type", TextColumn, Nullable, plain()) \
    X(propagationText, "propagation_text", TextColumn, Nullable, plain()) \
    X(cuttingsMonth, "cuttings_month", TextColumn, Nullable, plain()) \
    X(sprigMonth, "sprig_month", TextColumn, Nullable, plain()) \
    X(seedsMonth, "seeds_month", TextColumn, Nullable, plain()) \
    X(stratification, "stratification", TextColumn, Nullable, plain()) \
    X(cultivationText, "cultivation_text", TextColumn, Nullable, plain()) \
    X(gardenType, "garden_type", TextColumn, Nullable, plain()) \
    X(marinewind, "marinewind", TextColumn, Nullable, plain()) \
    X(slope, "slope", TextColumn, Nullable, plain()) \
    X(pioneer, "pioneer", TextColumn, Nullable, plain()) \
    X(wildlife, "wildlife", TextColumn, Nullable, plain()) \
    X(wildlifeText, "wildlife_text", TextColumn, Nullable, plain()) \
    X(invertShelter, "invert_shelter", TextColumn, Nullable, plain()) \
    X(hazards, "hazards", TextColumn, Nullable, plain()) \
    X(scented, "scented", BoolColumn, NotNull, plain()) \
    X(forest, "forest", BoolColumn, NotNull, plain()) \
    X(steppe, "steppe", BoolColumn, NotNull, plain()) \
    X(montan, "montan", BoolColumn, NotNull, plain()) \
    X(openland, "openland", BoolColumn, NotNull, plain()) \
    X(wetland, "wetland", BoolColumn, NotNull, plain()) \
    X(edge, "edge", BoolColumn, NotNull, plain()) \
    X(urban, "urban", BoolColumn, NotNull, plain()) \
    X(culture, "culture", BoolColumn, NotNull, plain()) \
    X(coast, "coast", BoolColumn, NotNull, plain()) \
    X(synonyme, "synonyme", TextColumn, Nullable, plain()) \
    X(author, "author", TextColumn, Nullable, plain()) \
    X(date, "date", DateTimeColumn, NotNull, nowDefaultAfter1950()) \
    X(image_card, "image_card", TextColumn, Nullable, plain()) \
    X(image_bark, "image_bark", TextColumn, Nullable, plain()) \
    X(image_habitat, "image_habitat", TextColumn, Nullable, plain()) \
    X(image_leaf, "image_leaf", TextColumn, Nullable, plain()) \
    X(image_blossom_feminine, "image_blossom_feminine", TextColumn, Nullable, plain()) \
    X(image_blossom_masculine, "image_blossom_masculine", TextColumn, Nullable, plain()) \
    X(image_fruit, "image_fruit", TextColumn, Nullable, plain()) \
    X(image_fruit_tree, "image_fruit_tree", TextColumn, Nullable, plain()) \
    X(image_card_url, "image_card_url", TextColumn, Nullable, plain()) \
    X(image_bark_url, "image_bark_url", TextColumn, Nullable, plain()) \
    X(image_habitat_url, "image_habitat_url", TextColumn, Nullable, plain()) \
    X(image_leaf_url, "image_leaf_url", TextColumn, Nullable, plain()) \
    X(image_blossom_feminine_url, "image_blossom_feminine_url", TextColumn, Nullable, plain()) \
    X(image_blossom_masculine_url, "image_blossom_masculine_url", TextColumn, Nullable, plain()) \
    X(image_fruit_url, "image_fruit_url", TextColumn, Nullable, plain()) \
    X(image_fruit_tree_url, "image_fruit_tree_url", TextColumn, Nullable, plain()) \
    X(pricePerKg, "price_per_kg", RealColumn, Nullable, plain()) \
    X(kwhPerRm, "kwh_per_rm", IntegerColumn, Nullable, plain())


namespace hortana::infrastructure::db {

HORTANA_DB_DECLARE_ROW(PlantsRow, HORTANA_PLANTS_COLUMNS)
HORTANA_DB_DECLARE_COMPANION(PlantsCompanion, PlantsRow, HORTANA_PLANTS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(PlantsTable, PlantsRow, PlantsCompanion, HORTANA_PLANTS_COLUMNS)

} // namespace hortana::infrastructure::db
