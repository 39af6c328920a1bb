// The plant search filter: defaults, copies, map and JSON forms, derived codes.
#include "domain/search/search_filter_plants.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using Json = nlohmann::ordered_json;

namespace {

std::vector<std::string> keysOf(const Json &map)
{
    std::vector<std::string> keys;
    for (const auto &item : map.items())
        keys.push_back(item.key());
    return keys;
}

} // namespace

TEST(SearchFilterPlantsTest, InitIsStableAndAnEmptyCopyEqualsItsSource)
{
    EXPECT_EQ(SearchFilterPlants::init(), SearchFilterPlants::init());
    EXPECT_EQ(qHash(SearchFilterPlants::init()), qHash(SearchFilterPlants::init()));
    const SearchFilterPlants named = SearchFilterPlants::init().copyWith({.plantname = QStringLiteral("apple")});
    EXPECT_EQ(named.copyWith({}), named);
    EXPECT_EQ(qHash(named.copyWith({})), qHash(named));
}

TEST(SearchFilterPlantsTest, DefaultsAreTheSearchDefaults)
{
    const SearchFilterPlants filter = SearchFilterPlants::init();
    EXPECT_TRUE(filter.onlyFullProfiles);
    EXPECT_EQ(filter.climateZoneRange, ClimatezoneRange(1.0, 5.0));
    EXPECT_EQ(filter.ageRange, AgeRange(0.0, 501.0));
    EXPECT_EQ(filter.pHRange, RangeObject(3.0, 9.5));
    EXPECT_EQ(filter.overallRatingRange, OverallRatingRange(0.0, 33.0));
    EXPECT_EQ(filter.lime_stone_tolerant, QStringList{QString()});
}

TEST(SearchFilterPlantsTest, CopyWithChangesOnlyTheGivenField)
{
    const SearchFilterPlants source = SearchFilterPlants::init();
    const SearchFilterPlants copy = source.copyWith({.plantname = QStringLiteral("hazel")});
    EXPECT_EQ(copy.plantname, u"hazel");
    SearchFilterPlants expected = source;
    expected.plantname = QStringLiteral("hazel");
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(copy.lime_stone_tolerant, QStringList{QString()});

    // A list criterion is cleared by an empty list.
    const SearchFilterPlants withGrowrate = source.copyWith({.growrate = QList<int>{1, 2}});
    EXPECT_EQ(withGrowrate.growrate, (QList<int>{1, 2}));
    EXPECT_TRUE(withGrowrate.copyWith({.growrate = QList<int>{}}).growrate.isEmpty());
}

TEST(SearchFilterPlantsTest, CopyWithResetsTheThreeUnsettableFields)
{
    SearchFilterPlants odd = SearchFilterPlants::init();
    odd.ediblesList.fruit = true;
    odd.fertilization = {QStringLiteral("x")};
    odd.pollination = {QStringLiteral("y")};
    odd.heightRange = HeightRange(2.0, 8.0);

    const SearchFilterPlants copy = odd.copyWith({});
    EXPECT_EQ(copy.ediblesList, EdiblesList{});
    EXPECT_TRUE(copy.fertilization.isEmpty());
    EXPECT_TRUE(copy.pollination.isEmpty());
    EXPECT_EQ(copy.heightRange, HeightRange(2.0, 8.0));
}

TEST(SearchFilterPlantsTest, EmptyLimeListDiffersFromTheDefault)
{
    const SearchFilterPlants empty = SearchFilterPlants::init().copyWith({.lime_stone_tolerant = QStringList{}});
    EXPECT_NE(empty, SearchFilterPlants::init());
}

TEST(SearchFilterPlantsTest, DerivedLimeAndSoilCodes)
{
    const SearchFilterPlants defaults = SearchFilterPlants::init();
    EXPECT_EQ(defaults.lime_stone_tolerant_stone(), u"");
    EXPECT_EQ(defaults.lime_stone_tolerant_lime(), u"");
    EXPECT_EQ(defaults.lime_stone_tolerant_salt(), u"");
    EXPECT_EQ(defaults.lime_stone_tolerant_pollution(), u"");
    EXPECT_FALSE(defaults.soiltype_light());
    EXPECT_FALSE(defaults.soiltype_medium());
    EXPECT_FALSE(defaults.soiltype_heavy());
    EXPECT_FALSE(defaults.soiltype_clay());

    const SearchFilterPlants stony = defaults.copyWith(
        {.lime_stone_tolerant = QStringList{"R", "K", "s"}, .soiltype = QStringList{"L", "T"}});
    EXPECT_EQ(stony.lime_stone_tolerant_stone(), u"R");
    EXPECT_EQ(stony.lime_stone_tolerant_lime(), u"K");
    EXPECT_EQ(stony.lime_stone_tolerant_salt(), u"");
    EXPECT_EQ(stony.lime_stone_tolerant_pollution(), u"");
    EXPECT_EQ(stony.soiltype_light(), u"L");
    EXPECT_EQ(stony.soiltype_clay(), u"T");
    EXPECT_FALSE(stony.soiltype_heavy());
}

TEST(SearchFilterPlantsTest, MapHasTheStoredKeysInOrder)
{
    const Json map = SearchFilterPlants::init().toMap();
    const std::vector<std::string> expected = {
        "onlyFullProfiles", "plantname", "climateZoneRange", "frostResistanceRange", "appearanceList",
        "gardentypeList", "specialtyList", "heightRange", "ageRange", "growrate", "shadowTolerance", "biome",
        "waterRange", "pHRange", "roottype", "soiltype", "ediblesList", "ediblePartsSelected",
        "medicinalUsesSelected", "otherUsesSelected", "lime_stone_tolerant", "edibleRatingRange",
        "medicinalRatingRange", "otherUsageRatingRange", "overallRatingRange", "fruitTime", "blossom_months",
        "fertilization", "pollination", "blossom_color", "pollen", "nectar"};
    EXPECT_EQ(keysOf(map), expected);
    EXPECT_EQ(map["lime_stone_tolerant"], Json::parse(R"([""])"));
    EXPECT_EQ(map["climateZoneRange"], Json::parse(R"({"values": [1.0, 5.0]})"));
    EXPECT_TRUE(map["appearanceList"].is_object());
}

TEST(SearchFilterPlantsTest, JsonWritesListObjectsAsTextsAndRangesAsObjects)
{
    SearchFilterPlants filter = SearchFilterPlants::init().copyWith({.appearanceList = AppearanceList{.tree = true}});
    const Json json = Json::parse(filter.toJson());
    for (const char *key : {"appearanceList", "gardentypeList", "specialtyList", "biome", "ediblesList", "blossom_color"})
        EXPECT_TRUE(json[key].is_string()) << key;
    EXPECT_EQ(Json::parse(json["appearanceList"].get<std::string>())["tree"], true);
    EXPECT_TRUE(json["heightRange"].is_object());
    EXPECT_TRUE(json["heightRange"]["values"][1].is_number_float());
    EXPECT_NE(filter.toJson().find(R"("pHRange":{"values":[3.0,9.5]})"), std::string::npos);
}
