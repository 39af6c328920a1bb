// Garden plant geo data: the shapes written for single plants, copies and hedges, and read back.
#include "domain/geo/geo_data_engine.h"
#include "domain/geo/garden_geo_data.h"
#include "domain/geo/position_editor_readers.h"
#include "domain/geo/log_capture_fixture.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using hortana::test::LogCapture;
using EnginePoint = GeoDataEngine::GeoPoint;

namespace {

QList<std::pair<double, double>> pairs(const QList<EnginePoint> &points)
{
    QList<std::pair<double, double>> result;
    for (const EnginePoint &point : points)
        result.append({point.latitude, point.longitude});
    return result;
}

const QList<EnginePoint> threePoints{{48.1, 11.5}, {48.2, 11.6}, {48.3, 11.7}};

} // namespace

TEST(GeoDataEngineTest, BuildsTheShapeByHedgeFlagThenCopies)
{
    struct Case
    {
        int copies;
        bool hedge;
        QList<EnginePoint> points;
        const char *expected;
    };
    const Case cases[] = {
        {1, false, {}, "{}"},
        {1, false, threePoints, R"({"type":"Point","coordinates":[11.5,48.1]})"},
        {0, false, {{48.0, 11.0}}, R"({"type":"Point","coordinates":[11.0,48.0]})"},
        {3, false, {threePoints[0], threePoints[1]},
         R"({"points":[{"type":"Point","coordinates":[11.5,48.1]},{"type":"Point","coordinates":[11.6,48.2]}]})"},
        {5, true, {threePoints[0], threePoints[1]},
         R"({"paths":[[{"type":"Point","coordinates":[11.5,48.1]},{"type":"Point","coordinates":[11.6,48.2]}]]})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GeoDataEngine::fromPointsList(c.copies, c.hedge, c.points).dump(), c.expected) << c.expected;
}

TEST(GeoDataEngineTest, FinalSaveShapesCarryCountersAndOnePathPerLine)
{
    const Json copies = GeoDataEngine::fromPlacedCopies({threePoints[0], threePoints[1]}, 5);
    EXPECT_EQ(copies["points"].size(), 2u);
    EXPECT_EQ(copies["copies_total"], 5);
    EXPECT_EQ(copies["copies_set"], 2);

    const Json hedge = GeoDataEngine::fromHedgePaths({{threePoints[0], threePoints[1]}, {threePoints[2], threePoints[0]}});
    ASSERT_EQ(hedge["paths"].size(), 2u);
    EXPECT_EQ(pairs(GeoDataEngine::toPointsList(hedge)).size(), 4);
}

TEST(GeoDataEngineTest, RoundTripThroughJsonTextKeepsEveryShape)
{
    for (const auto &[copies, hedge] : {std::pair{1, false}, std::pair{3, false}, std::pair{1, true}}) {
        const Json written = GeoDataEngine::fromPointsList(copies, hedge, threePoints);
        const Json reread = Json::parse(written.dump());
        const QList<EnginePoint> expected = copies <= 1 && !hedge ? QList<EnginePoint>{threePoints[0]} : threePoints;
        EXPECT_EQ(pairs(GeoDataEngine::toPointsList(reread)), pairs(expected)) << written.dump();
        EXPECT_EQ(GeoDataEngine::fromPointsList(copies, hedge, GeoDataEngine::toPointsList(reread)), written);
    }
}

TEST(GeoDataEngineTest, ReadsPointsThenPathsThenSinglePoint)
{
    const auto p = [](double lng, double lat) { return GeoPoint::pointObject(lat, lng); };
    EXPECT_EQ(pairs(GeoDataEngine::toPointsList(Json::parse(R"({"type": "Point", "coordinates": [11.0, 48.0]})"))),
              (QList<std::pair<double, double>>{{48.0, 11.0}}));
    const Json paths{{"paths", Json::array({Json::array({p(1, 1), p(2, 2)}), Json::array({p(3, 3)})})}};
    EXPECT_EQ(pairs(GeoDataEngine::toPointsList(paths)), (QList<std::pair<double, double>>{{1, 1}, {2, 2}, {3, 3}}));
    const Json both{{"paths", Json::array({Json::array({p(1, 1)})})}, {"points", Json::array({p(9, 9)})}};
    EXPECT_EQ(pairs(GeoDataEngine::toPointsList(both)), (QList<std::pair<double, double>>{{9, 9}}));
    EXPECT_TRUE(GeoDataEngine::toPointsList(Json::object()).isEmpty());
    EXPECT_TRUE(GeoDataEngine::toPointsList(std::nullopt).isEmpty());
    EXPECT_TRUE(GeoDataEngine::toPointsList(Json{{"coordinates", Json::array({1.0, 2.0})}}).isEmpty());
}

TEST(GeoDataEngineTest, UnreadableEntryStopsWithPointsReadSoFar)
{
    LogCapture log;
    const Json geoData = Json::parse(
        R"({"points": [{"coordinates": [1.0, 2.0]}, {"coordinates": "x"}, {"coordinates": [3.0, 4.0]}]})");
    EXPECT_EQ(pairs(GeoDataEngine::toPointsList(geoData)), (QList<std::pair<double, double>>{{2.0, 1.0}}));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith(u"error: GeoDataEngine parse error: "));
}

TEST(GeoDataEngineTest, RemovePointMatchesWithinTolerance)
{
    const QList<EnginePoint> points{{48.0, 11.0}, {48.1, 11.1}, {48.0, 11.0}};
    const QList<EnginePoint> removed = GeoDataEngine::removePoint(points, {48.000005, 10.999995});
    EXPECT_EQ(pairs(removed), (QList<std::pair<double, double>>{{48.1, 11.1}, {48.0, 11.0}}));
    EXPECT_EQ(points.size(), 3);
    EXPECT_EQ(GeoDataEngine::removePoint(points, {48.00002, 11.0}).size(), 3);
    EXPECT_EQ(GeoDataEngine::removePoint(points, {48.1, 11.1}).size(), 2);
}

TEST(GardenGeoDataTest, ReadsRingsAsStoredAndSkipsOddEntries)
{
    const Json stored = Json::parse(R"({"paths": [[{"type": "Point", "coordinates": [11.0, 48.0]},
                                                   {"type": "Point", "coordinates": [11.1, 48.0]},
                                                   {"type": "Point", "coordinates": [11.1, 48.1]},
                                                   {"type": "Point", "coordinates": [11.0, 48.0]}, 7],
                                                  "not a ring"]})");
    const GardenGeoData data = GardenGeoData::fromJson(stored);
    ASSERT_EQ(data.paths.size(), 1);
    ASSERT_EQ(data.paths[0].size(), 4);
    EXPECT_EQ(data.paths[0].first(), data.paths[0].last());
    EXPECT_FALSE(data.extraData);
    Json ring = stored["paths"][0];
    ring.erase(4);
    EXPECT_EQ(data.toJson()["paths"], Json::array({ring}));
    EXPECT_TRUE(data.toJson()["extraData"].is_null());
    EXPECT_EQ(GardenGeoData::fromJson(data.toJson()), data);

    const GardenGeoData extra = GardenGeoData::fromJson(Json::parse(R"({"paths": 3, "extraData": {"k": 1}})"));
    EXPECT_TRUE(extra.paths.isEmpty());
    EXPECT_EQ(extra.extraData, Json::parse(R"({"k": 1})"));
    EXPECT_FALSE(GardenGeoData::fromGardenGeoData(std::nullopt));
    EXPECT_TRUE(GardenGeoData::fromGardenGeoData(Json::object()));
}

