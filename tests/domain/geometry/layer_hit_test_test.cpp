// Which drawn layer a tap opens, and when a plant keeps the tap for itself.
#include "domain/geometry/layer_hit_test.h"

#include "domain/garden/garden_layer.h"
#include "domain/geometry/geometry_utils.h"
#include "geo_json_fixture.h"

#include <gtest/gtest.h>

using hortana::domain::DrawModeType;
using hortana::domain::GardenLayer;
using hortana::domain::GardenPlant;
using hortana::domain::PlantStatus;
using hortana::domain::Json;
using hortana::domain::GeometryUtils;
using hortana::domain::HitTestLayer;
using hortana::domain::HitTestPlant;
using hortana::domain::GeoPoint;
using hortana::domain::LayerHitTest;

namespace {

const GeoPoint origin{50.0, 10.0};

GeoPoint at(double northMetres, double eastMetres)
{
    return GeometryUtils::offset(GeometryUtils::offset(origin, northMetres, 0.0), eastMetres, 90.0);
}

// A square of `side` metres with its south-west corner `north`, `east` from the origin.
QList<GeoPoint> square(double north, double east, double side)
{
    return {at(north, east), at(north, east + side), at(north + side, east + side), at(north + side, east)};
}

HitTestLayer layer(std::optional<DrawModeType> type, QList<GeoPoint> points)
{
    return {type, std::move(points)};
}

// A stored layer row with its geometry as GeoJSON.
GardenLayer storedLayer(qint64 id, const char *type, const Json &geometry)
{
    return GardenLayer::fromJson(Json{{"id", id}, {"garden_id", 7}, {"type", type}, {"geodata", geometry}});
}

Json polygon(const QList<GeoPoint> &ring)
{
    Json coordinates = Json::array();
    for (const GeoPoint &point : ring)
        coordinates.push_back(Json::array({point.longitude, point.latitude}));
    return Json{{"type", "Polygon"}, {"coordinates", Json::array({coordinates})}};
}

} // namespace

TEST(LayerHitTestTest, LayersAnswerByTheirKind)
{
    const HitTestLayer bed = layer(DrawModeType::zones, square(-10, -10, 20));
    const HitTestLayer smallBed = layer(DrawModeType::spaces, square(-2, -2, 4));
    const HitTestLayer path = layer(DrawModeType::pathes, {at(0, -10), at(0, 10)});
    // A U-shaped wall: its open side (the first and last point) is not a segment.
    const HitTestLayer wall = layer(DrawModeType::walls, {at(10, 0), at(0, 0), at(0, 10), at(10, 10)});
    const HitTestLayer shortPath = layer(DrawModeType::pathes, {origin, at(0, 0.4)});
    const HitTestLayer poi = layer(DrawModeType::pointOfInterest, {origin});

    struct Case
    {
        const char *what;
        QList<HitTestLayer> layers;
        GeoPoint tap;
        double zoom;
        std::optional<qsizetype> expected;
    };
    const Case cases[] = {
        {"inside an area", {bed}, at(3, 3), 20, 0},
        {"the later of two overlapping zones wins", {bed, smallBed}, at(1, 1), 20, 1},
        {"... and the earlier outside the later", {bed, smallBed}, at(5, 5), 20, 0},
        {"just outside an area, however close", {bed}, at(10.3, 0), 20, std::nullopt},
        {"1 m beside a line at zoom 20 (tolerance 1.34 m)", {path}, at(1, 3), 20, 0},
        {"2 m beside a line at zoom 20", {path}, at(2, 3), 20, std::nullopt},
        {"5 m beside a line at zoom 18 (tolerance 5.37 m)", {path}, at(5, 3), 18, 0},
        {"beyond the end of a line", {path}, at(0, 12), 20, std::nullopt},
        {"the open side of a line is no segment", {wall}, at(10, 5), 20, std::nullopt},
        {"a wall's own segment", {wall}, at(0.5, 5), 20, 0},
        {"a 0.4 m path is measured from its first point (1.6 m)", {shortPath}, at(0, 1.6), 20, std::nullopt},
        {"... which is within reach at 1.4 m", {shortPath}, at(0, 1.4), 20, 0},
        {"2.4 m from a point rounds to 2 (tolerance 2.11 m)", {poi}, at(2.4, 0), 20, 0},
        {"2.6 m from a point rounds to 3", {poi}, at(2.6, 0), 20, std::nullopt},
        {"a type that names no draw mode", {layer(std::nullopt, square(-10, -10, 20))}, origin, 20, std::nullopt},
        {"a zone of two points", {layer(DrawModeType::zones, {at(-5, -5), at(5, 5)})}, origin, 20, std::nullopt},
        {"a drone photo", {layer(DrawModeType::drone_image, square(-10, -10, 20))}, origin, 20, std::nullopt},
        {"a layer without points", {layer(DrawModeType::pathes, {})}, origin, 20, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LayerHitTest::hitTest(c.tap, c.zoom, {}, c.layers), c.expected);
    }
}

