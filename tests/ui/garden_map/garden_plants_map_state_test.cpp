// The garden map in a rendered scene: its start, the layers it draws by
// visibility, the saved view, the view controls and measuring, planting and
// future mode, the live position, and what it does without a network or a camera.
#include "presentation/garden_map/garden_map_state_storage.h"
#include "presentation/garden_map/location_tracker.h"
#include "presentation/garden_map/layer_visibility_storage.h"
#include "presentation/map/marker_layer.h"
#include "ui/garden_map/garden_map_scene_fixture.h"
#include "support/next_timeout.h"
#include "support/zero_timers.h"

#include <QSignalSpy>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::domain::GardenPlant;
using hortana::domain::LatLng;
using hortana::test::UiHarness;

namespace {

// Six points spread over three plants as 1, 3 and 2, so a count per plant (3) and a count per
// point (6) cannot be mistaken for each other. Only the third plant is a hedge, and its two points
// form a single one. Tests that change this list must keep those sums in step with the numbers
// they expect.
QList<GardenPlant> orchard()
{
    return {gardenPlant({.id = 1, .catalogue = plant(1, u"Apfel"_qs), .points = {{50.0, 10.0}}, .diameter = 6}),
            gardenPlant({.id = 2, .catalogue = plant(2, u"Haselnuss"_qs, {}, "S", "C1"),
                         .points = {{50.00005, 10.0001}, {50.00005, 10.0002}, {50.00005, 10.0003}},
                         .diameter = 3, .layer = hortana::domain::PlantLayer::C}),
            gardenPlant({.id = 3, .catalogue = plant(3, u"Hainbuche"_qs, {}, "S", "D1"),
                         .points = {{49.99990, 9.9998}, {49.99990, 10.0002}}, .diameter = 1,
                         .layer = hortana::domain::PlantLayer::D, .hedge = true})};
}

// Adds nothing to the fixture and only gives the suite its name. The tests work on the fixture's
// members: open() shows a garden, after which state and map can be read and driven, store holds
// the settings as text, and scheduler moves the delays forward by the steps a test gives it.
// Whatever the state should meet at its start, such as a saved view, a failing layer load or the
// user's country, has to be set before open().
class GardenPlantsMapStateTest : public GardenMapSceneFixture
{
};

} // namespace

TEST_F(GardenPlantsMapStateTest, OpensWithPlantsBoundaryAndMarkers)
{
    open(garden(7, orchard(), squareBoundary()));
    EXPECT_EQ(state->plantCount(), 3);
    const QVariantMap counts = state->markerCounts();
    // Icons are counted per planted point, here 1 + 3 + 2 = 6, while plantCount() above counts
    // plants. Crowns follow the points as well, the hedge's two included, but the hedge counts
    // once however many points it has.
    EXPECT_EQ(counts[u"icons"_qs].toInt(), 1 + 3 + 2);
    EXPECT_EQ(counts[u"crowns"_qs].toInt(), 6);
    EXPECT_EQ(counts[u"hedges"_qs].toInt(), 1);
    EXPECT_EQ(state->borderPolygons().size(), 1);
    EXPECT_TRUE(state->borderShown());
    EXPECT_TRUE(state->labelsShown());
    EXPECT_FALSE(state->outlinesShown());
    auto *labels = qobject_cast<MarkerLayer *>(ui->item(u"labelLayer"_qs));
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->count(), 6);
    // Without a saved view the camera is fitted to the plants, never past 19.
    EXPECT_LE(map->zoom(), 19.0 + 1e-9);
    ui->screenshot(u"garden_map_open"_qs);
}

// markerBuilds() counts the rebuilds, so the test can tell a garden that was taken over without
// work from one that made the markers anew. Comparing against the count read after opening keeps
// the check independent of how many builds the start itself needs.
TEST_F(GardenPlantsMapStateTest, ANewPlantListRebuildsTheSameListDoesNot)
{
    const hortana::domain::Garden g = garden(7, orchard());
    open(g);
    const int builds = state->markerBuilds();
    state->setGarden(g);
    EXPECT_EQ(state->markerBuilds(), builds);
    hortana::domain::Garden::Changes changes;
    // mid(0, 1) keeps just the first plant, so the rebuilt state has to report 1 instead of 3.
    changes.gardenPlants = orchard().mid(0, 1);
    state->setGarden(g.copyWith(changes));
    EXPECT_EQ(state->markerBuilds(), builds + 1);
    EXPECT_EQ(state->plantCount(), 1);
}

