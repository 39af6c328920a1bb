// The point list of a placed garden plant: what it reads from each geo data shape, what
// each deletion hands on, the copied text and the title, and that geo data read only in
// part is never rewritten.
#include "domain/geo/geo_point.h"
#include "presentation/planting/garden_plant_geo_points_state.h"
#include "domain/geo/log_capture_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

using hortana::domain::GardenPlant;
using hortana::domain::GeoPoint;
using hortana::domain::Json;
using hortana::presentation::GardenPlantGeoPointsState;

namespace {

Json at(double lat, double lng)
{
    return GeoPoint::pointObject(lat, lng);
}

GardenPlant plant(std::optional<Json> geo, qint64 copies = 1, bool hedge = false, QString variant = {})
{
    GardenPlant::Fields f;
    f.id = 5;
    f.gardenId = 7;
    f.plant = hortana::domain::Plant(1, u"Apfel"_qs, u"Malus domestica"_qs, {});
    f.geoData = std::move(geo);
    f.copies = copies;
    f.isHedge = hedge;
    if (!variant.isEmpty())
        f.variant = variant;
    return GardenPlant(f);
}

// A sheet over `p` that keeps every plant it hands on.
struct Sheet
{
    explicit Sheet(const GardenPlant &p)
    {
        GardenPlantGeoPointsState::Hooks hooks;
        hooks.changed = [this](const GardenPlant &changed) { handed.push_back(changed); };
        hooks.centerOn = [this](const GeoPoint &point) { centred.push_back(point); };
        hooks.movePoint = [this](const GardenPlant &, int index) { moved.push_back(index); };
        state.setUp(std::nullopt, p, std::move(hooks));
    }
    [[nodiscard]] Json last() const { return *handed.back().fields().geoData; }

    GardenPlantGeoPointsState state;
    std::vector<GardenPlant> handed;
    std::vector<GeoPoint> centred;
    std::vector<int> moved;
};

} // namespace