TEST(LayerHitTestTest, LivingPlantsNearTheTapShieldEveryLayer)
{
    const QList<HitTestLayer> bed{layer(DrawModeType::zones, square(-10, -10, 20))};
    const GeoPoint tap = at(1, 0);
    struct Case
    {
        const char *what;
        HitTestPlant plant;
        bool shields;
    };
    const Case cases[] = {
        {"0.5 m crown counts as 1 m: 1 < 1 + 1.34", {0.5, false, {origin}}, true},
        {"no diameter counts as 1 m", {std::nullopt, false, {at(3, 0)}}, true},
        {"3.5 m away from a 1 m radius: 4 > 2.34", {std::nullopt, false, {at(4.5, 0)}}, false},
        {"dead or transplanted plants do not shield", {0.5, true, {origin}}, false},
        {"any point of a plant with copies", {0.5, false, {at(-8, -8), at(1.5, 0)}}, true},
        {"a 200 m crown is capped at 50 m", {200.0, false, {at(60, 0)}}, false},
        {"... which still reaches 51 m", {200.0, false, {at(52, 0)}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = LayerHitTest::hitTest(tap, 20, {c.plant}, bed);
        EXPECT_EQ(hit.has_value(), !c.shields);
    }
}

TEST(LayerHitTestTest, SegmentAndPolygonHelpers)
{
    EXPECT_EQ(LayerHitTest::pointNearSegmentMetres(at(3, 5), at(0, 0), at(0, 10)), 3.0);
    EXPECT_EQ(LayerHitTest::pointNearSegmentMetres(at(0, -4), at(0, 0), at(0, 10)), 4.0);
    EXPECT_EQ(LayerHitTest::pointNearSegmentMetres(at(3, 0), origin, origin), 3.0);

    const QList<GeoPoint> triangle{{0, 0}, {0, 2}, {2, 0}};
    EXPECT_TRUE(LayerHitTest::pointInPolygon({0.5, 0.5}, triangle));
    EXPECT_FALSE(LayerHitTest::pointInPolygon({1.5, 1.5}, triangle));
    // A repeated closing point changes nothing.
    EXPECT_TRUE(LayerHitTest::pointInPolygon({0.5, 0.5}, {{0, 0}, {0, 2}, {2, 0}, {0, 0}}));
}

TEST(LayerHitTestTest, StoredLayersSkipHiddenOnesAndAnswerTheirOwnIndex)
{
    const QList<GardenLayer> layers{
        storedLayer(1, "zones", polygon(square(-10, -10, 20))),
        storedLayer(2, "spaces", polygon(square(-2, -2, 4))),
        storedLayer(3, "beds", polygon(square(-10, -10, 20))), // names no draw mode
    };
    const auto hidden = [](qint64 id) {
        return [id](const GardenLayer &layer) { return layer.id() == id; };
    };
    EXPECT_EQ(LayerHitTest::hitTest(origin, 20, {}, layers, {}), 1);
    EXPECT_EQ(LayerHitTest::hitTest(origin, 20, {}, layers, hidden(2)), 0);
    EXPECT_EQ(LayerHitTest::hitTest(origin, 20, {}, layers, hidden(1)), 1);
    EXPECT_EQ(LayerHitTest::hitTest(at(5, 5), 20, {}, layers, hidden(1)), std::nullopt);

    // Longitude and latitude come out of the stored pairs the right way round.
    const auto read = HitTestLayer::fromLayer(layers[1]);
    EXPECT_EQ(read.type, DrawModeType::spaces);
    ASSERT_EQ(read.points.size(), 4);
    EXPECT_EQ(read.points[0], at(-2, -2));
}

TEST(LayerHitTestTest, GardenPlantsShieldByStatusWhateverTheFilterShows)
{
    const QList<GardenLayer> layers{storedLayer(1, "zones", polygon(square(-10, -10, 20)))};
    const auto plantAt = [](const GeoPoint &point, PlantStatus status) {
        GardenPlant::Fields fields;
        fields.gardenId = 7;
        fields.diameter = 0.5;
        fields.plantStatus = status;
        fields.geoData = hortana::test::pointJson(point);
        return GardenPlant(fields);
    };
    const GeoPoint tap = at(1, 0);
    struct Case
    {
        PlantStatus status;
        std::optional<qsizetype> expected;
    };
    const Case cases[] = {{PlantStatus::planted, std::nullopt},
                          {PlantStatus::idea, std::nullopt},
                          {PlantStatus::idea_of_removal, std::nullopt},
                          {PlantStatus::dead, 0},
                          {PlantStatus::transplanted, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        EXPECT_EQ(LayerHitTest::hitTest(tap, 20, {plantAt(origin, c.status)}, layers, {}), c.expected);
    }
    // A plant without a position shields nothing.
    GardenPlant::Fields unplaced;
    unplaced.gardenId = 7;
    EXPECT_EQ(LayerHitTest::hitTest(tap, 20, {GardenPlant(unplaced)}, layers, {}), 0);
}