TEST_F(GardenPlantsMapStateTest, HiddenPlantLayersTakeTapTargetsAndLabelsAway)
{
    // The stored visibility is a JSON object from layer id to a flag, written before open() so
    // that the state starts with both entries switched off.
    store->setString(LayerVisibilityStorage::key(7), uR"({"-1001":false,"-1002":false})"_qs);
    open(garden(7, orchard()));
    EXPECT_FALSE(state->markersShown());
    EXPECT_FALSE(state->crownsShown());
    EXPECT_FALSE(state->tapTargetsShown());
    EXPECT_FALSE(state->labelsShown());
    EXPECT_FALSE(ui->item(u"iconLayer"_qs)->isVisible());
    // Switching on the outer polygons alone is enough to bring tap targets and labels back: they
    // do not need the other plant layer to be visible too.
    state->setLayerVisible(LayerVisibilityKeys::plantPolygonsOuter, true);
    EXPECT_TRUE(state->tapTargetsShown());
    EXPECT_TRUE(state->labelsShown());
    EXPECT_TRUE(state->outlinesShown());
}

// Covers two gardens in a row: first a layer that arrives without an id, then a load that fails.
// The failure may cost the layers but must leave the plants usable.
TEST_F(GardenPlantsMapStateTest, LayersWithoutIdAreKeyedMinusOneAndLoadFailuresAreLogged)
{
    // The id stays unset here; only the garden and the type are filled in.
    hortana::domain::GardenLayer::Fields withoutId;
    withoutId.gardenId = 7;
    withoutId.type = u"zones"_qs;
    layers = {hortana::domain::GardenLayer(withoutId)};
    open(garden(7, orchard()));
    EXPECT_EQ(state->layerCount(), 1);
    // The fallback is false, so this passes only if an entry for -1 really exists and is on. A
    // missing entry could not slip through.
    EXPECT_TRUE(state->layerVisibility().value(-1, false));

    // The recorder has to exist before the second open(), because the load and its log line happen
    // during it.
    LogRecorder log;
    layersFail = true;
    open(garden(8, orchard()));
    // The one layer of garden 7 must not remain when garden 8 fails to load its own, so the count
    // is 0 and not 1.
    EXPECT_EQ(state->layerCount(), 0);
    EXPECT_EQ(state->plantCount(), 3);
    EXPECT_EQ(log.count(u"Failed to load garden layers"_qs), 1);
}

// Goes both ways: a stored view is read at the start, then dispose() writes the current one and
// the test reads it back from the store.
TEST_F(GardenPlantsMapStateTest, SavedViewIsRestoredWithLabelModeAndStyle)
{
    // The stored text holds centre and zoom only. Bearing, label mode and map style are absent and
    // must fall back to 0, common names and satellite, as the checks below expect.
    store->setString(GardenMapStateStorage::key(7), uR"({"lat":50,"lng":10,"zoom":18})"_qs);
    open(garden(7, orchard()));
    // The zoom reaches the state a moment after opening, so the test waits for it before it reads
    // the map's position.
    ASSERT_TRUE(UiHarness::waitFor([this] { return state->currentZoom() == 18.0; }));
    EXPECT_NEAR(map->latitude(), 50.0, 1e-9);
    EXPECT_NEAR(map->longitude(), 10.0, 1e-9);
    EXPECT_EQ(map->bearing(), 0.0);
    EXPECT_EQ(state->labelMode(), MarkerLabelMode::common);
    EXPECT_EQ(state->mapStyle(), hortana::domain::MapStyle::satellite);
    ASSERT_TRUE(state->restoredMapState());

    // Leaving saves the view whole.
    map->moveTo(50.0001, 10.0002, 18.5);
    state->selectLabelMode(int(MarkerLabelMode::latin));
    // dispose() writes the view itself, without waiting for the delayed save: the scheduler is not
    // advanced between the move and the load below.
    state->dispose();
    const auto saved = GardenMapStateStorage::load(store.get(), 7);
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->center.latitude, 50.0001, 1e-9);
    EXPECT_EQ(saved->zoom, 18.5);
    EXPECT_EQ(saved->labelMode, u"latin"_qs);
    EXPECT_EQ(saved->mapStyle, u"satellite"_qs);
}

