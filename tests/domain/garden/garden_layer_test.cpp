// Garden layers: reading cloud rows, the row form, copy-with, geometry points and the drawing type.
#include "domain/garden/garden_layer.h"
#include "domain/geo/log_capture_fixture.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using hortana::test::LogCapture;

namespace {

GardenLayer layerWith(const char *geodata, std::optional<qint64> id = 5)
{
    GardenLayer::Fields fields;
    fields.id = id;
    fields.gardenId = 1;
    fields.type = QStringLiteral("zones");
    fields.geodata = QString::fromUtf8(geodata);
    return GardenLayer(fields);
}

} // namespace

TEST(GardenLayerTest, ReadsRowsWithDefaultsAndConversions)
{
    LogCapture log;
    const GardenLayer bare = GardenLayer::fromJson(Json::parse(R"({"garden_id": 3})"));
    EXPECT_EQ(bare.type(), u"");
    EXPECT_FALSE(bare.typeEnum());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines()[0], u"error: Error log: Unknown DrawModeType: ");
    EXPECT_EQ(bare.displayOrder(), 0);
    EXPECT_FALSE(bare.id());

    const GardenLayer read = GardenLayer::fromJson(Json::parse(
        R"({"id": 9, "garden_id": 3, "type": "drone_image", "display_order": 2.7, "opacity": 1,
            "linked_gardenplant_id": 4.9, "linked_group_id": -2, "mask_color": "white"})"));
    EXPECT_EQ(read.displayOrder(), 2);
    EXPECT_EQ(read.fields().opacity, 1.0);
    EXPECT_EQ(read.fields().linkedGardenplantId, 4);
    EXPECT_EQ(read.fields().linkedGroupId, -2);
    EXPECT_EQ(read.typeEnum(), DrawModeType::drone_image);
    EXPECT_EQ(read.toJson()["opacity"].dump(), "1.0");
    EXPECT_EQ(GardenLayer::fromJson(Json::parse(R"({"garden_id": 3, "display_order": -2.7})")).displayOrder(), -2);
}

TEST(GardenLayerTest, RejectsMissingGardenAndWrongKinds)
{
    for (const char *row : {R"({"type": "row"})", R"({"garden_id": "3"})", R"({"garden_id": 3, "type": 4})",
                            R"({"garden_id": 3, "opacity": "0.5"})", R"({"garden_id": 3, "display_order": 1e300})",
                            R"({"garden_id": 3.0})", R"([1, 2])"}) {
        EXPECT_THROW((void)GardenLayer::fromJson(Json::parse(row)), MapReadError) << row;
    }
}

