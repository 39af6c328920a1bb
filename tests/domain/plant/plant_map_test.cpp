// The plant's map form: key order and kinds, reader defaults, strict and
// tolerant keys, safeList and the JSON text.
#include "domain/plant/plant.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

using namespace hortana::domain;

namespace {

// The back end's plants columns, in the order the map form writes them.
const std::vector<std::string> mapKeys = {
    "id", "category", "language", "read_permission", "climatezone", "growtype", "growsize",
    "name_latin", "name_common", "subtitle_common", "family", "evergreen", "leafs", "hedge",
    "spikes", "frostrisk", "frostresistance_min", "frostresistance_max", "height", "height_extreme",
    "width", "sunlover", "shadowtolerance", "droughttolerance", "moisttolerability",
    "moisttolerance_max", "moisttolerance_min", "nut_fruit", "region", "distribution", "habitat",
    "habitat_category", "soiltype", "soilfertility", "phvalue_min", "phvalue_max",
    "lime_stone_tolerant", "salt_pollution_tolerant", "roottype", "growrate", "nitrogenbinder",
    "dynacc", "groundcoverer_type", "groundcoverer", "selffertilization", "pollination", "nectar",
    "pollen", "blossom_color", "blossom_months", "storable", "harvestmonth_fruit",
    "harvestmonth_leafs", "harvestmonth_plantjuice", "harvestmonth_other", "overall_rating_zd",
    "edibility_rating_zd", "edibility_rating_user", "edible_parts", "edible_raw", "edible_use",
    "edible_text", "medicine_rating_zd", "medicine_rating_user", "medicine_use", "poison_parts",
    "medicine_text", "otheruse_rating_zd", "otheruse_rating_user", "otheruse", "specificuse",
    "other_text", "specialty_text", "management_from", "staple_crop", "industrial_crop",
    "agroforestry_services", "agrofrestry_services", "fodder", "loppingperiod", "lopping",
    "age_max", "fruits_after_years", "harvest_level1", "harvest_level2", "harvest_level3",
    "harvest_level4", "harvest_level5", "harvestmaximum_after_years", "productive_period_years",
    "alternation_from", "harvest_max_kg", "cal_per_g", "carbohydrates", "fat", "protein",
    "harvest_ton_per_ha", "kcal_per_m2", "kcal_per_m2_max", "propagation_type", "propagation_text",
    "cuttings_month", "sprig_month", "seeds_month", "stratification", "cultivation_text",
    "garden_type", "marinewind", "slope", "pioneer", "wildlife", "wildlife_text", "invert_shelter",
    "hazards", "scented", "forest", "steppe", "montan", "openland", "wetland", "edge", "urban",
    "culture", "coast", "synonyme", "author", "image_card", "image_bark", "image_habitat",
    "image_leaf", "image_blossom_feminine", "image_blossom_masculine", "image_fruit",
    "image_fruit_tree", "image_card_url", "image_bark_url", "image_habitat_url", "image_leaf_url",
    "image_blossom_feminine_url", "image_blossom_masculine_url", "image_fruit_url",
    "image_fruit_tree_url", "price_per_kg", "kwh_per_rm",
};

Json fixture(const char *name)
{
    QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/plant/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.constBegin(), bytes.constEnd());
}

std::vector<std::string> keysOf(const Json &map)
{
    std::vector<std::string> keys;
    for (const auto &item : map.items())
        keys.push_back(item.key());
    return keys;
}

Json withValue(const char *key, Json value)
{
    Json map = Json::object();
    map[key] = std::move(value);
    return map;
}

} // namespace

TEST(PlantMapTest, WritesEveryKeyInMapOrderWithIdOnlyWhenPositive)
{
    EXPECT_EQ(keysOf(Plant(1, u"c"_qs, u"l"_qs).toMap()), mapKeys);
    for (qint64 id : {0, -3}) {
        const Json map = Plant(id, u"c"_qs, u"l"_qs).toMap();
        EXPECT_FALSE(map.contains("id"));
        EXPECT_EQ(map.size(), 143u);
        EXPECT_EQ(Plant::fromMap(map).plantId(), 0);
    }
}