TEST(PositionEditorReadersTest, KeepReadablePointsAndDropTheRest)
{
    const Json hedge = Json::parse(R"({"paths": [[{"coordinates": [1.0, 2.0]}, {"coordinates": [1.0]}, 5],
                                                 [], "x", [{"coordinates": "bad"}], [{"coordinates": [3, 4]}]]})");
    const auto paths = PositionEditorReaders::hedgePaths(hedge);
    EXPECT_EQ(paths, (QList<QList<GeoPoint>>{{{2.0, 1.0}}, {{4.0, 3.0}}}));
    EXPECT_TRUE(PositionEditorReaders::hedgePaths(Json::parse(R"({"points": []})")).isEmpty());

    EXPECT_EQ(PositionEditorReaders::copyPoints(Json::parse(R"({"points": [{"coordinates": [1.0, 2.0]}, 3]})")),
              (QList<GeoPoint>{{2.0, 1.0}}));
    EXPECT_TRUE(PositionEditorReaders::copyPoints(GeoPoint{48.0, 11.0}.toJson()).isEmpty());

    EXPECT_EQ(PositionEditorReaders::singlePoint(GeoPoint{48.0, 11.0}.toJson()), (GeoPoint{48.0, 11.0}));
    EXPECT_FALSE(PositionEditorReaders::singlePoint(Json::parse(R"({"coordinates": [1.0]})")));
    EXPECT_FALSE(PositionEditorReaders::singlePoint(std::nullopt));

    const Json boundary = Json::parse(R"({"paths": [[{"type": "Point", "coordinates": [11, 48]},
                                                     {"coordinates": [11.5, 48.5]}, "x"], 4]})");
    EXPECT_EQ(PositionEditorReaders::boundaryRings(boundary), (QList<QList<GeoPoint>>{{{48, 11}, {48.5, 11.5}}}));
}
