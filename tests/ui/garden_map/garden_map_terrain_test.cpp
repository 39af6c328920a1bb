// The contour and wetness buttons of the garden map switching their overlays over
// the map-services stand-in: the lines, labels and status pill of each contour
// mode, the picture of each wetness method, and everything gone when switched off.
#include "presentation/map/image_overlay_layer.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polyline_layer.h"
#include "presentation/terrain/map_contour_overlay.h"
#include "presentation/terrain/map_wetness_overlay.h"
#include "support/captured_logs.h"
#include "ui/garden_map/garden_map_scene_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <cmath>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::test::MapServicesStandIn;
using hortana::test::UiHarness;

namespace {

// Clicks through the modes of the two terrain buttons and follows the overlay that each click
// brings. A new overlay computes nothing until the fake clock is advanced, and the computation
// itself then runs in real time, so the tests call scheduler.advance and then wait with
// computed(). The overlay is fetched from the page again after a click, since each mode has its
// own, while the map layers that show the result stay the same and are filled or emptied.
// openDemoGarden has to come first in a test, as the accessors read the page root it stores.
class GardenMapTerrainTest : public GardenMapSceneFixture
{
protected:
    // The demo garden's boundary with an apple tree, seen at zoom 18.5.
    void openDemoGarden()
    {
        const double lat = MapServicesStandIn::demoLatitude, lon = MapServicesStandIn::demoLongitude;
        // The corners lie 0.00015 degrees of latitude from the tree on either side, which makes
        // the garden about 33 m from south to north.
        const hortana::domain::Json boundary{{"paths", hortana::domain::Json::array({ring({{lat - 0.00015, lon - 0.00025},
                                                                         {lat - 0.00015, lon + 0.00025},
                                                                         {lat + 0.00015, lon + 0.00025},
                                                                         {lat + 0.00015, lon - 0.00025}})})}};
        open(garden(7, {gardenPlant({.id = 1, .catalogue = plant(1, u"Apfel"_qs), .points = {{lat, lon}}, .diameter = 6})},
                    boundary));
        // Set after opening, so the area computed depends on this centre and zoom and not on the
        // view the map chose for the garden.
        ASSERT_TRUE(map->moveTo(lat, lon, 18.5));
        settle();
        root = ui->window()->property("page").value<QObject *>();
    }

    [[nodiscard]] MapContourOverlay *contour() const
    {
        // Gives null while the button is off, because the page property then holds no overlay; the
        // tests use this to check for "off".
        return qobject_cast<MapContourOverlay *>(root->property("contourOverlay").value<QObject *>());
    }
    [[nodiscard]] MapWetnessOverlay *wetness() const
    {
        return qobject_cast<MapWetnessOverlay *>(root->property("wetnessOverlay").value<QObject *>());
    }
    [[nodiscard]] QString pill() const { return ui->item(u"contourPillText"_qs)->property("text").toString(); }
    template <class Layer>
    [[nodiscard]] Layer *layer(const char *name) const
    {
        // The cast gives null if the named item is of another type, which the callers assert.
        return qobject_cast<Layer *>(ui->item(QString::fromLatin1(name)));
    }
    // Lets the overlay's first computation run and waits for its end.
    static bool computed(TerrainOverlay *overlay)
    {
        // Both conditions are needed: a fresh overlay isn't computing either, so only a generation
        // above 0 tells "finished" from "not begun". A null overlay counts as failed.
        return overlay && UiHarness::waitFor([overlay] { return overlay->generation() > 0 && !overlay->computing(); },
                                             20000);
    }

    QObject *root = nullptr;
};

} // namespace

TEST_F(GardenMapTerrainTest, EachContourModeDrawsItsLinesAndTheStatusPillFollows)
{
    openDemoGarden();
    // Fetched once for the whole test, since the layers outlive the overlays that fill them.
    auto *lines = layer<PolylineLayer>("contourLineLayer");
    auto *labels = layer<MarkerLayer>("contourLabelLayer");
    ASSERT_TRUE(lines && labels);
    EXPECT_EQ(contour(), nullptr);
    EXPECT_FALSE(ui->item(u"contourPill"_qs)->isVisible());

    struct Mode
    {
        const char *name;
        MapContourOverlay::Mode overlayMode;
        const char *statusStart;
    };
    // Only the start of the text is fixed; what follows depends on the heights found.
    const Mode modes[] = {{"contour-1", MapContourOverlay::FixedCount, "7 Höhenlinien · "},
                          {"contour-2", MapContourOverlay::FixedInterval, "Höhenlinien alle 1 m · "}};
    for (const Mode &m : modes) {
        SCOPED_TRACE(m.name);
        // Each click moves one mode on, so the passes meet contour-1 and then contour-2.
        ASSERT_TRUE(ui->click(u"toggleContourMode"_qs));
        MapContourOverlay *overlay = contour();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->objectName(), QLatin1String(m.name));
        EXPECT_EQ(overlay->mode(), m.overlayMode);
        // Seven levels are set in both modes, though only the first names them in its pill.
        EXPECT_EQ(overlay->nLevels(), 7);
        // A fresh overlay has drawn nothing yet; its first computation follows at once.
        EXPECT_EQ(lines->count(), 0);
        // Every status the pill went through (tiles already in memory finish quickly).
        QStringList statuses;
        // Connected before the clock moves, as the loading text could come and go before a later
        // look at the pill.
        const auto watch = QObject::connect(state, &State::changed, state,
                                            [this, &statuses] { statuses.append(state->contourStatusText()); });
        // Advancing by 0 runs what is already due, which is the overlay's first computation.
        scheduler.advance(0);
        ASSERT_TRUE(computed(overlay));
        // The slot holds a reference to `statuses`, which ends with this pass, while the map state
        // lives on.
        QObject::disconnect(watch);
        EXPECT_TRUE(statuses.contains(u"Höhenlinien werden berechnet …"_qs)) << statuses.join(u" | "_qs).toStdString();
        settle();
        EXPECT_FALSE(state->contoursLoading());
        EXPECT_TRUE(pill().startsWith(QString::fromUtf8(m.statusStart))) << pill().toStdString();
        EXPECT_TRUE(pill().endsWith(u" m"_qs)) << pill().toStdString();
        EXPECT_GT(lines->count(), 0);
        // One marker for each label text, so no label is lost or left over from the mode before.
        EXPECT_EQ(labels->count(), int(overlay->labelTexts().size()));
        EXPECT_TRUE(lines->isVisible());
        ui->screenshot(u"garden_map_terrain_%1"_qs.arg(QLatin1String(m.name)));
    }
    // The third click leads from mode 2 back to 0, and lines, labels and pill have to go together.
    ASSERT_TRUE(ui->click(u"toggleContourMode"_qs));
    settle();
    EXPECT_EQ(state->contourMode(), 0);
    EXPECT_EQ(contour(), nullptr);
    EXPECT_EQ(lines->count(), 0);
    EXPECT_EQ(labels->count(), 0);
    EXPECT_FALSE(ui->item(u"contourPill"_qs)->isVisible());
}

