// The public garden's satellite map in a real scene against the map-services stand-in:
// the start view without anything placed, the boundary's rings, the fit to the garden
// within zoom 20 to 22, which camera moves rebuild the plant layers, the label button,
// the markers of dead and moved plants, and the plant's sheet.
#include "support/map_services_stand_in.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include "domain/garden/garden.h"
#include "domain/geo/geo_point.h"
#include "presentation/community/community_garden_popup_model.h"
#include "presentation/community/public_garden_map_model.h"
#include "presentation/map/map_view.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::GeoPoint;
using hortana::domain::Json;
using hortana::presentation::MapView;
using hortana::presentation::PublicGardenMapModel;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// The tests fill this by position, so the order of the members is part of its use: a new member in
// the middle would shift the values of the existing lists. Members left off at the end take their
// defaults.
struct PlantSpec
{
    QString common;
    QString latin;
    std::optional<QString> variant;
    std::optional<double> diameter;
    qint64 copies = 1;
    std::optional<hortana::domain::PlantLayer> layer;
    // The default applies when the list ends before this member. An explicit {} in this place
    // value-initialises the status instead.
    hortana::domain::PlantStatus status = hortana::domain::PlantStatus::planted;
    // Left null for a plant that is not placed; plant() turns the null into a missing value.
    Json geoData;
};

GardenPlant plant(int id, const PlantSpec &spec)
{
    GardenPlant::Fields f;
    f.id = id;
    // The same id as the garden built below, so plant and garden belong together.
    f.gardenId = 42;
    hortana::domain::PlantArgs args;
    args.growtype = u"B"_qs;
    // The catalogue id is moved by 500 to keep it apart from the garden plant's own id: plant 1
    // refers to catalogue entry 501.
    f.plant = hortana::domain::Plant(500 + id, spec.common, spec.latin, args);
    f.variant = spec.variant;
    f.diameter = spec.diameter;
    f.copies = spec.copies;
    f.layer = spec.layer;
    f.plantStatus = spec.status;
    // A null Json and a missing one are different things for the optional. Without this step an
    // unplaced plant would carry geodata that holds null.
    f.geoData = spec.geoData.is_null() ? std::nullopt : std::optional<Json>(spec.geoData);
    return GardenPlant(f);
}

Garden garden(std::optional<Json> boundary, QList<GardenPlant> plants)
{
    Garden::Fields g;
    g.id = 42;
    g.name = u"Obstwiese"_qs;
    g.geoData = std::move(boundary);
    g.gardenPlants = std::move(plants);
    // The level at which the public garden page offers the map.
    g.publicVisibility = u"public4_geodata"_qs;
    return Garden(g);
}

// Takes pairs of latitude and longitude, but GeoJSON puts the longitude first, so {51.0, 10.0} is
// written as [10.0, 51.0]. The ring is left open; closing it is up to the model.
Json ring(const QList<std::pair<double, double>> &latLons)
{
    Json points = Json::array();
    for (const auto &[lat, lon] : latLons)
        points.push_back({{"type", "Point"}, {"coordinates", {lon, lat}}});
    return points;
}

// Runs the page against a local map server. open() builds a new scene each time and sets model and
// map, so a test has to call it before it uses count(), model or map.
class PublicGardenMapPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server has to run before the backend is filled, since the backend takes its hosts
        // from it.
        ASSERT_TRUE(server.start());
        PublicGardenMapModel::Backend backend;
        backend.mapKeys = [] { return std::optional<hortana::domain::MapKeys>(hortana::domain::MapKeys{u"key"_qs, {}}); };
        backend.hosts = server.hosts();
        // A fixed year keeps the result from depending on the day the test runs.
        backend.currentYear = [] { return 2026; };
        PublicGardenMapModel::install(backend);
    }
    void TearDown() override { PublicGardenMapModel::install(std::nullopt); }

    // The page for `shown`, laid out and ready.
    bool open(const Garden &shown, QSize size = {700, 900})
    {
        // The old scene is gone after this, and with it the model and map found in it. Pointers
        // taken from an earlier open() must not be used any further.
        harness.reset();
        harness.emplace();
        if (!ui().loadPage(u"Hortana.Community"_qs, u"PublicGardenMapPage"_qs,
                         {{u"garden"_qs, QVariant::fromValue(shown)}}, size)) {
            // The QML errors are reported here, because the caller's assertion sees nothing but
            // the false.
            ADD_FAILURE() << ui().errors().join(u'\n').toStdString();
            return false;
        }
        model = ui().item(u"publicGardenMapPage"_qs)->property("model").value<PublicGardenMapModel *>();
        map = qobject_cast<MapView *>(ui().item(u"publicGardenMapView"_qs));
        // Waits for the map to be ready, so a test starts with the first fit and the first build
        // of the layers behind it.
        return model && map && UiHarness::waitFor([&] { return model->mapReady(); });
    }
    [[nodiscard]] int count(const QString &layer) { return ui().item(layer)->property("count").toInt(); }
    UiHarness &ui() { return *harness; }

    hortana::test::MapServicesStandIn server;
    // Optional so that open() can replace the scene within one test. It stands after the server,
    // so it is destroyed first and the page does not outlive the server it loads from.
    std::optional<UiHarness> harness;
    // Both point into the current scene and are set by open(); the fixture does not own them.
    PublicGardenMapModel *model = nullptr;
    MapView *map = nullptr;
};