// Text that cannot be parsed counts as no saved view. The failure is logged once and the camera is
// fitted to the plants as on a first visit.
TEST_F(GardenPlantsMapStateTest, CorruptSavedViewFitsToThePlants)
{
    store->setString(GardenMapStateStorage::key(7), u"not json"_qs);
    LogRecorder log;
    open(garden(7, {gardenPlant({.id = 1, .points = {{50, 10}}}), gardenPlant({.id = 2, .points = {{50.001, 10.001}}})}));
    EXPECT_FALSE(state->restoredMapState());
    EXPECT_EQ(log.count(u"GardenMapState load failed: "_qs), 1);
    EXPECT_NEAR(map->zoom(), 19.0, 1e-9);
    // The middle of the two plants: (50 + 50.001) / 2 = 50.0005. The points lie so close together
    // that the fit stops at its upper limit, zoom 19.
    EXPECT_NEAR(map->latitude(), 50.0005, 1e-6);
}

// Follows one pan and one turn of the wheel through the two delays: 80 ms until a changed zoom
// rebuilds the markers and 600 ms until the view is stored. The key is removed from the store
// before each part, so finding it again proves a new save.
TEST_F(GardenPlantsMapStateTest, WheelZoomRebuildsEightyMillisecondsAfterItsLastEventPanNever)
{
    open(garden(7, orchard()));
    // The start fit's zoom is taken over once it has settled.
    scheduler.advance(1000);
    // A start zoom still on its way would cause a rebuild during the pan below and spoil the count
    // taken next.
    ASSERT_EQ(state->currentZoom(), map->zoom());
    store->remove(GardenMapStateStorage::key(7));
    const int builds = state->markerBuilds();
    // Moves the centre by a hundred-thousandth of a degree and leaves the zoom alone, so no marker
    // has to change its size.
    map->moveTo(map->latitude() + 0.00001, map->longitude());
    scheduler.advance(1000);
    EXPECT_EQ(state->markerBuilds(), builds);
    // The pan is saved 600 ms after it ended.
    EXPECT_TRUE(store->getString(GardenMapStateStorage::key(7)));
    store->remove(GardenMapStateStorage::key(7));

    const double zoom = map->zoom();
    // The angle delta of 120 is one notch of an ordinary wheel. The event goes to the window as
    // real input would, so it passes through the scene instead of calling the state directly.
    QWheelEvent wheel(QPointF(450, 350), ui->window()->mapToGlobal(QPointF(450, 350)), {}, QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(ui->window(), &wheel);
    ASSERT_NE(map->zoom(), zoom);
    // 79 ms and then one more enclose the delay from both sides: a shorter one would rebuild too
    // early, a longer one would miss the second check.
    scheduler.advance(79);
    EXPECT_EQ(state->markerBuilds(), builds);
    scheduler.advance(1);
    EXPECT_EQ(state->markerBuilds(), builds + 1);
    EXPECT_EQ(state->currentZoom(), map->zoom());
    EXPECT_FALSE(store->getString(GardenMapStateStorage::key(7)));
    // 80 ms have passed already, and 80 + 520 = 600, the moment at which the view is stored.
    scheduler.advance(520);
    EXPECT_TRUE(store->getString(GardenMapStateStorage::key(7)));
}

// The camera is first turned and moved a whole degree away, so each part of the reset has
// something to undo. The scheduler is not advanced after the call: the state's zoom and the stored
// view have to be right at once, without the delays that follow a camera move.
TEST_F(GardenPlantsMapStateTest, ResetTurnsNorthFitsAndSaves)
{
    open(garden(7, orchard()));
    map->rotateTo(40);
    map->moveTo(51, 11, 12);
    state->resetToInitialView();
    EXPECT_EQ(map->bearing(), 0.0);
    EXPECT_NEAR(map->latitude(), 50.0, 0.001);
    EXPECT_EQ(state->currentZoom(), map->zoom());
    EXPECT_TRUE(store->getString(GardenMapStateStorage::key(7)));
}

// Each press adds half a level and rebuilds the markers by itself, without the delay a wheel turn
// has. Eight presses give 8 × 0.5 = 4 levels, from 20 to 24, which is well past the 19 at which a
// fit stops.
TEST_F(GardenPlantsMapStateTest, ZoomButtonsStepHalfALevelWithoutBoundEachRebuilding)
{
    open(garden(7, orchard()));
    store->setString(GardenMapStateStorage::key(7), {});
    // The working zoom starts at 20 whatever the fit did.
    const double start = state->currentZoom();
    const int builds = state->markerBuilds();
    for (int i = 0; i < 8; ++i)
        state->zoomIn();
    EXPECT_EQ(state->currentZoom(), start + 4);
    EXPECT_EQ(state->markerBuilds(), builds + 8);
    EXPECT_EQ(map->zoom(), start + 4);
    ui->screenshot(u"garden_map_zoomed_in"_qs);
}

TEST_F(GardenPlantsMapStateTest, MapStyleTogglesAreStoredAtOnce)
{
    open(garden(7, orchard()));
    using hortana::domain::MapStyle;
    // The two buttons as plain functions: g++ 12's UndefinedBehaviorSanitizer
    // misreads a call through a member function pointer of this table.
    using Press = void (*)(State &);
    const Press styleButton = [](State &map) { map.toggleMapStyle(); };
    const Press contourButton = [](State &map) { map.toggleContours(); };
    struct Step
    {
        Press press;
        MapStyle after;
    };
    // Starts from satellite, the default. The style button changes between satellite and standard
    // and leads from contour to standard. The contour button leads to contour from the other two
    // and from contour back to satellite. The steps depend on one another, so their order matters.
    const Step steps[] = {{styleButton, MapStyle::standard},   {styleButton, MapStyle::satellite},
                          {contourButton, MapStyle::contour},  {styleButton, MapStyle::standard},
                          {contourButton, MapStyle::contour},  {contourButton, MapStyle::satellite}};
    for (const Step &step : steps) {
        step.press(*state);
        EXPECT_EQ(state->mapStyle(), step.after);
        // Loaded right after the press with no time advanced, which a delayed save would not pass.
        const auto saved = GardenMapStateStorage::load(store.get(), 7);
        ASSERT_TRUE(saved);
        // The store holds the bare name, such as satellite, while mapStyleName() gives it with its
        // type, MapStyle.satellite; hence the prefix before comparing.
        EXPECT_EQ(u"MapStyle."_qs + *saved->mapStyle, hortana::domain::mapStyleName(step.after));
    }
    // Without the environment file the keys count as empty and the key-less map shows.
    keys.reset();
    LogRecorder log;
    state->toggleContours();
    const QVariantList tiles = state->tileLayers();
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_TRUE(tiles[0].toMap()[u"urlTemplate"_qs].toString().endsWith(u"/{z}/{x}/{y}.png"));
    EXPECT_FALSE(tiles[0].toMap()[u"urlTemplate"_qs].toString().contains(u"access_token"));
    (void)state->tileLayers();
    // The tile layers were asked for more than once without keys, yet the log may hold the message
    // only once.
    EXPECT_EQ(log.count(u"Map keys unavailable: "_qs), 1);
    // No log line may contain the names of the parameters that carry a key in a tile address.
    for (const QString &line : log.lines) {
        EXPECT_FALSE(line.contains(u"access_token") || line.contains(u"apikey"));
    }
}

// The status text depends on the mode, on whether a calculation runs, on the last statistics and,
// in the second mode, on the zoom. The test moves these one at a time, so each text can be traced
// to a single change.
TEST_F(GardenPlantsMapStateTest, ContourAndWetnessModesCycleAndTheStatusNamesTheInterval)
{
    open(garden(7, orchard()));
    state->toggleContourMode();
    state->onContoursLoading(true);
    EXPECT_EQ(state->contourStatusText(), u"Höhenlinien werden berechnet …");
    state->onContoursLoading(false);
    // Loading has ended but no statistics have come, which reads as no height data for the view.
    EXPECT_EQ(state->contourStatusText(), u"Keine Höhendaten für diesen Ausschnitt");
    // Takes the lowest and highest height and the levels drawn. Seven levels give the 7 in the
    // text, and 212.4 and 236.2 appear as whole metres.
    state->onContourStatistics(212.4, 236.2, {215, 219, 223, 227, 231, 235, 236});
    EXPECT_EQ(state->contourStatusText(), u"7 Höhenlinien · 212–236 m");
    // The second mode names the interval instead of the number of lines; the range of heights
    // stays as it was reported.
    state->toggleContourMode();
    struct Case
    {
        double zoom;
        const char *text;
    };
    // The interval grows as the zoom falls: 1 m at 18, 3 m at 16, 5 m at 15.9 and 10 m at 13.99.
    // Zoom 16.0 already belongs to the finer step. The cases are out of order, so the text has to
    // follow the zoom in both directions.
    for (const Case c : {Case{15.9, "Höhenlinien alle 5 m · 212–236 m"}, Case{13.99, "Höhenlinien alle 10 m · 212–236 m"},
                         Case{18.0, "Höhenlinien alle 1 m · 212–236 m"}, Case{16.0, "Höhenlinien alle 3 m · 212–236 m"}}) {
        // A settled camera move hands its zoom to the state 80 ms later.
        map->moveTo(map->latitude(), map->longitude(), c.zoom);
        scheduler.advance(100);
        EXPECT_EQ(state->currentZoom(), c.zoom);
        EXPECT_EQ(state->contourStatusText(), QString::fromUtf8(c.text)) << c.zoom;
    }
    // The third press returns to mode 0 and drops the statistics, so the text falls back to the
    // one without data.
    state->toggleContourMode();
    EXPECT_EQ(state->contourMode(), 0);
    EXPECT_FALSE(state->contoursLoading());
    EXPECT_EQ(state->contourStatusText(), u"Keine Höhendaten für diesen Ausschnitt");

    // Wetness has three modes besides off, so the fourth press is the one that ends at 0.
    for (int expected : {1, 2, 3, 0}) {
        state->toggleWetnessMode();
        EXPECT_EQ(state->wetnessMode(), expected);
    }
}

// The first tap sets the start, the second the end, and the third begins a new measurement instead
// of moving the end.
TEST_F(GardenPlantsMapStateTest, MeasuringTapsSetStartEndAndRestart)
{
    open(garden(7, orchard()));
    state->toggleMeasureMode();
    state->handleMapTap(50.0, 10.0);
    EXPECT_EQ(state->measureMarkers().size(), 1);
    state->handleMapTap(50.0, 10.001);
    EXPECT_EQ(state->measureMarkers().size(), 2);
    ASSERT_EQ(state->distanceLabel().size(), 1);
    // The label rounds to whole metres and still writes one decimal. At latitude 50 a thousandth
    // of a degree of longitude is about 111.32 km × cos 50° / 1000 = 71.6 m, shown as 72.0 m.
    EXPECT_EQ(state->distanceLabel()[0].toMap()[u"text"_qs].toString(), u"72.0 m");
    settle();
    ui->screenshot(u"garden_map_measuring"_qs);
    state->handleMapTap(50.001, 10.0);
    EXPECT_EQ(state->measureStart(), (LatLng{50.001, 10.0}));
    EXPECT_FALSE(state->measureEnd());
    EXPECT_TRUE(state->measureLine().isEmpty());
    EXPECT_TRUE(state->distanceLabel().isEmpty());
    // Switching the mode off and on again must forget the start point set by the last tap.
    state->toggleMeasureMode();
    state->toggleMeasureMode();
    EXPECT_FALSE(state->measureStart());
}

// The season only changes what is drawn, so it rebuilds and leaves the store empty. The label mode
// is a setting of the view and is written as soon as it is chosen.
TEST_F(GardenPlantsMapStateTest, SeasonRebuildsWithoutStoringLabelModeIsStored)
{
    open(garden(7, orchard()));
    const int builds = state->markerBuilds();
    state->selectSeason(int(MapSeason::winterSolstice));
    EXPECT_EQ(state->markerBuilds(), builds + 1);
    EXPECT_EQ(state->season(), MapSeason::winterSolstice);
    EXPECT_FALSE(store->getString(GardenMapStateStorage::key(7)));
    EXPECT_GT(qobject_cast<MarkerLayer *>(ui->item(u"shadowLayer"_qs))->count(), 0);
    state->selectLabelMode(int(MarkerLabelMode::latin));
    EXPECT_EQ(GardenMapStateStorage::load(store.get(), 7)->labelMode, u"latin"_qs);
    state->setLabelModeExternal(MarkerLabelMode::latin);
    // One build came from the season and one from the label mode. Handing in the mode that is
    // already set adds no third.
    EXPECT_EQ(state->markerBuilds(), builds + 2);
}

// Planting and future mode exclude each other. Entering planting mode switches the future off and
// makes it unavailable; leaving restores the switch but not the number of years, so 12 comes back
// as 0. A move that was waiting does not survive the two presses.
TEST_F(GardenPlantsMapStateTest, PlantingModeTakesFutureModeAwayAndGivesItBack)
{
    open(garden(7, orchard()));
    future.toggleFutureMode(true);
    future.setYearsAhead(12);
    state->startPendingPlantMove(orchard().first(), 0);
    EXPECT_EQ(state->pendingMovePlantName(), u"Apfel");
    state->togglePlantMode();
    EXPECT_TRUE(state->plantMode());
    EXPECT_FALSE(future.isFutureMode());
    EXPECT_EQ(future.yearsAhead(), 0);
    EXPECT_FALSE(future.available());
    state->togglePlantMode();
    EXPECT_TRUE(future.available());
    EXPECT_TRUE(future.isFutureMode());
    EXPECT_EQ(future.yearsAhead(), 0);
    EXPECT_FALSE(state->hasPendingMove());
}

TEST_F(GardenPlantsMapStateTest, TheMoveBannerNamesThePlant)
{
    open(garden(7, orchard()));
    state->startPendingPlantMove(orchard().first(), 0);
    settle();
    auto *banner = ui->item(u"moveBanner"_qs);
    ASSERT_TRUE(banner && banner->isVisible());
    EXPECT_EQ(UiHarness::visualChild(banner, u"bannerText"_qs)->property("text").toString(), u"Tap the map to move Apfel");
    ui->screenshot(u"garden_map_move_banner"_qs);
    // A tap while a move waits places the point and sets no measure point.
    state->toggleMeasureMode();
    // The waiting move takes the tap before measuring does, so one tap ends the move and the start
    // point stays unset.
    state->handleMapTap(50, 10);
    EXPECT_FALSE(state->measureStart());
    EXPECT_FALSE(state->hasPendingMove());
    state->startPendingPlantMove(orchard().first(), 0);
    settle();
    ASSERT_TRUE(ui->click(UiHarness::visualChild(banner, u"bannerClose"_qs)));
    EXPECT_FALSE(state->hasPendingMove());
    GardenPlant::Fields nameless = orchard().first().fields();
    nameless.plant = hortana::domain::Plant(9, QString(), QString());
    state->startPendingPlantMove(GardenPlant(nameless), 0);
    EXPECT_EQ(state->pendingMovePlantName(), QString());
}

// A load can outlive the map. Its answer must then change neither layers, markers nor visibility
// of the disposed state.
TEST_F(GardenPlantsMapStateTest, ALoadFinishingAfterDisposeChangesNothing)
{
    auto b = backend();
    // The load ends only when the test lets it, after the map is gone.
    auto release = std::make_shared<QTimer>();
    release->setSingleShot(true);
    // Suspends until the timer fires and only then returns a layer. The timer is shared, so it
    // lives as long as either the test or a copy of this function holds it.
    b.loadLayers = [release](qint64) -> QCoro::Task<QList<hortana::domain::GardenLayer>> {
        co_await hortana::test::NextTimeout(release.get());
        hortana::domain::GardenLayer::Fields f;
        f.id = 5;
        co_return QList<hortana::domain::GardenLayer>{hortana::domain::GardenLayer(f)};
    };
    // Installed before open(), so that the state's first load already runs through the delayed
    // function.
    State::install(b);
    open(garden(7, orchard()), {900, 700}, false);
    const int builds = state->markerBuilds();
    state->dispose();
    release->start(0);
    // Without this wait the checks below would pass simply because the answer had not arrived yet.
    ASSERT_TRUE(hortana::test::earlierZeroTimersFired()) << "the layers' answer came";
    EXPECT_EQ(state->layerCount(), 0);
    EXPECT_EQ(state->markerBuilds(), builds);
    EXPECT_FALSE(state->layerVisibility().contains(5));
}

// --- live position -----------------------------------------------------------------

TEST_F(GardenPlantsMapStateTest, LocationFollowsPositionsAndHeadingZeroIsAbsent)
{
    open(garden(7, orchard()));
    QSignalSpy started(state, &State::locationStarted);
    // The spies and the subscriber count show the whole course: switching on subscribes once and
    // reports the start, positions move the marker and the map, and switching off removes the
    // marker and the subscription.
    state->centerOnLocation();
    const double lat = map->latitude();
    EXPECT_EQ(map->latitude(), lat);
    QCoro::waitFor(state->toggleLocationAsync());
    EXPECT_TRUE(state->trackingLocation());
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(geolocation.subscribers, 1);
    // A heading of exactly 0 is taken as no heading. The marker still needs an angle and is drawn
    // unturned.
    geolocation.send(50.0003, 10.0004, 0.0);
    EXPECT_FALSE(state->currentHeading());
    ASSERT_EQ(state->locationMarkers().size(), 1);
    EXPECT_EQ(state->locationMarkers()[0].toMap()[u"heading"_qs].toDouble(), 0.0);
    EXPECT_NEAR(map->latitude(), 50.0003, 1e-9);
    EXPECT_EQ(map->zoom(), state->currentZoom());
    geolocation.send(50.0001, 10.0001, 45.0);
    EXPECT_EQ(state->currentHeading(), 45.0);
    settle();
    auto *marker = ui->item(u"locationMarker"_qs);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->width(), 32);
    EXPECT_EQ(marker->rotation(), 45.0);
    ui->screenshot(u"garden_map_location_45"_qs);
    QCoro::waitFor(state->toggleLocationAsync());
    EXPECT_FALSE(state->trackingLocation());
    EXPECT_TRUE(state->locationMarkers().isEmpty());
    EXPECT_EQ(geolocation.subscribers, 0);
}