TEST(GardenPlantGeoPointsTest, DeletingOnePointRewritesEachShape)
{
    struct Case
    {
        const char *name;
        GardenPlant plant;
        int shown;
        int deleted;
        Json stored;
    };
    const Json a = at(48.1, 11.5), b = at(48.2, 11.5), c = at(48.3, 11.5), d = at(48.4, 11.5), e = at(48.5, 11.5);
    const std::vector<Case> cases{
        {"single plant", plant(a), 1, 0, Json::object()},
        // The counters of a placement are not written again.
        {"copies", plant(Json{{"points", {a, b, c}}, {"copies_total", 4}, {"copies_set", 3}}, 4), 3, 1,
         Json{{"points", {a, c}}}},
        // A hedge of several lines comes back as one.
        {"hedge", plant(Json{{"paths", {Json::array({a, b, c}), Json::array({d, e})}}}, 1, true), 5, 2,
         Json{{"paths", {Json::array({a, b, d, e})}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Sheet sheet(c.plant);
        ASSERT_EQ(sheet.state.count(), c.shown);
        sheet.state.deletePoint(c.deleted);
        ASSERT_EQ(sheet.handed.size(), 1u);
        EXPECT_EQ(sheet.last(), c.stored);
        EXPECT_EQ(sheet.state.count(), c.shown - 1);
        // The plant handed on is the sheet's plant with only its geo data new.
        EXPECT_EQ(sheet.handed.back().id(), c.plant.id());
        EXPECT_EQ(sheet.handed.back().fields().copies, c.plant.fields().copies);
        // Out of range does nothing.
        sheet.state.deletePoint(-1);
        sheet.state.deletePoint(sheet.state.count());
        EXPECT_EQ(sheet.handed.size(), 1u);
    }
}

TEST(GardenPlantGeoPointsTest, DeletingAllPointsLeavesEachShapeEmpty)
{
    struct Case
    {
        const char *name;
        GardenPlant plant;
        Json stored;
    };
    const Json a = at(48.1, 11.5), b = at(48.2, 11.5);
    for (const Case &c : {Case{"hedge", plant(Json{{"paths", {Json::array({a, b})}}}, 1, true), Json{{"paths", {Json::array()}}}},
                          Case{"copies", plant(Json{{"points", {a, b}}}, 3), Json{{"points", Json::array()}}},
                          Case{"single plant", plant(a), Json::object()}}) {
        SCOPED_TRACE(c.name);
        Sheet sheet(c.plant);
        sheet.state.deleteAllPoints();
        ASSERT_EQ(sheet.handed.size(), 1u);
        EXPECT_EQ(sheet.last(), c.stored);
        EXPECT_EQ(sheet.state.count(), 0);
    }
}

TEST(GardenPlantGeoPointsTest, TheCardsShowSixDecimalsAndACopyKeepsTheShortestText)
{
    Sheet sheet(plant(at(48.1, 11.0)));
    ASSERT_EQ(sheet.state.pointsList().size(), 1);
    EXPECT_EQ(sheet.state.pointsList()[0].toMap()[u"text"_qs].toString(), u"Lat: 48.100000,\nLng: 11.000000");
    EXPECT_EQ(sheet.state.copyCoordinates(0), u"48.1,11.0");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"48.1,11.0");
    EXPECT_EQ(GardenPlantGeoPointsState::coordinatesText({48.123456789, -0.5}), u"48.123456789,-0.5");

    sheet.state.centerOnPoint(0);
    ASSERT_EQ(sheet.centred.size(), 1u);
    EXPECT_EQ(sheet.centred[0], (GeoPoint{48.1, 11.0}));
    sheet.state.movePoint(0);
    EXPECT_EQ(sheet.moved, std::vector<int>{0});
    // Neither stores anything.
    EXPECT_TRUE(sheet.handed.empty());
}

TEST(GardenPlantGeoPointsTest, UnreadableGeoDataShowsWhatWasReadAndIsNeverRewritten)
{
    struct Case
    {
        const char *name;
        std::optional<Json> geo;
        int shown;
        bool fault;
    };
    const Json good = at(48.1, 11.5);
    const std::vector<Case> cases{
        {"one coordinate", Json{{"type", "Point"}, {"coordinates", {11.0}}}, 0, true},
        {"a short second copy", Json{{"points", {good, Json{{"coordinates", {11.0}}}}}}, 1, true},
        // Whole numbers are not read as coordinates.
        {"whole numbers", Json{{"points", {good, Json{{"type", "Point"}, {"coordinates", {11, 48}}}}}}, 1, true},
        // Entries that are no point object are passed over.
        {"foreign entries", Json{{"points", {42, Json{{"x", 1}}, good}}}, 1, false},
        {"no geo data", std::nullopt, 0, false},
        {"empty object", Json::object(), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hortana::test::LogCapture log;
        Sheet sheet(plant(c.geo, 3));
        EXPECT_EQ(sheet.state.count(), c.shown);
        EXPECT_EQ(sheet.state.editable(), !c.fault);
        const bool logged = std::any_of(log.lines().begin(), log.lines().end(), [](const QString &line) {
            return line.startsWith(u"error: Error parsing geoData for Apfel: "_qs);
        });
        EXPECT_EQ(logged, c.fault);
        sheet.state.deletePoint(0);
        sheet.state.deleteAllPoints();
        // A rewrite of a list read in part would drop the points after the fault.
        EXPECT_EQ(sheet.handed.empty(), c.fault);
    }
}

TEST(GardenPlantGeoPointsTest, TheTitleNamesCopiesAndVariant)
{
    EXPECT_EQ(GardenPlantGeoPointsState::titleOf(plant(std::nullopt)), u"Apfel 🌱");
    EXPECT_EQ(GardenPlantGeoPointsState::titleOf(plant(std::nullopt, 3, false, u"Early"_qs)), u"Apfel 🌱 3x (Early)");
}