// A right-angled triangle of roughly 11 m north to south and 7 m east to west, small enough for
// the fit to work in the range of zoom 20 to 22.
const Json triangle = {{"paths", Json::array({ring({{51.0, 10.0}, {51.0001, 10.0}, {51.0001, 10.0001}})})}};

} // namespace

TEST_F(PublicGardenMapPageTest, WithNothingPlacedItStartsAt50And10WithOnlyTilesCreditAndScale)
{
    // The plant has no geodata and there is no boundary, so the map has no point to fit and has to
    // fall back to its start view.
    ASSERT_TRUE(open(garden(std::nullopt, {plant(1, {u"Apfel"_qs, u"Malus domestica"_qs})})));
    EXPECT_DOUBLE_EQ(map->latitude(), 50.0);
    EXPECT_DOUBLE_EQ(map->longitude(), 10.0);
    EXPECT_DOUBLE_EQ(map->zoom(), 20.0);
    EXPECT_EQ(count(u"publicGardenBorderLayer"_qs), 0);
    EXPECT_EQ(count(u"publicGardenCrownLayer"_qs), 0);
    EXPECT_FALSE(ui().item(u"publicGardenIconLayer"_qs)->isVisible());
    EXPECT_FALSE(ui().item(u"publicGardenLabelLayer"_qs)->isVisible());
    QQuickItem *credit = ui().item(u"publicGardenMapAttribution"_qs);
    ASSERT_TRUE(credit);
    EXPECT_EQ(credit->property("font").value<QFont>().pointSizeF(), 10.0);
    // The credit's far corner is taken in scene coordinates and compared with the map's width,
    // which works because the map begins at the scene's left edge.
    const QPointF creditEnd = credit->mapToScene({credit->width(), credit->height()});
    EXPECT_NEAR(creditEnd.x(), ui().item(u"publicGardenMapView"_qs)->width(), 1.0) << "at the right";
    EXPECT_TRUE(ui().item(u"publicGardenMapScale"_qs)->isVisible());
    // Tiles come in over HTTP after the page is ready. Waiting for the first one shown also makes
    // sure that the server has requests to look at in the next check.
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui().item(u"publicGardenMapTiles"_qs)->property("shownTileCount").toInt() > 0; }));
    // One matching request is enough: a tile of double resolution, asked for with the app's
    // identifier in the user agent.
    EXPECT_TRUE(std::any_of(server.requests().begin(), server.requests().end(),
                            [](const auto &r) { return r.path.endsWith(u"@2x"_qs) && r.userAgent.contains("com.quillmere.hortana"); }));
    EXPECT_EQ(ui().item(u"publicGardenMapTitle"_qs)->property("text").toString(), u"Garden map – Obstwiese");
    ui().screenshot(u"community/public_garden_map_empty"_qs);
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

