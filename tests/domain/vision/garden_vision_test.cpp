// The garden vision row: what a load accepts, what a missing key means and
// what a save writes.
#include "domain/vision/garden_vision.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace hortana::domain;

TEST(GardenVisionTest, AMissingRowOrKeyReadsAsANewVision)
{
    const GardenVision blank = GardenVision::blank(7);
    EXPECT_EQ(blank.gardenId, 7);
    EXPECT_TRUE(blank.vision.isEmpty());
    EXPECT_TRUE(blank.existingElements.isEmpty());
    EXPECT_TRUE(blank.desiredElements.isEmpty());
    for (const qint64 weight : blank.weights)
        EXPECT_EQ(weight, 3);
    for (const qint64 scale : blank.scales)
        EXPECT_EQ(scale, 4);
    EXPECT_EQ(blank.timeNow, 3);
    EXPECT_EQ(blank.timeFuture, 3);

    EXPECT_EQ(GardenVision::fromRow(Json::object(), 7), blank);
    const Json nulls = Json::parse(R"({"vision": null, "inspiration": null, "existing_elements": null,
        "weight_sales": null, "style": null, "time_now": null, "id": 4, "created_at": "2025-01-01"})");
    EXPECT_EQ(GardenVision::fromRow(nulls, 7), blank) << "null is a missing value; unknown columns are ignored";
}

TEST(GardenVisionTest, ReadsEveryKeyOfAStoredRow)
{
    const Json row = Json::parse(R"({"user_id": "u1", "garden_id": 7, "vision": "Ein Waldgarten",
        "inspiration": "Bücher", "existing_elements": ["Teich", "Kompost"], "desired_elements": [],
        "weight_self_sufficiency": 1, "weight_autarky": 2, "weight_creativity": 3, "weight_wellness": 4,
        "weight_therapy": 5, "weight_events": 1, "weight_sales": 2, "weight_movement": 3, "weight_learning": 4,
        "visibility": 1, "character": 7, "style": 2, "time_now": 1, "time_future": 120,
        "updated_at": "2025-03-01T10:00:00Z"})");
    const GardenVision read = GardenVision::fromRow(row, 7);
    EXPECT_EQ(read.userId, u"u1"_qs);
    EXPECT_EQ(read.vision, u"Ein Waldgarten"_qs);
    EXPECT_EQ(read.inspiration, u"Bücher"_qs);
    EXPECT_EQ(read.existingElements, (QStringList{u"Teich"_qs, u"Kompost"_qs}));
    EXPECT_EQ(read.weights, (std::array<qint64, 9>{1, 2, 3, 4, 5, 1, 2, 3, 4}));
    EXPECT_EQ(read.scales, (std::array<qint64, 3>{1, 7, 2}));
    EXPECT_EQ(read.timeNow, 1);
    EXPECT_EQ(read.timeFuture, 120);
    // What was read is what a save writes back, key for key.
    EXPECT_EQ(read.toRow().dump(), row.dump());
}

TEST(GardenVisionTest, AValueOfAnotherKindFailsTheLoad)
{
    const struct
    {
        const char *row;
        const char *key;
    } cases[] = {
        {R"({"weight_autarky": 3.5})", "weight_autarky"},
        {R"({"weight_learning": "3"})", "weight_learning"},
        {R"({"character": 4.0})", "character"},
        {R"({"time_future": "120"})", "time_future"},
        {R"({"vision": 12})", "vision"},
        {R"({"inspiration": ["a"]})", "inspiration"},
        {R"({"existing_elements": "Teich, Kompost"})", "existing_elements"},
        {R"({"desired_elements": ["Teich", 3]})", "desired_elements"},
    };
    for (const auto &c : cases) {
        try {
            (void)GardenVision::fromRow(Json::parse(c.row), 1);
            ADD_FAILURE() << c.row << " was accepted";
        } catch (const MapReadError &error) {
            EXPECT_EQ(error.key(), c.key) << c.row;
        }
    }
    EXPECT_THROW((void)GardenVision::fromRow(Json::array(), 1), MapReadError);
}

TEST(GardenVisionTest, ASaveWritesTheTwentyOneKeysInOrderWithTrimmedTexts)
{
    GardenVision vision = GardenVision::blank(9);
    vision.userId = u"me"_qs;
    vision.vision = u"  \n  "_qs;
    vision.inspiration = u" Reisen "_qs;
    vision.desiredElements = {u"Sauna"_qs, u"Teich"_qs};
    vision.updatedAt = u"2025-03-01T10:00:00.000Z"_qs;
    const Json row = vision.toRow();
    std::vector<std::string> keys;
    for (const auto &item : row.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, std::vector<std::string>(visionRowKeys.begin(), visionRowKeys.end()));
    EXPECT_EQ(row["vision"], "") << "blanks only are stored as the empty text";
    EXPECT_EQ(row["inspiration"], "Reisen");
    EXPECT_EQ(row["existing_elements"], Json::array());
    EXPECT_EQ(row["desired_elements"].dump(), R"(["Sauna","Teich"])");
    EXPECT_EQ(row["weight_movement"], 3);
    EXPECT_EQ(row["style"], 4);
    EXPECT_EQ(row["time_future"], 3);
}

TEST(GardenVisionTest, VocabulariesAreCompleteAndDistinct)
{
    const std::set<std::string> elements(visionElementKeys.begin(), visionElementKeys.end());
    EXPECT_EQ(elements.size(), 34u);
    EXPECT_STREQ(visionElementKeys[16], "tEL_TEICH");
    EXPECT_STREQ(visionElementKeys.back(), "tEL_OTHER");
    std::set<std::string> rowKeys(visionRowKeys.begin(), visionRowKeys.end());
    EXPECT_EQ(rowKeys.size(), 21u);
    for (const VisionWeight &weight : visionWeights)
        EXPECT_TRUE(rowKeys.contains(weight.key)) << weight.key;
    for (const VisionScale &scale : visionScales)
        EXPECT_TRUE(rowKeys.contains(scale.key)) << scale.key;
}

TEST(GardenVisionTest, AStepTakesItsLabelAndOutOfRangeValuesTheNearestEnd)
{
    const struct
    {
        std::size_t scale;
        qint64 value;
        const char *key;
    } cases[] = {
        {0, 0, "tVISIBILITY_NOT"},           {0, 1, "tVISIBILITY_NOT"},   {0, 4, "tVISIBILITY_MEDIUM"},
        {0, 7, "tVISIBILITY_EXTREME"},       {1, -3, "tCHARACTER_VERY_FRAGMENTED"},
        {1, 6, "tCHARACTER_MOSTLY_OPEN"},    {2, 0, "tSTYLE_LINEAR"}, {2, 9, "tSTYLE_WILDERNESS"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(visionStepKey(visionScales[c.scale], c.value), c.key) << c.scale << " " << c.value;
}