TEST(PlantMapTest, WritesTheAgroforestryValueUnderBothSpellings)
{
    const Json absent = Plant(1, u"c"_qs, u"l"_qs).toMap();
    EXPECT_TRUE(absent.at("agroforestry_services").is_null());
    EXPECT_TRUE(absent.at("agrofrestry_services").is_null());

    PlantArgs args;
    args.agroforestry_services.emplace(u"windbreak"_qs);
    const Json set = Plant(1, u"c"_qs, u"l"_qs, args).toMap();
    EXPECT_EQ(set.at("agroforestry_services"), "windbreak");
    EXPECT_EQ(set.at("agrofrestry_services"), "windbreak");
}

TEST(PlantMapTest, AFullPlantSurvivesTheMapFormUnchanged)
{
    const Json stored = fixture("full_plant.json");
    const Plant plant = Plant::fromMap(stored);
    // Same keys, order, values and integer/real kinds.
    EXPECT_EQ(plant.toMap().dump(), stored.dump());
    EXPECT_EQ(Plant::fromMap(plant.toMap()), plant);
    EXPECT_EQ(plant.name_common(), u"Süßkirsche");
    EXPECT_TRUE(plant.height().isInteger());
    EXPECT_TRUE(plant.width().isReal());
}

TEST(PlantMapTest, AbsentPriceReadsBackAsZeroAndTheCreditIsLost)
{
    PlantArgs args;
    args.price_per_kg = std::nullopt;
    args.cardCredit = std::make_shared<const PlantPhotoCredit>(1, u"card"_qs, u"f.jpg"_qs, u"CC0"_qs,
                                                               std::nullopt, QString(), QString(), true);
    const Plant read = Plant::fromMap(Plant(5, u"c"_qs, u"l"_qs, args).toMap());
    EXPECT_EQ(read.price_per_kg(), Number(0));
    EXPECT_EQ(read.cardCredit(), nullptr);
}

TEST(PlantMapTest, AnEmptyMapReadsTheReaderDefaults)
{
    const Plant p = Plant::fromMap(Json::object());
    EXPECT_EQ(p.plantId(), 0);
    for (const QString *text : {&p.category(), &p.language(), &p.read_permission(), &p.climatezone(),
                                &p.growtype(), &p.name_latin(), &p.name_common(), &p.family(), &p.nut_fruit(),
                                &p.region(), &p.soiltype(), &p.roottype(), &p.nitrogenbinder(),
                                &p.selffertilization(), &p.pollination()})
        EXPECT_EQ(*text, u"");
    for (qint64 value : {p.growsize(), p.frostresistance_min(), p.frostresistance_max(), p.shadowtolerance(),
                         p.moisttolerance_max(), p.moisttolerance_min(), p.soilfertility(), p.growrate(),
                         p.age_max(), p.fruits_after_years(), p.kwh_per_rm()})
        EXPECT_EQ(value, 0);
    for (const Number *number : {&p.height(), &p.width(), &p.phvalue_min(), &p.phvalue_max()})
        EXPECT_EQ(*number, Number(0));
    EXPECT_EQ(p.price_per_kg(), Number(0));
    EXPECT_FALSE(p.leafs()); // the constructor's default is true; the reader's is false
    EXPECT_FALSE(p.evergreen() || p.hedge() || p.scented() || p.coast() || p.lopping());
    EXPECT_EQ(p.subtitle_common(), std::nullopt);
    EXPECT_EQ(p.sunlover(), std::nullopt);
    EXPECT_EQ(p.harvest_level3(), std::nullopt);
    EXPECT_EQ(p.synonyme(), std::nullopt);
    EXPECT_TRUE(p.image_card_url().isEmpty() && p.image_fruit_tree_url().isEmpty());
}