// Without a first position the start counts as failed: it is reported once, and no subscription
// may be left behind.
TEST_F(GardenPlantsMapStateTest, AFailedFirstPositionKeepsTheSwitchOffAndStopsTheStream)
{
    open(garden(7, orchard()));
    QSignalSpy failed(state, &State::locationStartFailed);
    geolocation.position.reset();
    QCoro::waitFor(state->toggleLocationAsync());
    EXPECT_FALSE(state->trackingLocation());
    EXPECT_EQ(failed.size(), 1);
    EXPECT_EQ(geolocation.subscribers, 0);
}

TEST_F(GardenPlantsMapStateTest, DeniedPermissionAsksFirstAndCancelEndsWithoutPrompt)
{
    open(garden(7, orchard()));
    geolocation.permission = hortana::services::LocationPermission::denied;
    QSignalSpy asked(state, &State::locationExplanationRequested);
    // The task is kept and not awaited here, because it cannot finish before the dialog is
    // answered, and that happens further down in this same test.
    auto task = state->toggleLocationAsync();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !asked.isEmpty(); }));
    ASSERT_TRUE(ui->waitForItem(u"locationPermissionCancel"_qs));
    ui->settlePopups();
    ui->screenshot(u"garden_map_location_permission"_qs);
    ASSERT_TRUE(ui->click(u"locationPermissionCancel"_qs));
    // The task can only be moved, not copied. Once the dialog is cancelled it runs to its end
    // without the system's permission prompt, so requests stays 0.
    QCoro::waitFor(std::move(task));
    EXPECT_EQ(geolocation.requests, 0);
    EXPECT_FALSE(state->trackingLocation());
    EXPECT_EQ(state->lastLocationError(), u"Location permissions not granted");
}

