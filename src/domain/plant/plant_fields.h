// The one field table of the catalogue plant, in map order. Every other
// order and rule of the plant is generated from it: the record's members and
// constructor defaults, copyWith, equality (props) and hash, toMap and fromMap.
//
// X(name, kind, constructor default, role, map rule, copyWith, props)
//   kind: INT qint64 | OINT optional qint64 | TEXT | OTEXT optional text |
//         BOOL | NUM Number | ONUM optional Number | LIST text list |
//         CREDIT photo credit (identity)
//   role: POS positional constructor value | ARG named argument
//   map rule: ID key "id", written only when > 0 | S strict by kind |
//         T any value taken as text | U safeList | A agroforestry (written
//         twice, read with the misspelt key as fallback) | R number, missing
//         reads 0 | N not in the map
//   copyWith: Y the field can be replaced | N carried over unchanged
//   props: Y part of equality and hash | N left out
//
// The record declares synonyme and author before the habitat flags, and urban
// before edge; only the map order below is observable.
#pragma once

#define HORTANA_PLANT_FIELDS(X)                                                                  \
    X(plantId, INT, 0, POS, ID, N, Y)                                                            \
    X(category, TEXT, u"U"_qs, ARG, S, Y, Y)                                                     \
    X(language, TEXT, u"D"_qs, ARG, S, Y, Y)                                                     \
    X(read_permission, TEXT, u"P"_qs, ARG, S, Y, Y)                                              \
    X(climatezone, TEXT, u"M"_qs, ARG, S, Y, Y)                                                  \
    X(growtype, TEXT, u"B"_qs, ARG, S, Y, Y)                                                     \
    X(growsize, INT, 3, ARG, S, N, Y)                                                            \
    X(name_latin, TEXT, {}, POS, S, Y, Y)                                                        \
    X(name_common, TEXT, {}, POS, S, Y, Y)                                                       \
    X(subtitle_common, OTEXT, std::nullopt, ARG, S, Y, Y)                                        \
    X(family, TEXT, u"Unknown"_qs, ARG, S, Y, Y)                                                 \
    X(evergreen, BOOL, false, ARG, S, N, Y)                                                      \
    X(leafs, BOOL, true, ARG, S, N, Y)                                                           \
    X(hedge, BOOL, false, ARG, S, N, Y)                                                          \
    X(spikes, BOOL, false, ARG, S, N, Y)                                                         \
    X(frostrisk, BOOL, false, ARG, S, N, Y)                                                      \
    X(frostresistance_min, INT, 1, ARG, S, Y, Y)                                                 \
    X(frostresistance_max, INT, 12, ARG, S, Y, Y)                                                \
    X(height, NUM, 11, ARG, S, Y, Y)                                                             \
    X(height_extreme, ONUM, std::nullopt, ARG, S, N, Y)                                          \
    X(width, NUM, 11, ARG, S, Y, Y)                                                              \
    X(sunlover, OINT, std::nullopt, ARG, S, Y, Y)                                                \
    X(shadowtolerance, INT, 1, ARG, S, Y, Y)                                                     \
    X(droughttolerance, OTEXT, std::nullopt, ARG, S, N, Y)                                       \
    X(moisttolerability, OTEXT, std::nullopt, ARG, S, N, Y)                                      \
    X(moisttolerance_max, INT, 9, ARG, S, Y, Y)                                                  \
    X(moisttolerance_min, INT, 1, ARG, S, Y, Y)                                                  \
    X(nut_fruit, TEXT, u""_qs, ARG, S, Y, Y)                                                     \
    X(region, TEXT, u""_qs, ARG, S, Y, Y)                                                        \
    X(distribution, OTEXT, std::nullopt, ARG, S, Y, Y)                                           \
    X(habitat, OTEXT, std::nullopt, ARG, S, Y, Y)                                                \
    X(habitat_category, OTEXT, std::nullopt, ARG, S, N, Y)                                       \
    X(soiltype, TEXT, u""_qs, ARG, S, Y, Y)                                                      \
    X(soilfertility, INT, 1, ARG, S, Y, Y)                                                       \
    X(phvalue_min, NUM, 7, ARG, S, Y, Y)                                                         \
    X(phvalue_max, NUM, 7, ARG, S, Y, Y)                                                         \
    X(lime_stone_tolerant, OTEXT, std::nullopt, ARG, S, Y, Y)                                    \
    X(salt_pollution_tolerant, OTEXT, std::nullopt, ARG, S, N, Y)                                \
    X(roottype, TEXT, u""_qs, ARG, S, Y, Y)                                                      \
    X(growrate, INT, 7, ARG, S, Y, Y)                                                            \
    X(nitrogenbinder, TEXT, u""_qs, ARG, S, Y, Y)                                                \
    X(dynacc, OTEXT, std::nullopt, ARG, S, N, Y)                                                 \
    X(groundcoverer_type, OTEXT, std::nullopt, ARG, S, N, Y)                                     \
    X(groundcoverer, BOOL, false, ARG, S, N, Y)                                                  \
    X(selffertilization, TEXT, u""_qs, ARG, S, Y, Y)                                             \
    X(pollination, TEXT, u""_qs, ARG, S, Y, Y)                                                   \
    X(nectar, OINT, std::nullopt, ARG, S, Y, Y)                                                  \
    X(pollen, OINT, std::nullopt, ARG, S, Y, Y)                                                  \
    X(blossom_color, OTEXT, std::nullopt, ARG, S, Y, Y)                                          \
    X(blossom_months, OTEXT, std::nullopt, ARG, T, Y, Y)                                         \
    X(storable, OTEXT, std::nullopt, ARG, S, Y, Y)                                               \
    X(harvestmonth_fruit, OTEXT, std::nullopt, ARG, T, Y, Y)                                     \
    X(harvestmonth_leafs, OTEXT, std::nullopt, ARG, T, Y, Y)                                     \
    X(harvestmonth_plantjuice, OTEXT, std::nullopt, ARG, T, N, Y)                                \
    X(harvestmonth_other, OTEXT, std::nullopt, ARG, T, Y, Y)                                     \
    X(overall_rating_zd, ONUM, std::nullopt, ARG, S, Y, Y)                                       \
    X(edibility_rating_zd, ONUM, std::nullopt, ARG, S, Y, Y)                                     \
    X(edibility_rating_user, ONUM, std::nullopt, ARG, S, Y, Y)                                   \
    X(edible_parts, OTEXT, std::nullopt, ARG, T, Y, Y)                                           \
    X(edible_raw, OTEXT, std::nullopt, ARG, S, Y, Y)                                             \
    X(edible_use, OTEXT, std::nullopt, ARG, S, Y, Y)                                             \
    X(edible_text, OTEXT, std::nullopt, ARG, S, Y, Y)                                            \
    X(medicine_rating_zd, ONUM, std::nullopt, ARG, S, Y, Y)                                      \
    X(medicine_rating_user, ONUM, std::nullopt, ARG, S, Y, Y)                                    \
    X(medicine_use, OTEXT, std::nullopt, ARG, S, Y, Y)                                           \
    X(poison_parts, OTEXT, std::nullopt, ARG, S, Y, Y)                                           \
    X(medicine_text, OTEXT, std::nullopt, ARG, S, Y, Y)                                          \
    X(otheruse_rating_zd, ONUM, std::nullopt, ARG, S, Y, Y)                                      \
    X(otheruse_rating_user, ONUM, std::nullopt, ARG, S, Y, Y)                                    \
    X(otheruse, OTEXT, std::nullopt, ARG, S, N, Y)                                               \
    X(specificuse, OTEXT, std::nullopt, ARG, S, Y, Y)                                            \
    X(other_text, OTEXT, std::nullopt, ARG, S, Y, Y)                                             \
    X(specialty_text, OTEXT, std::nullopt, ARG, S, Y, Y)                                         \
    X(management_from, OTEXT, std::nullopt, ARG, S, N, Y)                                        \
    X(staple_crop, OTEXT, std::nullopt, ARG, S, N, Y)                                            \
    X(industrial_crop, OTEXT, std::nullopt, ARG, S, N, Y)                                        \
    X(agroforestry_services, OTEXT, std::nullopt, ARG, A, N, Y)                                  \
    X(fodder, OTEXT, std::nullopt, ARG, S, N, Y)                                                 \
    X(loppingperiod, OTEXT, std::nullopt, ARG, S, N, Y)                                          \
    X(lopping, BOOL, false, ARG, S, Y, Y)                                                        \
    X(age_max, INT, 111, ARG, S, Y, Y)                                                           \
    X(fruits_after_years, INT, 11, ARG, S, Y, Y)                                                 \
    X(harvest_level1, ONUM, std::nullopt, ARG, S, N, Y)                                          \
    X(harvest_level2, ONUM, std::nullopt, ARG, S, N, Y)                                          \
    X(harvest_level3, ONUM, std::nullopt, ARG, S, N, Y)                                          \
    X(harvest_level4, ONUM, std::nullopt, ARG, S, N, Y)                                          \
    X(harvest_level5, ONUM, std::nullopt, ARG, S, N, Y)                                          \
    X(harvestmaximum_after_years, OTEXT, std::nullopt, ARG, S, N, Y)                             \
    X(productive_period_years, OTEXT, std::nullopt, ARG, S, Y, Y)                                \
    X(alternation_from, OTEXT, std::nullopt, ARG, S, N, Y)                                       \
    X(harvest_max_kg, OTEXT, std::nullopt, ARG, T, Y, Y)                                         \
    X(cal_per_g, OTEXT, std::nullopt, ARG, T, Y, Y)                                              \
    X(carbohydrates, OTEXT, std::nullopt, ARG, T, Y, Y)                                          \
    X(fat, OTEXT, std::nullopt, ARG, T, Y, Y)                                                    \
    X(protein, OTEXT, std::nullopt, ARG, T, Y, Y)                                                \
    X(harvest_ton_per_ha, OTEXT, std::nullopt, ARG, T, N, Y)                                     \
    X(kcal_per_m2, OTEXT, std::nullopt, ARG, T, Y, Y)                                            \
    X(kcal_per_m2_max, OTEXT, std::nullopt, ARG, T, N, Y)                                        \
    X(propagation_type, OTEXT, std::nullopt, ARG, S, N, Y)                                       \
    X(propagation_text, OTEXT, std::nullopt, ARG, S, Y, Y)                                       \
    X(cuttings_month, OTEXT, std::nullopt, ARG, S, Y, Y)                                         \
    X(sprig_month, OTEXT, std::nullopt, ARG, S, Y, Y)                                            \
    X(seeds_month, OTEXT, std::nullopt, ARG, S, Y, Y)                                            \
    X(stratification, OTEXT, std::nullopt, ARG, S, Y, Y)                                         \
    X(cultivation_text, OTEXT, std::nullopt, ARG, S, Y, Y)                                       \
    X(garden_type, OTEXT, std::nullopt, ARG, S, N, Y)                                            \
    X(marinewind, OTEXT, std::nullopt, ARG, S, N, Y)                                             \
    X(slope, OTEXT, std::nullopt, ARG, S, N, Y)                                                  \
    X(pioneer, OTEXT, std::nullopt, ARG, S, N, Y)                                                \
    X(wildlife, OTEXT, std::nullopt, ARG, S, N, Y)                                               \
    X(wildlife_text, OTEXT, std::nullopt, ARG, S, Y, Y)                                          \
    X(invert_shelter, OTEXT, std::nullopt, ARG, S, N, Y)                                         \
    X(hazards, OTEXT, std::nullopt, ARG, S, Y, Y)                                                \
    X(scented, BOOL, false, ARG, S, N, Y)                                                        \
    X(forest, BOOL, false, ARG, S, Y, Y)                                                         \
    X(steppe, BOOL, false, ARG, S, Y, Y)                                                         \
    X(montan, BOOL, false, ARG, S, Y, Y)                                                         \
    X(openland, BOOL, false, ARG, S, Y, Y)                                                       \
    X(wetland, BOOL, false, ARG, S, Y, Y)                                                        \
    X(edge, BOOL, false, ARG, S, Y, Y)                                                           \
    X(urban, BOOL, false, ARG, S, Y, Y)                                                          \
    X(culture, BOOL, false, ARG, S, Y, Y)                                                        \
    X(coast, BOOL, false, ARG, S, Y, Y)                                                          \
    X(synonyme, OTEXT, std::nullopt, ARG, T, Y, Y)                                               \
    X(author, OTEXT, std::nullopt, ARG, T, Y, Y)                                                 \
    X(image_card, OTEXT, std::nullopt, ARG, S, N, N)                                             \
    X(image_bark, OTEXT, std::nullopt, ARG, S, N, N)                                             \
    X(image_habitat, OTEXT, std::nullopt, ARG, S, N, N)                                          \
    X(image_leaf, OTEXT, std::nullopt, ARG, S, N, N)                                             \
    X(image_blossom_feminine, OTEXT, std::nullopt, ARG, S, N, N)                                 \
    X(image_blossom_masculine, OTEXT, std::nullopt, ARG, S, N, N)                                \
    X(image_fruit, OTEXT, std::nullopt, ARG, S, N, N)                                            \
    X(image_fruit_tree, OTEXT, std::nullopt, ARG, S, N, N)                                       \
    X(image_card_url, LIST, {}, ARG, U, Y, Y)                                                    \
    X(image_bark_url, LIST, {}, ARG, U, N, Y)                                                    \
    X(image_habitat_url, LIST, {}, ARG, U, N, Y)                                                 \
    X(image_leaf_url, LIST, {}, ARG, U, N, Y)                                                    \
    X(image_blossom_feminine_url, LIST, {}, ARG, U, N, Y)                                        \
    X(image_blossom_masculine_url, LIST, {}, ARG, U, N, Y)                                       \
    X(image_fruit_url, LIST, {}, ARG, U, N, Y)                                                   \
    X(image_fruit_tree_url, LIST, {}, ARG, U, N, Y)                                              \
    X(price_per_kg, ONUM, Number(11), ARG, R, N, Y)                                              \
    X(kwh_per_rm, INT, 1111, ARG, S, N, Y)                                                       \
    X(cardCredit, CREDIT, nullptr, ARG, N, Y, Y)