TEST_F(GardenMapTerrainTest, EachWetnessModeLaysItsPictureOverTheMap)
{
    openDemoGarden();
    auto *picture = layer<ImageOverlayLayer>("wetnessLayer");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->isVisible());
    // In the order of the button's modes, which count from 1: mode 2 is methods[1], Twi.
    const MapWetnessOverlay::Method methods[] = {MapWetnessOverlay::Curvature, MapWetnessOverlay::Twi,
                                                 MapWetnessOverlay::Combined};
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(ui->click(u"toggleWetnessMode"_qs));
        MapWetnessOverlay *overlay = wetness();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->objectName(), u"wetness-%1"_qs.arg(mode));
        EXPECT_EQ(overlay->method(), methods[mode - 1]);
        // The overlay's value is compared again on the layer below, which shows that the page
        // passes it on.
        EXPECT_EQ(overlay->opacity(), 0.85);
        scheduler.advance(0);
        ASSERT_TRUE(computed(overlay));
        settle();
        EXPECT_TRUE(overlay->hasPicture());
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->opacity(), 0.85);
        ui->screenshot(u"garden_map_terrain_wetness-%1"_qs.arg(mode));
    }
    // The fourth click closes the circle of three modes and off.
    ASSERT_TRUE(ui->click(u"toggleWetnessMode"_qs));
    settle();
    EXPECT_EQ(state->wetnessMode(), 0);
    EXPECT_EQ(wetness(), nullptr);
    EXPECT_FALSE(picture->isVisible());
}

TEST_F(GardenMapTerrainTest, APanRecomputesTheContoursOnceTheMapRests)
{
    openDemoGarden();
    ASSERT_TRUE(ui->click(u"toggleContourMode"_qs));
    scheduler.advance(0);
    ASSERT_TRUE(computed(contour()));
    // About 33 m to the north, enough to make the drawn contours out of date.
    ASSERT_TRUE(map->moveTo(map->latitude() + 0.0003, map->longitude()));
    scheduler.advance(300);
    // 300 after the move nothing has started, so the map is still taken to be moving.
    EXPECT_EQ(contour()->generation(), 1);
    scheduler.advance(50);
    // The wait ends by 350 in total, and the single pan gives a single new computation.
    EXPECT_EQ(contour()->generation(), 2);
    // Lets the second computation finish before the window is torn down.
    ASSERT_TRUE(UiHarness::waitFor([this] { return !contour()->computing(); }, 20000));
}

TEST_F(GardenMapTerrainTest, WithoutTheEnvironmentFileTheButtonsSwitchButNothingIsDrawn)
{
    // Has to come before the map opens, so that map and overlays find the keys missing from the
    // start.
    keys.reset();
    openDemoGarden();
    // Collects from here on, before the clicks that lead to the expected errors.
    const hortana::test::CapturedLogs logs;
    ASSERT_TRUE(ui->click(u"toggleContourMode"_qs));
    ASSERT_TRUE(ui->click(u"toggleWetnessMode"_qs));
    ASSERT_NE(wetness(), nullptr);
    // The button's page says why nothing shows.
    QSignalSpy noData(wetness(), &TerrainOverlay::noData);
    // The token lookup throws inside the overlay; the exception must end there and not reach the
    // scheduler.
    EXPECT_NO_THROW(scheduler.advance(0));
    settle();
    EXPECT_EQ(noData.count(), 1);
    EXPECT_TRUE(logs.errors().contains(u"Contour overlay: MAPBOX_API_KEY missing"_qs));
    EXPECT_TRUE(logs.errors().contains(u"Wetness overlay: MAPBOX_API_KEY missing"_qs));
    EXPECT_EQ(layer<PolylineLayer>("contourLineLayer")->count(), 0);
    EXPECT_FALSE(layer<ImageOverlayLayer>("wetnessLayer")->isVisible());
    // The contour pill stays and gives a reason, so the mode is on although no line is drawn.
    EXPECT_EQ(pill(), u"Keine Höhendaten für diesen Ausschnitt");
    // The missing key stops the overlays before any tile is asked for.
    EXPECT_EQ(tiles.terrainRequestTotal(), 0);
}
