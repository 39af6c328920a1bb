// Reading a plant's points in order and writing them back after one point moved.
#include "domain/geometry/position_geo_data.h"

#include "domain/core/logger.h"

#include <gtest/gtest.h>

using hortana::domain::LatLng;
using hortana::domain::PositionGeoData;
using Json = PositionGeoData::Json;

namespace {

Json point(double longitude, double latitude)
{
    return PositionGeoData::pointObject({latitude, longitude});
}

const LatLng moved{48.5, 11.5};

} // namespace

TEST(PositionGeoDataTest, PointObjectIsLongitudeFirstAndAlwaysReal)
{
    const Json object = PositionGeoData::pointObject({48.0, 11.0});
    EXPECT_EQ(object.dump(), R"({"type":"Point","coordinates":[11.0,48.0]})");
}

TEST(PositionGeoDataTest, MovingOnePointRewritesThePlantsForm)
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
        EXPECT_EQ(PositionGeoData::rebuildWithMovedPoint(&c.geoData, c.isHedge, c.copies, c.index, moved).dump(),
                  c.expected.dump());
    }
    EXPECT_EQ(PositionGeoData::rebuildWithMovedPoint(nullptr, false, 1, 0, moved), Json::object());
}

TEST(PositionGeoDataTest, FlatPointsStopAtTheFirstMalformedEntry)
{
    const Json broken = Json{{"points", {point(1, 1), Json{{"coordinates", {"x", 2}}}, point(3, 3)}}};
    QStringList errors;
    const auto previous = hortana::domain::setLogSink(
        [&errors](const QString &, const QString &message, const QString &, const QString &) { errors << message; });
    const auto read = PositionGeoData::extractFlatPoints(&broken);
    hortana::domain::setLogSink(previous);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(u"Failed to parse geoData for plant move: ")) << errors[0].toStdString();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0], (LatLng{1, 1}));
    // The rest is then out of reach: moving the point at index 2 changes nothing.
    EXPECT_EQ(PositionGeoData::rebuildWithMovedPoint(&broken, false, 3, 2, moved), broken);

    const Json shortList = Json{{"type", "Point"}, {"coordinates", {11}}};
    EXPECT_TRUE(PositionGeoData::extractFlatPoints(&shortList).isEmpty());

    // Entries that are not maps with a coordinate list, and paths that are not lists, are passed over.
    const Json odd = Json{{"paths", {{point(1, 1), 7, Json{{"coordinates", nullptr}}}, "x", {point(2, 2)}}}};
    EXPECT_EQ(PositionGeoData::extractFlatPoints(&odd), (QList<LatLng>{{1, 1}, {2, 2}}));
}

TEST(PositionGeoDataTest, EditorsKeepWhatTheyCanRead)
{
    const Json hedge = Json{{"paths", {{point(1, 1), 5, Json{{"coordinates", {1}}}, point(2, 2)}, Json::array(),
                                       {Json{{"coordinates", {3}}}}, "line"}}};
    const auto paths = PositionGeoData::readHedgePaths(&hedge);
    ASSERT_EQ(paths.size(), 1);
    EXPECT_EQ(paths[0], (QList<LatLng>{{1, 1}, {2, 2}}));

    // Integer coordinates are read; non-numeric ones become (0, 0).
    const Json copies = Json{{"points", {Json{{"coordinates", {11, 48}}}, Json{{"coordinates", {"a", "b"}}}}}};
    EXPECT_EQ(PositionGeoData::readCopies(&copies), (QList<LatLng>{{48, 11}, {0, 0}}));
    const Json single = point(11, 48);
    EXPECT_TRUE(PositionGeoData::readCopies(&single).isEmpty());
    EXPECT_EQ(PositionGeoData::readSinglePoint(&single), (LatLng{48, 11}));
    const Json none = Json::object();
    EXPECT_FALSE(PositionGeoData::readSinglePoint(&none));

    const Json boundary = Json{{"paths", {{point(1, 1), point(2, 1), point(2, 2), point(1, 1)}, 3}}};
    const auto rings = PositionGeoData::readBoundaryRings(&boundary);
    ASSERT_EQ(rings.size(), 1);
    EXPECT_EQ(rings[0].size(), 4); // the closing point stays
    const Json unreadable = Json{{"paths", {{point(1, 1), Json{{"type", "Point"}, {"coordinates", {"x", 1}}}}}}};
    EXPECT_TRUE(PositionGeoData::readBoundaryRings(&unreadable).isEmpty());
}