TEST(PlantMapTest, StrictKeysFailOnAWrongKind)
{
    const struct { const char *key; Json value; } cases[] = {
        {"growsize", 3.0},          {"growsize", "3"},        {"age_max", "x"},
        {"kwh_per_rm", 1.5},        {"category", 5},          {"evergreen", "true"},
        {"family", Json::array()},  {"height", "4"},          {"sunlover", 2.5},
        {"id", 1e300},              {"id", 18446744073709551615ULL}, {"subtitle_common", false},
        {"agrofrestry_services", 3}, {"price_per_kg", "11"},
    };
    for (const auto &c : cases) {
        try {
            (void)Plant::fromMap(withValue(c.key, c.value));
            ADD_FAILURE() << c.key << " accepted " << c.value.dump();
        } catch (const MapReadError &error) {
            EXPECT_EQ(error.key(), c.key);
        }
    }
    EXPECT_THROW((void)Plant::fromMap(Json::array()), MapReadError);
    EXPECT_EQ(Plant::fromMap(withValue("growsize", 3)).growsize(), 3);
}

TEST(PlantMapTest, NumbersKeepTheirKindThroughTheMap)
{
    const Plant whole = Plant::fromMap(withValue("height", 4));
    EXPECT_EQ(whole.toMap().at("height").dump(), "4");
    const Plant real = Plant::fromMap(withValue("height", 4.5));
    EXPECT_EQ(real.toMap().at("height").dump(), "4.5");
}

TEST(PlantMapTest, AgroforestryFallsBackToTheMisspeltKey)
{
    Json both = withValue("agroforestry_services", "first");
    both["agrofrestry_services"] = "second";
    Json nullFirst = withValue("agroforestry_services", nullptr);
    nullFirst["agrofrestry_services"] = "x";
    EXPECT_EQ(Plant::fromMap(withValue("agrofrestry_services", "x")).agroforestry_services(), u"x"_qs);
    EXPECT_EQ(Plant::fromMap(nullFirst).agroforestry_services(), u"x"_qs);
    EXPECT_EQ(Plant::fromMap(both).agroforestry_services(), u"first"_qs);
    EXPECT_EQ(Plant::fromMap(Json::object()).agroforestry_services(), std::nullopt);
}

TEST(PlantMapTest, KeysTakenAsTextAcceptAnyValue)
{
    EXPECT_EQ(Plant::fromMap(withValue("blossom_months", 5)).blossom_months(), u"5"_qs);
    EXPECT_EQ(Plant::fromMap(withValue("cal_per_g", 3.0)).cal_per_g(), u"3.0"_qs);
    EXPECT_EQ(Plant::fromMap(withValue("synonyme", true)).synonyme(), u"true"_qs);
    EXPECT_EQ(Plant::fromMap(withValue("harvest_max_kg", "12 kg")).harvest_max_kg(), u"12 kg"_qs);
}

TEST(PlantMapTest, SafeListReadsListsAndCommaTexts)
{
    const struct { Json value; QStringList out; } cases[] = {
        {Json::array({"a", 5, "b"}), {u"a"_qs, u"b"_qs}},
        {"a,,b", {u"a"_qs, u"b"_qs}},
        {"a, b", {u"a"_qs, u" b"_qs}},
        {"single", {u"single"_qs}},
        {"", {}},
        {5, {u"5"_qs}},
        {nullptr, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Plant::safeList(&c.value), c.out) << c.value.dump();
    EXPECT_EQ(Plant::safeList(nullptr), QStringList());
    EXPECT_EQ(Plant::fromMap(withValue("image_bark_url", "u1,u2")).image_bark_url(),
              (QStringList{u"u1"_qs, u"u2"_qs}));
}

TEST(PlantMapTest, JsonTextKeepsKindsAndUnicode)
{
    PlantArgs real;
    real.height = 11.0;
    EXPECT_TRUE(Plant(1, u"Süß"_qs, u"l"_qs, real).toJson().contains(u"\"height\":11.0,"_qs));
    const QString json = Plant(1, u"Süß"_qs, u"l"_qs).toJson();
    EXPECT_TRUE(json.startsWith(u"{\"id\":1,\"category\":\"U\""_qs));
    EXPECT_TRUE(json.contains(u"\"height\":11,"_qs));
    EXPECT_TRUE(json.contains(u"\"name_common\":\"Süß\""_qs));
    EXPECT_TRUE(json.contains(u"\"subtitle_common\":null"_qs));

    PlantArgs broken;
    broken.width = std::nan("");
    EXPECT_THROW((void)Plant(1, u"c"_qs, u"l"_qs, broken).toJson(), std::invalid_argument);
}