// Neither case can be solved by asking: a permanent refusal is not asked about again, and with the
// service off even a granted permission yields no position. The two differ in the error text.
TEST_F(GardenPlantsMapStateTest, DeniedForeverAndServiceOffFailWithoutDialogOrPrompt)
{
    open(garden(7, orchard()));
    QSignalSpy asked(state, &State::locationExplanationRequested);
    geolocation.permission = hortana::services::LocationPermission::deniedForever;
    QCoro::waitFor(state->toggleLocationAsync());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(geolocation.requests, 0);
    EXPECT_EQ(state->lastLocationError(), u"Location permissions not granted");
    geolocation.permission = hortana::services::LocationPermission::whileInUse;
    geolocation.serviceOn = false;
    QCoro::waitFor(state->toggleLocationAsync());
    EXPECT_EQ(state->lastLocationError(), u"Location service disabled");
    EXPECT_FALSE(state->trackingLocation());
}

// Tests the single query for a position, which has no explaining dialog. A plain refusal leads
// from the check to the request; a permanent one ends after the check and gives no point.
TEST(CurrentLocationTest, DeniedGoesStraightToThePrompt)
{
    ScriptedGeolocation service;
    service.permission = hortana::services::LocationPermission::denied;
    service.afterRequest = hortana::services::LocationPermission::whileInUse;
    const auto point = QCoro::waitFor(getCurrentLocation(&service));
    EXPECT_EQ(service.calls, (QStringList{u"check"_qs, u"request"_qs}));
    ASSERT_TRUE(point);
    service.permission = hortana::services::LocationPermission::deniedForever;
    service.calls.clear();
    EXPECT_FALSE(QCoro::waitFor(getCurrentLocation(&service)));
    EXPECT_EQ(service.calls, QStringList{u"check"_qs});
}