// Field kinds to C++ types: as held, and as a copyWith value.
#define HORTANA_PLANT_TYPE_INT qint64
#define HORTANA_PLANT_TYPE_OINT std::optional<qint64>
#define HORTANA_PLANT_TYPE_TEXT QString
#define HORTANA_PLANT_TYPE_OTEXT std::optional<QString>
#define HORTANA_PLANT_TYPE_BOOL bool
#define HORTANA_PLANT_TYPE_NUM ::hortana::domain::Number
#define HORTANA_PLANT_TYPE_ONUM std::optional<::hortana::domain::Number>
#define HORTANA_PLANT_TYPE_LIST QStringList
#define HORTANA_PLANT_TYPE_CREDIT ::hortana::domain::PlantCreditPtr
#define HORTANA_PLANT_TYPE(kind) HORTANA_PLANT_TYPE_##kind

#define HORTANA_PLANT_VALUE_INT qint64
#define HORTANA_PLANT_VALUE_OINT qint64
#define HORTANA_PLANT_VALUE_TEXT QString
#define HORTANA_PLANT_VALUE_OTEXT QString
#define HORTANA_PLANT_VALUE_BOOL bool
#define HORTANA_PLANT_VALUE_NUM ::hortana::domain::Number
#define HORTANA_PLANT_VALUE_ONUM ::hortana::domain::Number
#define HORTANA_PLANT_VALUE_LIST QStringList
#define HORTANA_PLANT_VALUE_CREDIT ::hortana::domain::PlantCreditPtr
#define HORTANA_PLANT_VALUE(kind) HORTANA_PLANT_VALUE_##kind

// Selectors on the Y/N and role columns.
#define HORTANA_PLANT_IF_Y(...) __VA_ARGS__
#define HORTANA_PLANT_IF_N(...)
#define HORTANA_PLANT_IF_ARG(...) __VA_ARGS__
#define HORTANA_PLANT_IF_POS(...)
#define HORTANA_PLANT_UNLESS_ARG(...)
#define HORTANA_PLANT_UNLESS_POS(...) __VA_ARGS__