TEST_F(PublicGardenMapPageTest, BoundaryRingsOfThreePointsAreClosedGreenOutlines)
{
    const Json two = ring({{51.0, 10.0}, {51.0001, 10.0}});
    const Json three = ring({{51.0, 10.0}, {51.0001, 10.0}, {51.0001, 10.0001}});
    // A "paths" value is a list of rings, while "points" holds a single ring directly. In the last
    // row the string ends the reading, but the triangle before it is kept, so one polygon remains.
    const struct
    {
        const char *name;
        Json geoData;
        int polygons;
    } cases[] = {
        {"a two-point ring is left out", {{"paths", Json::array({two})}}, 0},
        {"a three-point ring is a triangle", {{"paths", Json::array({three})}}, 1},
        {"a points ring reads as a paths ring", {{"points", three}}, 1},
        {"an unreadable ring keeps the rings before it", {{"paths", Json::array({three, "broken"})}}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(garden(c.geoData, {})));
        EXPECT_EQ(count(u"publicGardenBorderLayer"_qs), c.polygons);
        // Has to stop the test on a wrong size, because the first polygon is taken from the list
        // right after.
        ASSERT_EQ(model->borderPolygons().size(), c.polygons);
        if (c.polygons == 1) {
            const auto &polygon = model->borderPolygons().first();
            // Three points in the data become four in the outline, as the first is repeated at the
            // end to close it.
            ASSERT_EQ(polygon.points.size(), 4);
            EXPECT_EQ(polygon.points.first(), polygon.points.last()) << "closed";
            EXPECT_EQ(polygon.borderColor, QColor(0x00, 0xC8, 0x53));
            EXPECT_DOUBLE_EQ(polygon.borderWidth, 3.0);
            // A fully transparent fill leaves the satellite picture visible inside the boundary.
            EXPECT_EQ(polygon.fillColor.alpha(), 0);
        }
        EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
    }
}