TEST_F(GardenPlantsMapStateTest, AGardenWithoutGeoDataOpensOnTheUsersCountry)
{
    struct Case
    {
        std::optional<QString> country;
        LatLng inside;
    };
    qint64 id = 20;
    // Without a known country the camera shows Germany, around 51.2, 10.4; with AT it shows
    // Austria. The wide tolerances check that the right country is in view, not the exact middle
    // of its bounds. Each case takes a new garden id, 21 and 22, so no view stored for another
    // garden can interfere.
    for (const Case &c : {Case{std::nullopt, {51.2, 10.4}}, Case{u"AT"_qs, {47.6, 14.1}}}) {
        userCountry = c.country;
        open(garden(++id, {}), {900, 700}, false);
        const QVariantMap start = state->startView();
        EXPECT_EQ(start[u"fitPadding"_qs].toDouble(), 32.0);
        ASSERT_TRUE(start.contains(u"fit"_qs));
        EXPECT_NEAR(map->latitude(), c.inside.latitude, 1.5) << c.country.value_or(u"-"_qs).toStdString();
        EXPECT_NEAR(map->longitude(), c.inside.longitude, 2.5);
        EXPECT_GT(map->zoom(), 3.0);
        EXPECT_LT(map->zoom(), 8.0);
    }
    // With geo data the camera opens on the garden at the working zoom, unfitted.
    open(garden(8, {}, squareBoundary()), {900, 700}, false);
    EXPECT_FALSE(state->startView().contains(u"fit"_qs));
    EXPECT_NEAR(map->latitude(), 50.0, 1e-6);
    EXPECT_EQ(map->zoom(), 20.0);
}