TEST(GardenLayerTest, GeometryObjectIsKeptAsItsJsonText)
{
    const GardenLayer layer = GardenLayer::fromJson(
        Json::parse(R"({"garden_id": 3, "geodata": {"type": "Point", "coordinates": [10.0, 50.0]}})"));
    EXPECT_EQ(layer.geodata(), QStringLiteral(R"({"type":"Point","coordinates":[10.0,50.0]})"));
    EXPECT_EQ(layer.toJson()["geodata"], R"({"type":"Point","coordinates":[10.0,50.0]})");
    const GardenLayer text = GardenLayer::fromJson(Json::parse(R"({"garden_id": 3, "geodata": "{\"a\": 1}"})"));
    EXPECT_EQ(text.geodata(), QStringLiteral(R"({"a": 1})"));
}

TEST(GardenLayerTest, NewLayerRowHasNoIdAndNullsInColumnOrder)
{
    GardenLayer::Fields fields;
    fields.gardenId = 7;
    fields.type = QStringLiteral("row");
    EXPECT_EQ(GardenLayer(fields).toJson().dump(),
              R"({"garden_id":7,"type":"row","title":null,"subtitle":null,"geodata":null,"color":null,)"
              R"("opacity":null,"width":null,"scale_x":null,"scale_y":null,"rotation":null,"mask_color":null,)"
              R"("mask_tolerance":null,"brightness":null,"display_order":0,"layer_status":null,)"
              R"("vision_element":null,"linked_gardenplant_id":null,"linked_group_id":null})");
    fields.id = 12;
    EXPECT_EQ(GardenLayer(fields).toJson().begin().key(), "id");
}

TEST(GardenLayerTest, PointsOfEachGeometry)
{
    struct Case
    {
        const char *geodata;
        QList<QPointF> expected;
    };
    const Case cases[] = {
        {R"({"type": "Point", "coordinates": [10, 50]})", {{10.0, 50.0}}},
        {R"({"type": "LineString", "coordinates": [[1.5, 2.5], [3, 4]]})", {{1.5, 2.5}, {3.0, 4.0}}},
        {R"({"type": "Polygon", "coordinates": [[[1, 1], [2, 1], [2, 2]], [[9, 9], [8, 8], [9, 8]]]})",
         {{1, 1}, {2, 1}, {2, 2}}},
        {R"({"type": "Polygon", "coordinates": [[1, 1], [2, 1], [2, 2]]})", {{1, 1}, {2, 1}, {2, 2}}},
        {R"({"type": "Polygon", "coordinates": []})", {}},
        {R"({"type": "MultiPolygon", "coordinates": [[[[1, 1]]]]})", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        LogCapture log;
        EXPECT_EQ(layerWith(c.geodata).points(), c.expected) << c.geodata;
        EXPECT_TRUE(log.lines().isEmpty()) << c.geodata;
    }
    GardenLayer::Fields none;
    none.gardenId = 1;
    EXPECT_TRUE(GardenLayer(none).points().isEmpty());
}

TEST(GardenLayerTest, UnreadableGeometryLogsOnceAndGivesNoPoints)
{
    struct Case
    {
        const char *geodata;
        std::optional<qint64> id;
        const char *prefix;
    };
    const Case cases[] = {
        {"null", 5, "error: Failed to parse geodata for layer 5, "},
        {"{not json", 5, "error: Failed to parse geodata for layer 5, "},
        {R"({"type": "Point"})", std::nullopt, "error: Failed to parse geodata for layer null, "},
        {R"({"type": "LineString", "coordinates": [[1, "a"]]})", 6, "error: Failed to parse geodata for layer 6, "},
        {R"({"type": "Point", "coordinates": [1]})", 7, "error: Failed to parse geodata for layer 7, "},
        {R"([1, 2])", 8, "error: Failed to parse geodata for layer 8, "},
    };
    for (const Case &c : cases) {
        LogCapture log;
        EXPECT_TRUE(layerWith(c.geodata, c.id).points().isEmpty()) << c.geodata;
        ASSERT_EQ(log.lines().size(), 1) << c.geodata;
        EXPECT_TRUE(log.lines()[0].startsWith(QString::fromUtf8(c.prefix))) << log.lines()[0].toStdString();
        EXPECT_GT(log.lines()[0].size(), qsizetype(std::strlen(c.prefix))) << "the error text follows";
    }
}

TEST(GardenLayerTest, CopyWithKeepsClearsOrReplaces)
{
    GardenLayer::Fields fields;
    fields.id = 3;
    fields.gardenId = 1;
    fields.type = QStringLiteral("drone_image");
    fields.maskColor = QStringLiteral("black");
    fields.brightness = 0.2;
    fields.linkedGroupId = 4;
    fields.title = QStringLiteral("Foto");
    const GardenLayer layer(fields);

    const GardenLayer rotated = layer.copyWith({.rotation = 1.5});
    EXPECT_EQ(rotated.fields().rotation, 1.5);
    EXPECT_EQ(rotated.fields().maskColor, QStringLiteral("black"));
    EXPECT_EQ(rotated.fields().brightness, 0.2);
    EXPECT_EQ(rotated.id(), 3);

    const GardenLayer unmasked = layer.copyWith({.maskColor = std::optional<QString>(), .linkedGroupId = 9});
    EXPECT_FALSE(unmasked.fields().maskColor);
    EXPECT_EQ(unmasked.fields().linkedGroupId, 9);
    EXPECT_EQ(unmasked.fields().title, QStringLiteral("Foto"));
    EXPECT_FALSE(layer.copyWith({.brightness = std::optional<double>()}).fields().brightness);

    const GardenLayer placed = layer.copyWith({.geodata = Json::parse(R"({"type": "Point", "coordinates": [1.0, 2.0]})")});
    EXPECT_EQ(placed.geodata(), QStringLiteral(R"({"type":"Point","coordinates":[1.0,2.0]})"));
    EXPECT_EQ(placed.points(), (QList<QPointF>{{1.0, 2.0}}));
    EXPECT_FALSE(placed.copyWith({.geodata = std::optional<Json>()}).geodata());
    EXPECT_EQ(placed.copyWith({}).geodata(), placed.geodata());
}

TEST(GardenLayerTest, TypeEnumMatchesExactNamesOnly)
{
    GardenLayer::Fields fields;
    fields.gardenId = 1;
    fields.type = QStringLiteral("pathes");
    EXPECT_EQ(GardenLayer(fields).typeEnum(), DrawModeType::pathes);
    LogCapture log;
    fields.type = QStringLiteral("Pathes");
    EXPECT_FALSE(GardenLayer(fields).typeEnum());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("error: Error log: Unknown DrawModeType: Pathes")});
}

TEST(GardenLayerTest, EqualOnlyToItselfAndItsCopies)
{
    GardenLayer::Fields fields;
    fields.gardenId = 1;
    fields.type = QStringLiteral("row");
    const GardenLayer layer(fields);
    const GardenLayer copy = layer;
    EXPECT_EQ(copy, layer);
    EXPECT_NE(GardenLayer(fields), layer);
    EXPECT_NE(layer.copyWith({}), layer);
}
