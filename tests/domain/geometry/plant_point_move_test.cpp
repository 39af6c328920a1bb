// Reading a plant's points in order and writing them back after one point moved.
#include "domain/geometry/plant_point_move.h"

#include "domain/core/logger.h"
#include "domain/garden/garden_plant.h"
#include "geo_json_fixture.h"

#include <gtest/gtest.h>

using hortana::domain::GeoPoint;
using hortana::domain::Json;
using hortana::domain::PlantPointMove;

namespace {

Json point(double longitude, double latitude)
{
    return hortana::test::pointJson({latitude, longitude});
}

const GeoPoint moved{48.5, 11.5};

} // namespace

TEST(PlantPointMoveTest, MovingOnePointRewritesThePlantsForm)
{
    const Json twoHedgeLines = Json{{"paths", {{point(1, 1), point(2, 2)}, {point(3, 3), point(4, 4)}}}};
    const Json threeCopies = Json{{"points", {point(1, 1), point(2, 2), point(3, 3)}}, {"copies_total", 3},
                                  {"copies_set", 3}};
    const Json singleWithPoints = Json{{"points", {point(1, 1), point(2, 2)}}};
    struct Case
    {
        const char *what;
        Json geoData;
        bool isHedge;
        int copies;
        qsizetype index;
        Json expected;
    };
    const Case cases[] = {
        {"a single plant becomes a Point", point(1, 1), false, 1, 0, point(11.5, 48.5)},
        {"copies become points without the counters", threeCopies, false, 3, 1,
         Json{{"points", {point(1, 1), point(11.5, 48.5), point(3, 3)}}}},
        {"two hedge lines become one", twoHedgeLines, true, 1, 2,
         Json{{"paths", {{point(1, 1), point(2, 2), point(11.5, 48.5), point(4, 4)}}}}},
        {"a single plant keeps its first point only", singleWithPoints, false, 1, 1, point(1, 1)},
        {"... which is the new one when index 0 moved", singleWithPoints, false, 0, 0, point(11.5, 48.5)},
        {"an index equal to the point count changes nothing", threeCopies, false, 3, 3, threeCopies},
        {"a negative index changes nothing", threeCopies, false, 3, -1, threeCopies},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlantPointMove::rebuildGeoDataWithMovedPoint(c.geoData, c.isHedge, c.copies, c.index, moved).dump(),
                  c.expected.dump());
    }
    EXPECT_EQ(PlantPointMove::rebuildGeoDataWithMovedPoint(std::nullopt, false, 1, 0, moved), Json::object());
}

TEST(PlantPointMoveTest, FlatPointsStopAtTheFirstMalformedEntry)
{
    const Json broken = Json{{"points", {point(1, 1), Json{{"coordinates", {"x", 2}}}, point(3, 3)}}};
    QStringList errors;
    const auto previous = hortana::domain::setLogSink(
        [&errors](const QString &, const QString &message, const QString &, const QString &) { errors << message; });
    const auto read = PlantPointMove::extractFlatPoints(broken);
    hortana::domain::setLogSink(previous);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(u"Failed to parse geoData for plant move: ")) << errors[0].toStdString();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0], (GeoPoint{1, 1}));
    // The rest is then out of reach: moving the point at index 2 changes nothing.
    EXPECT_EQ(PlantPointMove::rebuildGeoDataWithMovedPoint(broken, false, 3, 2, moved), broken);

    const Json shortList = Json{{"type", "Point"}, {"coordinates", {11}}};
    EXPECT_TRUE(PlantPointMove::extractFlatPoints(shortList).isEmpty());

    // Entries that are not maps with a coordinate list, and paths that are not lists, are passed over.
    const Json odd = Json{{"paths", {{point(1, 1), 7, Json{{"coordinates", nullptr}}}, "x", {point(2, 2)}}}};
    EXPECT_EQ(PlantPointMove::extractFlatPoints(odd), (QList<GeoPoint>{{1, 1}, {2, 2}}));
}

TEST(PlantPointMoveTest, AGardenPlantIsRewrittenByItsHedgeFlagAndCopies)
{
    const Json threePoints = Json{{"points", {point(1, 1), point(2, 2), point(3, 3)}}};
    const auto plant = [&threePoints](bool isHedge, qint64 copies) {
        hortana::domain::GardenPlant::Fields fields;
        fields.gardenId = 7;
        fields.isHedge = isHedge;
        fields.copies = copies;
        fields.geoData = threePoints;
        return hortana::domain::GardenPlant(fields);
    };
    EXPECT_EQ(PlantPointMove::rebuildGeoDataWithMovedPoint(plant(true, 3), 0, moved).dump(),
              (Json{{"paths", {{point(11.5, 48.5), point(2, 2), point(3, 3)}}}}).dump());
    EXPECT_EQ(PlantPointMove::rebuildGeoDataWithMovedPoint(plant(false, 1), 0, moved), point(11.5, 48.5));
    EXPECT_EQ(PlantPointMove::rebuildGeoDataWithMovedPoint(plant(false, 5000000000LL), 2, moved).dump(),
              (Json{{"points", {point(1, 1), point(2, 2), point(11.5, 48.5)}}}).dump());
}
