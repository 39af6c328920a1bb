// Every criterion of a plant search, with the application's search defaults.
#pragma once

#include "domain/search/age_range.h"
#include "domain/search/appearance_list.h"
#include "domain/search/biome_list.h"
#include "domain/search/blossom_color_list.h"
#include "domain/search/climatezone_range.h"
#include "domain/search/edibles_list.h"
#include "domain/search/garden_type_list.h"
#include "domain/search/open_ended_range.h"
#include "domain/search/plant_traits_list.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

// A range at its whole domain, an empty list or text, and onlyFullProfiles
// false ask for nothing. The member defaults are the search defaults, so a
// default-built filter equals init().
struct SearchFilterPlants
{
    bool onlyFullProfiles = true;
    QString plantname;
    ClimatezoneRange climateZoneRange{1.0, 5.0};
    RangeObject frostResistanceRange{1.0, 13.0};
    AppearanceList appearanceList;
    GardenTypeList gardentypeList;
    SpecialtyList specialtyList;
    HeightRange heightRange{0.0, 21.0};
    AgeRange ageRange{0.0, 501.0};
    QList<int> growrate;
    QList<int> shadowTolerance;
    BiomeList biomeList;
    RangeObject waterRange{1.0, 9.0};
    QStringList roottype;
    QStringList soiltype;
    EdiblesList ediblesList;
    QStringList ediblePartsSelected;
    QStringList medicinalUsesSelected;
    QStringList otherUsesSelected;
    RangeObject pHRange{3.0, 9.5};
    QStringList fertilization;
    QStringList pollination;
    BlossomColorList blossomColorList;
    QList<int> blossom_months;
    QList<int> fruitTimeList;
    RatingRangeNectarPollen nectarRatingRange{0.0, 5.0};
    RatingRangeNectarPollen pollenRatingRange{0.0, 5.0};
    // One empty text, not an empty list: the derived getters only look for the codes.
    QStringList lime_stone_tolerant{QString()};
    UsageRatingRange edibleRatingRange{0.0, 9.0};
    UsageRatingRange medicinalRatingRange{0.0, 9.0};
    UsageRatingRange otherUsageRatingRange{0.0, 9.0};
    OverallRatingRange overallRatingRange{0.0, 33.0};

    [[nodiscard]] static SearchFilterPlants init() { return {}; }

    // A given value replaces the field, an absent one keeps it. ediblesList,
    // fertilization and pollination have no slot: a copy holds their defaults.
    struct Changes
    {
        std::optional<AgeRange> ageRange;
        std::optional<AppearanceList> appearanceList;
        std::optional<BiomeList> biomeList;
        std::optional<BlossomColorList> blossomColorList;
        std::optional<QList<int>> blossom_months;
        std::optional<ClimatezoneRange> climateZoneRange;
        std::optional<QStringList> ediblePartsSelected;
        std::optional<UsageRatingRange> edibleRatingRange;
        std::optional<RangeObject> frostResistanceRange;
        std::optional<QList<int>> fruitTimeList;
        std::optional<GardenTypeList> gardentypeList;
        std::optional<QList<int>> growrate;
        std::optional<HeightRange> heightRange;
        std::optional<QStringList> lime_stone_tolerant;
        std::optional<UsageRatingRange> medicinalRatingRange;
        std::optional<QStringList> medicinalUsesSelected;
        std::optional<RatingRangeNectarPollen> nectarRatingRange;
        std::optional<bool> onlyFullProfiles;
        std::optional<UsageRatingRange> otherUsageRatingRange;
        std::optional<QStringList> otherUsesSelected;
        std::optional<OverallRatingRange> overallRatingRange;
        std::optional<RangeObject> pHRange;
        std::optional<QString> plantname;
        std::optional<RatingRangeNectarPollen> pollenRatingRange;
        std::optional<QStringList> roottype;
        std::optional<QList<int>> shadowTolerance;
        std::optional<QStringList> soiltype;
        std::optional<SpecialtyList> specialtyList;
        std::optional<RangeObject> waterRange;
    };
    [[nodiscard]] SearchFilterPlants copyWith(const Changes &changes) const;

    // 32 entries in stored order; ranges as {"values": [lower, upper]}, the
    // list value objects as their own flag maps.
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    // As toMap, except that each list value object is the JSON text of its
    // flags (a string), while ranges stay nested objects.
    [[nodiscard]] std::string toJson() const;

    // "R", "K", "S", "P" when lime_stone_tolerant holds that exact code, else "".
    [[nodiscard]] QString lime_stone_tolerant_stone() const;
    [[nodiscard]] QString lime_stone_tolerant_lime() const;
    [[nodiscard]] QString lime_stone_tolerant_salt() const;
    [[nodiscard]] QString lime_stone_tolerant_pollution() const;

    // "L", "M", "S", "T" when soiltype holds that code, else nothing.
    [[nodiscard]] std::optional<QString> soiltype_light() const;
    [[nodiscard]] std::optional<QString> soiltype_medium() const;
    [[nodiscard]] std::optional<QString> soiltype_heavy() const;
    [[nodiscard]] std::optional<QString> soiltype_clay() const;

    [[nodiscard]] bool operator==(const SearchFilterPlants &) const = default;
};

[[nodiscard]] size_t qHash(const SearchFilterPlants &filter, size_t seed = 0);

} // namespace hortana::domain
