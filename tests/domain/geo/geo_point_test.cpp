// The shared position value: point object, tolerant reader, text form, strict point lists.
#include "domain/geo/geo_point.h"
#include "domain/geo/geo_point_reader.h"
#include "domain/geo/log_capture_fixture.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using hortana::test::LogCapture;

TEST(GeoPointTest, WritesLongitudeFirstAlwaysAsReals)
{
    EXPECT_EQ((GeoPoint{48.1, 11.5}).toJson().dump(), R"({"type":"Point","coordinates":[11.5,48.1]})");
    EXPECT_EQ((GeoPoint{48.0, 11.0}).toJson().dump(), R"({"type":"Point","coordinates":[11.0,48.0]})");
    EXPECT_EQ((GeoPoint{48.1, 11.0}).toString(), u"(48.1, 11.0)");
    EXPECT_EQ((GeoPoint{-0.5, 1e-7}).toString(), u"(-0.5, 1e-7)");
}

TEST(GeoPointTest, TolerantReaderFallsBackToOrigin)
{
    struct Case
    {
        const char *json;
        GeoPoint expected;
        int errorLines;
    };
    const Case cases[] = {
        {R"({"coordinates": [11, 48]})", {48.0, 11.0}, 0},
        {R"({"type": "Point", "coordinates": [11.5, 48.25, 300]})", {48.25, 11.5}, 0},
        {R"({"coordinates": [11]})", {0, 0}, 0},
        {R"({"coordinates": "11,48"})", {0, 0}, 0},
        {R"({})", {0, 0}, 0},
        {R"({"coordinates": ["11", 48]})", {0, 0}, 1},
    };
    for (const Case &c : cases) {
        LogCapture log;
        EXPECT_EQ(GeoPoint::fromJson(Json::parse(c.json)), c.expected) << c.json;
        EXPECT_EQ(log.lines().size(), c.errorLines) << c.json;
    }
    LogCapture log;
    (void)GeoPoint::fromJson(Json::parse(R"({"coordinates": [true, 48]})"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith(u"error: ❌ Failed to parse GeoPoint: {\"coordinates\":[true,48]}, error: "));
}

TEST(GeoPointTest, EqualityAndHashByValue)
{
    EXPECT_EQ((GeoPoint{1.5, 2.5}), (GeoPoint{1.5, 2.5}));
    EXPECT_NE((GeoPoint{1.5, 2.5}), (GeoPoint{2.5, 1.5}));
    EXPECT_EQ(qHash(GeoPoint{1.5, 2.5}), qHash(GeoPoint{1.5, 2.5}));
}

TEST(GeoPointReaderTest, ReadsPathsThenPointsThenCoordinates)
{
    const auto p = [](double lng, double lat) { return GeoPoint::pointObject(lat, lng); };
    struct Case
    {
        Json geoData;
        QList<GeoPoint> expected;
    };
    const Case cases[] = {
        {Json{{"paths", Json::array({Json::array({p(10.5, 50.25)}), Json::array({p(11.5, 51.25)})})}},
         {{50.25, 10.5}, {51.25, 11.5}}},
        // Malformed data holding two keys: "paths" wins over "points", "points" over "coordinates".
        {Json{{"points", Json::array({p(1, 2)})}, {"paths", Json::array({Json::array({p(3, 4)})})}}, {{4, 3}}},
        {Json{{"coordinates", Json::array({5.0, 6.0})}, {"points", Json::array({p(1, 2)})}}, {{2, 1}}},
        {p(10, 50.5), {{50.5, 10}}},
        {Json{{"points", Json::array()}, {"copies_total", 5}}, {}},
        {Json::object(), {}},
        {Json{{"size", 12}}, {}},
    };
    for (const Case &c : cases) {
        const auto points = GeoPointReader::latLngPoints(c.geoData);
        ASSERT_TRUE(points.has_value()) << c.geoData.dump();
        EXPECT_EQ(*points, c.expected) << c.geoData.dump();
    }
    EXPECT_EQ(GeoPointReader::latLngPoints(std::nullopt)->size(), 0);
}

TEST(GeoPointReaderTest, AnyUnreadableEntryFailsTheWholeRead)
{
    for (const char *text : {R"({"points": [{"coordinates": [1.0, 2.0]}, {"coordinates": [1.0]}]})",
                             R"({"points": [{"type": "Point"}]})", R"({"paths": [[{"coordinates": ["a", 2.0]}]]})",
                             R"({"paths": {"a": 1}})", R"({"coordinates": null})"}) {
        EXPECT_FALSE(GeoPointReader::latLngPoints(Json::parse(text)).has_value()) << text;
    }
}