TEST_F(PublicGardenMapPageTest, TheViewFitsTheGardenWithin20And22AndOnlyZoomStepsRebuild)
{
    // A boundary some 15 m across with a plant beyond its corner: the fit shows every point.
    const Json corner = GeoPoint::pointObject(51.00015, 10.0002);
    ASSERT_TRUE(open(garden(triangle, {plant(1, {u"Apfel"_qs, u"Malus"_qs, {}, 2.0, 1, {}, {}, corner})})));
    EXPECT_GE(map->zoom(), 20.0);
    EXPECT_LE(map->zoom(), 22.0);
    // The fit keeps a margin of 40 on each side, with 1 allowed for rounding. On a map 700 wide a
    // point may lie between 39 and 661.
    for (const auto &point : model->allPoints()) {
        const QPointF at = map->toScreen(point);
        EXPECT_GE(at.x(), 40.0 - 1);
        EXPECT_LE(at.x(), map->width() - 40.0 + 1);
        EXPECT_GE(at.y(), 40.0 - 1);
        EXPECT_LE(at.y(), map->height() - 40.0 + 1);
    }
    // Getting ready builds the plant layers exactly once, although the fit itself has already
    // moved the camera.
    const int afterReady = model->rebuilds();
    EXPECT_EQ(afterReady, 1);

    // Sets a known zoom, as the fit may have ended anywhere from 20 to 22. The steps below build
    // on each other: each starts where the one before left the map.
    map->moveTo(map->latitude(), map->longitude(), 20.0);
    const struct
    {
        const char *name;
        std::function<void()> move;
        int rebuilds;
    } steps[] = {
        {"zoom by 0.005", [&] { map->moveTo(map->latitude(), map->longitude(), 20.005); }, 0},
        {"zoom by 0.02", [&] { map->moveTo(map->latitude(), map->longitude(), 20.02); }, 1},
        {"pan", [&] { map->moveTo(map->latitude() + 0.00002, map->longitude() + 0.00002); }, 0},
        {"turn", [&] { map->rotateTo(30.0); }, 0},
        {"a new label mode", [&] { model->cycleLabelMode(); }, 1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // The difference is compared, not the total, so the rebuilds of earlier steps and of the
        // zoom set before the loop do not matter.
        const int before = model->rebuilds();
        step.move();
        // Lets queued signals arrive, so that a rebuild started late is counted in its own step
        // and not in the next.
        QCoreApplication::processEvents();
        EXPECT_EQ(model->rebuilds() - before, step.rebuilds);
    }

    // Wheel and pinch stay within 20 and 22.
    map->setZoom(30.0);
    // Values outside the range are clamped and not refused: 30 ends at 22, and 3 at 20.
    EXPECT_DOUBLE_EQ(map->zoom(), 22.0);
    map->setZoom(3.0);
    EXPECT_DOUBLE_EQ(map->zoom(), 20.0);
    EXPECT_TRUE(map->property("rotationEnabled").toBool());
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

// The page may settle its size after the map first showed: the fit follows until the user
// moves the map, and stays put after.
TEST_F(PublicGardenMapPageTest, TheFitFollowsTheMapsSizeUntilTheUserMovesIt)
{
    ASSERT_TRUE(open(garden(triangle, {}), {700, 900}));
    // Tells whether each point lies at least 39 from every edge, which is the margin of 40 less 1
    // for rounding. It reads the map's current size, so the same check serves before and after a
    // resize.
    const auto withinMargins = [&] {
        for (const auto &point : model->allPoints()) {
            const QPointF at = map->toScreen(point);
            if (at.x() < 39 || at.y() < 39 || at.x() > map->width() - 39 || at.y() > map->height() - 39)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(withinMargins());
    ui().window()->resize(700, 500);
    // The window's new size reaches the map later. The condition looks at the map's own height,
    // which must drop below the window's 500 before the fit can be judged.
    ASSERT_TRUE(UiHarness::waitFor([&] { return map->height() < 500; }));
    EXPECT_TRUE(withinMargins()) << "fitted again to the smaller map";

    // Moves the map about 3 m to the north, which ends the automatic fit.
    map->moveTo(map->latitude() + 0.00003, map->longitude());
    // Read back after the move, so the exact comparison below is against the value the map really
    // holds.
    const double latitude = map->latitude();
    ui().window()->resize(700, 900);
    // Without waiting for the larger size the latitude could be compared before the map had any
    // reason to fit again.
    ASSERT_TRUE(UiHarness::waitFor([&] { return map->height() > 500; }));
    EXPECT_DOUBLE_EQ(map->latitude(), latitude) << "a moved map is left where the user put it";
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

TEST_F(PublicGardenMapPageTest, TheLabelButtonStepsTheModesAndDeadOrMovedPlantsHaveNoMarkers)
{
    using S = hortana::domain::PlantStatus;
    // Three different places near the triangle, so that each plant would have a marker of its own
    // if its status allowed one.
    const Json here = GeoPoint::pointObject(51.00005, 10.00005);
    const Json there = GeoPoint::pointObject(51.00007, 10.00003);
    const Json further = GeoPoint::pointObject(51.00003, 10.00007);
    ASSERT_TRUE(open(garden(triangle, {plant(1, {u"Apfel"_qs, u"Malus"_qs, {}, 2.0, 1, {}, S::planted, here}),
                                       plant(2, {u"Birne"_qs, u"Pyrus"_qs, {}, 2.0, 1, {}, S::dead, there}),
                                       plant(3, {u"Quitte"_qs, u"Cydonia"_qs, {}, 2.0, 1, {}, S::transplanted, further})})));
    // Of the three placed plants the planted one alone is left; the dead and the transplanted one
    // are missing from both layers.
    EXPECT_EQ(count(u"publicGardenIconLayer"_qs), 1);
    EXPECT_EQ(count(u"publicGardenLabelLayer"_qs), 1);
    EXPECT_TRUE(ui().item(u"publicGardenIconLayer"_qs)->property("upright").toBool());
    EXPECT_TRUE(ui().item(u"publicGardenLabelLayer"_qs)->property("upright").toBool());

    QQuickItem *button = ui().item(u"publicGardenMapLabelMode"_qs);
    EXPECT_EQ(model->labelMode(), hortana::presentation::MarkerLabelMode::common);
    EXPECT_EQ(model->labelModeText(), u"Common name");
    QStringList seen;
    // Clicks as often as there are modes, which is one full round: it passes "none" on the way and
    // ends at the mode it began with.
    for (int i = 0; i < int(hortana::presentation::allMarkerLabelModes().size()); ++i) {
        // Taken before the click, as the expected mode is worked out from the one that was active
        // until then.
        const QString before = model->labelModeName();
        ASSERT_TRUE(ui().click(button));
        EXPECT_EQ(model->labelMode(), hortana::presentation::getNextMarkerLabelMode(
                                          *hortana::presentation::markerLabelModeFromName(before)));
        // A text that still starts with the key's prefix would mean that the mode has no
        // translation.
        EXPECT_FALSE(model->labelModeText().startsWith(u"tLABEL_"_qs)) << "translated";
        seen.append(model->labelModeName());
        // The layer of names is hidden in this mode; the check sits inside the loop because the
        // next click may show it again.
        if (model->labelModeName() == u"none") {
            EXPECT_FALSE(ui().item(u"publicGardenLabelLayer"_qs)->isVisible());
            ui().screenshot(u"community/public_garden_map_no_labels"_qs);
        }
    }
    EXPECT_TRUE(seen.contains(u"none"_qs));
    EXPECT_EQ(model->labelModeName(), u"common") << "the cycle comes round";
    ui().screenshot(u"community/public_garden_map_markers"_qs);
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

TEST_F(PublicGardenMapPageTest, ThePlantSheetShowsNameLatinNameLayerDiameterAndCopies)
{
    using L = hortana::domain::PlantLayer;
    // The whole map is compared, so a key too many fails as well as a wrong value. " Boskoop " is
    // trimmed and a variant of blanks falls back to the common name. A missing layer or diameter
    // gives an empty text, and so does a single copy: 3 copies read "3×", 1 copy reads nothing.
    const struct
    {
        const char *name;
        PlantSpec spec;
        QVariantMap expected;
    } cases[] = {
        {"the variant names it", {u"Apfel"_qs, u"Malus domestica"_qs, u" Boskoop "_qs, 2.5, 3, L::W},
         {{u"title"_qs, u"Boskoop"_qs}, {u"latinName"_qs, u"Malus domestica"_qs}, {u"layerKey"_qs, u"tLAYER_W"_qs},
          {u"diameterText"_qs, u"⌀ 2.5 m"_qs}, {u"copiesText"_qs, u"3×"_qs}}},
        {"a blank variant gives the common name", {u"Apfel"_qs, u"Malus domestica"_qs, u"  "_qs, std::nullopt, 1, {}},
         {{u"title"_qs, u"Apfel"_qs}, {u"latinName"_qs, u"Malus domestica"_qs}, {u"layerKey"_qs, QString()},
          {u"diameterText"_qs, QString()}, {u"copiesText"_qs, QString()}}},
        {"a light plant shows its Latin name twice", {u"Allium ursinum"_qs, u"Allium ursinum"_qs, {}, 0.3, 1, L::A},
         {{u"title"_qs, u"Allium ursinum"_qs}, {u"latinName"_qs, u"Allium ursinum"_qs}, {u"layerKey"_qs, u"tLAYER_A"_qs},
          {u"diameterText"_qs, u"⌀ 0.3 m"_qs}, {u"copiesText"_qs, QString()}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The texts are made by a static function, so these cases need no scene.
        EXPECT_EQ(PublicGardenMapModel::plantInfoOf(plant(1, c.spec)), c.expected);
    }

    // A tap on the placed plant opens its sheet.
    const Json at = GeoPoint::pointObject(51.00005, 10.00005);
    // Takes the first case and adds a place, so the sheet has to show the same values that were
    // just checked in the map.
    PlantSpec boskoop = cases[0].spec;
    boskoop.geoData = at;
    ASSERT_TRUE(open(garden(triangle, {plant(1, boskoop)})));
    // The same coordinates as the plant's geodata, turned into a position on the map under the
    // view that the fit has chosen.
    const QPointF point = map->toScreen({51.00005, 10.00005});
    QQuickItem *view = ui().item(u"publicGardenMapView"_qs);
    // The click goes to the window, so the position on the map is first mapped to the scene and
    // then rounded to whole pixels.
    QTest::mouseClick(ui().window(), Qt::LeftButton, Qt::NoModifier, view->mapToScene(point).toPoint(),
                      UiHarness::newTapDelay());
    QObject *sheet = ui().waitForPopup(u"publicGardenPlantSheet"_qs);
    ASSERT_TRUE(sheet);
    // The sheet is looked up as soon as it appears, but its items are read after it has settled.
    ASSERT_TRUE(ui().settlePopups());
    EXPECT_EQ(statsui::findItem(ui(), u"publicGardenPlantTitle"_qs)->property("text").toString(), u"Boskoop");
    // The sheet shows the translated name of the layer, where the map of values above holds the
    // key tLAYER_W.
    EXPECT_EQ(statsui::findItem(ui(), u"publicGardenPlantLayerText"_qs)->property("text").toString(), u"Water plants");
    EXPECT_EQ(statsui::findItem(ui(), u"publicGardenPlantDiameterText"_qs)->property("text").toString(), u"⌀ 2.5 m");
    EXPECT_EQ(statsui::findItem(ui(), u"publicGardenPlantCopiesText"_qs)->property("text").toString(), u"3×");
    ui().screenshot(u"community/public_garden_map_plant_sheet"_qs);
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}
