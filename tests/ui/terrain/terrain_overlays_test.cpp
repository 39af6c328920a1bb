// The contour and wetness overlays on a map over the map-services stand-in: what
// they draw for known grounds, the restart timer and generations on a fake clock,
// views too large to cover, a missing key, and logs without the key.
#include "ui/map/map_scene_fixture.h"

#include "app/config/env_file.h"
#include "domain/map/map_layers_helper.h"
#include "presentation/map/image_overlay_layer.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polyline_layer.h"
#include "presentation/map/tile_layer.h"
#include "presentation/terrain/map_contour_overlay.h"
#include "presentation/terrain/map_wetness_overlay.h"
#include "services/map/terrain_tile_cache.h"
#include "services/map/tile_loader.h"
#include "support/captured_logs.h"
#include "support/fake_scheduler.h"
#include "support/map_services_stand_in.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

using namespace hortana;
using hortana::presentation::MapContourOverlay;
using hortana::presentation::MapWetnessOverlay;
using hortana::presentation::TerrainOverlay;
using hortana::test::CapturedLogs;
using hortana::test::MapServicesStandIn;
using hortana::test::UiHarness;
using Ground = MapServicesStandIn::TerrainGround;

namespace {

// The fixture hands this text to the overlays as their access token, and the token test searches
// the captured logs for exactly this text.
constexpr auto token = "pk.terrain-scene-token";

class TerrainOverlaysTest : public hortana::test::MapSceneFixture
{
protected:
    void SetUp() override
    {
        // The terrain's info lines, which a run shows only when asked for, are what some tests read.
        QLoggingCategory::setFilterRules(u"hortana.terrain.info=true"_qs);
        // A failed start leaves SetUp here and the test body does not run, but TearDown still
        // does, so it has to cope with layers and overlays that were never made.
        ASSERT_TRUE(server.start());
        cache = std::make_unique<services::TerrainTileCache>(server.hosts().mapbox, dir.filePath(u"terrain"_qs));
        TerrainOverlay::Backend backend;
        // The backend's functions read the fixture's members when they are called, not when they
        // are installed. That lets a test clear the token, set envMissing or replace the cache
        // after SetUp.
        backend.accessToken = [this] {
            if (envMissing)
                throw app::EnvNotInitializedError();
            return accessToken;
        };
        backend.scheduler = [this]() -> app::Scheduler & { return scheduler; };
        backend.tiles = [this]() -> services::TerrainTileCache & { return *cache; };
        TerrainOverlay::install(backend);
    }
    void TearDown() override
    {
        // Filter rules hold for the whole process, so the rule from SetUp is taken back here
        // before later tests run.
        QLoggingCategory::setFilterRules(QString());
        // An overlay takes its drawing off its layers when it is destroyed, so the overlays go
        // while the layers still exist.
        contour.reset();
        wetness.reset();
        // The layers go with the window, before their loader.
        delete lines.data();
        // The layers have the map as parent and are held by QPointer. If the map was never opened
        // or has already deleted them, the pointer is null and the delete does nothing.
        delete labels.data();
        delete picture.data();
        delete baseTiles.data();
        // The installed functions capture this fixture, so they must not stay behind once it is
        // destroyed.
        TerrainOverlay::install(std::nullopt);
    }

    // The map at the demo garden with base tiles, the wetness picture's layer and the contour layers.
    void openTerrainMap(double zoom = 17.5, QSize size = {800, 600})
    {
        openMap(size, MapServicesStandIn::demoLatitude, MapServicesStandIn::demoLongitude, zoom);
        loader = std::make_unique<services::TileLoader>(dir.filePath(u"tiles"_qs));
        baseTiles = new presentation::TileLayer(map);
        baseTiles->setLoader(loader.get());
        baseTiles->setUrlTemplate(
            domain::MapLayersHelper::getTileLayers(domain::MapStyle::standard, domain::MapKeys{}, server.hosts())
                ->first()
                .urlTemplate);
        picture = new presentation::ImageOverlayLayer(map);
        // Hidden from the start, so that a visible picture later can only be the work of a wetness
        // overlay.
        picture->setVisible(false);
        lines = new presentation::PolylineLayer(map);
        labels = new presentation::MarkerLayer(map);
        frames();
    }

    // Sets the mode and both layers before the map. The first computation then waits for the
    // scheduler, which gives a test time to attach its spies before runFirst.
    std::unique_ptr<MapContourOverlay> makeContour(MapContourOverlay::Mode mode)
    {
        auto overlay = std::make_unique<MapContourOverlay>();
        overlay->setMode(mode);
        overlay->setLineLayer(lines);
        overlay->setLabelLayer(labels);
        overlay->setMap(map);
        return overlay;
    }
    std::unique_ptr<MapWetnessOverlay> makeWetness(MapWetnessOverlay::Method method)
    {
        auto overlay = std::make_unique<MapWetnessOverlay>();
        overlay->setMethod(method);
        overlay->setImageLayer(picture);
        overlay->setMap(map);
        return overlay;
    }

    // Runs what is due now and waits until `overlay` has ended its computation `generation`.
    static bool computed(TerrainOverlay &overlay, int generation)
    {
        // Both conditions are needed: before the first computation starts computing() is already
        // false, and during a computation its generation is already counted. The comparison is >=
        // so that a newer generation also ends the wait. A timeout gives false.
        return UiHarness::waitFor(
            [&] { return overlay.generation() >= generation && !overlay.computing(); }, 20000);
    }
    // Takes an overlay that has not computed yet through generation 1. The assertion leaves just
    // this helper, so after a failure the calling test still runs on.
    void runFirst(TerrainOverlay &overlay)
    {
        scheduler.advance(0);
        ASSERT_TRUE(computed(overlay, 1));
        frames();
    }

    // The plane from `low` to `high` inside the middle third of the view, so the view holds both.
    void planeInView(double low, double high)
    {
        // For a view from 9.0 to 9.3 degrees of longitude a third is 0.1, so the plane goes from
        // `low` at 9.1 to `high` at 9.2. The camera is read now, so the map has to be open and at
        // its final zoom before this call.
        const auto bounds = map->camera()->visibleBounds;
        const double third = (bounds.east - bounds.west) / 3;
        server.setTerrainGround(Ground::plane(bounds.west + third, bounds.east - third, low, high));
    }

    // Members are destroyed in reverse order, so the folder and the server outlive the cache and
    // the loader that were given them.
    QTemporaryDir dir;
    MapServicesStandIn server;
    test::FakeScheduler scheduler;
    // Held by pointer so that a test can swap in an empty cache. An overlay made for the old cache
    // should be gone by then.
    std::unique_ptr<services::TerrainTileCache> cache;
    std::unique_ptr<services::TileLoader> loader;
    QString accessToken = QString::fromLatin1(token);
    // When set, asking for the token throws EnvNotInitializedError instead of returning
    // accessToken.
    bool envMissing = false;
    QPointer<presentation::TileLayer> baseTiles;
    QPointer<presentation::ImageOverlayLayer> picture;
    QPointer<presentation::PolylineLayer> lines;
    QPointer<presentation::MarkerLayer> labels;
    std::unique_ptr<MapContourOverlay> contour;
    std::unique_ptr<MapWetnessOverlay> wetness;
};

} // namespace

TEST_F(TerrainOverlaysTest, ContourLevelsAndLabelsFollowTheModeAndTheRange)
{
    struct Case
    {
        const char *name;
        MapContourOverlay::Mode mode;
        double zoom;
        double low;
        double high;
        QList<double> levels;
        // Left empty where the test looks for one label with a decimal instead of comparing the
        // whole list.
        QStringList labels;
    };
    // A fixed count splits the range into eight equal parts and leaves out both ends: 180 - 100 is
    // 80, so the step is 10 and the levels run from 110 to 170. For 100 to 103 the step is 0.375.
    // The fixed interval takes the multiples of 3 inside the range, so 101.2 to 112.9 gives 102,
    // 105, 108 and 111.
    const Case cases[] = {
        {"seven levels over 100–180 m", MapContourOverlay::FixedCount, 17.5, 100, 180,
         {110, 120, 130, 140, 150, 160, 170},
         {u"110 m"_qs, u"120 m"_qs, u"130 m"_qs, u"140 m"_qs, u"150 m"_qs, u"160 m"_qs, u"170 m"_qs}},
        {"every 3 m at zoom 16.4", MapContourOverlay::FixedInterval, 16.4, 101.2, 112.9, {102, 105, 108, 111},
         {u"102 m"_qs, u"105 m"_qs, u"108 m"_qs, u"111 m"_qs}},
        {"a range under 5 m", MapContourOverlay::FixedCount, 17.5, 100, 103,
         {100.375, 100.75, 101.125, 101.5, 101.875, 102.25, 102.625}, {}},
    };
    openTerrainMap();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The zoom comes before the ground, because planeInView fits the plane to the bounds
        // visible at that moment.
        ASSERT_TRUE(map->moveTo(map->latitude(), map->longitude(), c.zoom));
        frames();
        planeInView(c.low, c.high);
        // Another ground on the same tiles: a cache of its own.
        cache = std::make_unique<services::TerrainTileCache>(server.hosts().mapbox,
                                                             dir.filePath(QString::fromLatin1(c.name)));
        contour = makeContour(c.mode);
        // The spies can be attached after the overlay is made, since nothing is computed until
        // runFirst advances the scheduler.
        QSignalSpy loading(contour.get(), &MapContourOverlay::loading);
        QSignalSpy levels(contour.get(), &MapContourOverlay::levels);
        runFirst(*contour);
        // One computation reports loading twice, true at its start and false at its end.
        ASSERT_EQ(loading.size(), 2);
        EXPECT_TRUE(loading[0][0].toBool());
        EXPECT_FALSE(loading[1][0].toBool());
        ASSERT_EQ(levels.size(), 1);
        EXPECT_NEAR(levels[0][0].toDouble(), c.low, 1e-6);
        EXPECT_NEAR(levels[0][1].toDouble(), c.high, 1e-6);
        const auto reported = levels[0][2].value<QList<double>>();
        // Stops on a wrong count, so that the loop below does not index past the expected levels.
        ASSERT_EQ(reported.size(), c.levels.size());
        for (qsizetype i = 0; i < reported.size(); ++i)
            EXPECT_NEAR(reported[i], c.levels[i], 1e-6);
        if (!c.labels.isEmpty())
            EXPECT_EQ(contour->labelTexts(), c.labels);
        else
            EXPECT_TRUE(contour->labelTexts().contains(u"101.5 m"_qs)) << contour->labelTexts().join(u", "_qs).toStdString();
        // Two lines per segment (border and stroke), one 48 × 18 label per level.
        EXPECT_EQ(lines->count(), int(contour->lines().size()));
        EXPECT_GT(lines->count(), 0);
        EXPECT_EQ(labels->count(), int(c.levels.size()));
        EXPECT_EQ(contour->labels().first().size, QSizeF(48, 18));
        // The list starts with a border, wide and translucent black, and ends with a narrower
        // stroke with round caps, so its two ends show both kinds of line.
        const auto &first = contour->lines().first();
        const auto &last = contour->lines().last();
        EXPECT_EQ(first.width, 4.5);
        EXPECT_EQ(first.color, QColor(0, 0, 0, 115));
        EXPECT_EQ(last.width, 2.5);
        EXPECT_TRUE(last.roundCap);
        // Destroying the overlay empties the line layer, which also gives the next case a clean
        // start and frees the cache for replacement.
        contour.reset();
        EXPECT_EQ(lines->count(), 0);
    }
}

TEST_F(TerrainOverlaysTest, FlatGroundReportsItsHeightsAndDrawsNothing)
{
    openTerrainMap();
    // Lowest and highest height are the same, so no level lies between them. The heights are still
    // reported once, with an empty list of levels.
    server.setTerrainGround(Ground::flat(321.4));
    contour = makeContour(MapContourOverlay::FixedCount);
    QSignalSpy levels(contour.get(), &MapContourOverlay::levels);
    runFirst(*contour);
    ASSERT_EQ(levels.size(), 1);
    EXPECT_NEAR(levels[0][0].toDouble(), 321.4, 1e-6);
    EXPECT_NEAR(levels[0][1].toDouble(), 321.4, 1e-6);
    EXPECT_TRUE(levels[0][2].value<QList<double>>().isEmpty());
    EXPECT_EQ(lines->count(), 0);
    EXPECT_EQ(labels->count(), 0);
}

TEST_F(TerrainOverlaysTest, AContinuousPanStartsOneComputation350MsAfterItStops)
{
    openTerrainMap();
    contour = makeContour(MapContourOverlay::FixedCount);
    runFirst(*contour);
    ASSERT_EQ(contour->generation(), 1);
    // Two seconds of panning, an event every 16 ms.
    for (int step = 0; step < 125; ++step) {
        // 125 steps of 16 ms make the two seconds. Each move restarts the 350 ms wait after just
        // 16 ms of it have passed, so no computation comes due during the pan.
        scheduler.advance(16);
        ASSERT_TRUE(map->moveTo(map->latitude() + 0.000004, map->longitude()));
        ASSERT_EQ(contour->generation(), 1) << "at " << step * 16 << " ms";
    }
    // Counted from the last move: after 349 ms nothing has started, and the next millisecond
    // completes the 350.
    scheduler.advance(349);
    EXPECT_EQ(contour->generation(), 1);
    scheduler.advance(1);
    EXPECT_EQ(contour->generation(), 2);
    ASSERT_TRUE(computed(*contour, 2));
    // A long quiet time afterwards starts nothing more, so the wait does not repeat by itself.
    scheduler.advance(5000);
    EXPECT_EQ(contour->generation(), 2);
}

TEST_F(TerrainOverlaysTest, OnlyTheNewestComputationDrawsAndAReplacedOverlayDrawsNothing)
{
    openTerrainMap(17.5);
    planeInView(100, 180);
    // Slow tiles keep the first computations in flight while newer ones start.
    server.setDelayMs(300);
    contour = makeContour(MapContourOverlay::FixedCount);
    QSignalSpy levels(contour.get(), &MapContourOverlay::levels);
    QSignalSpy loading(contour.get(), &MapContourOverlay::loading);
    // The scheduler is not advanced here, so the two direct calls are generations 1 and 2, and the
    // second starts while the first still waits for its tiles.
    contour->recompute();
    contour->recompute();
    ASSERT_TRUE(computed(*contour, 2));
    // Both fetched; only the second applied, and loading ended once.
    EXPECT_EQ(levels.size(), 1);
    // True when the first computation started and false when the second ended: the overtaking call
    // did not report loading again.
    EXPECT_EQ(loading.size(), 2);

    // Switching to the interval mode while the count overlay computes: a fresh overlay,
    // and nothing of the old one's result.
    auto replaced = makeContour(MapContourOverlay::FixedCount);
    // Starts a fetch and then destroys the overlay while its tiles are still on their way.
    replaced->recompute();
    const QPointer<MapContourOverlay> gone = replaced.get();
    replaced.reset();
    // The new overlay is complete before the assignment destroys the previous one, so for a moment
    // both are attached to the same layers.
    contour = makeContour(MapContourOverlay::FixedInterval);
    runFirst(*contour);
    EXPECT_TRUE(gone.isNull());
    // The old overlay's slow tiles have all come: what it would have made of them is due now.
    ASSERT_TRUE(UiHarness::waitFor([this] { return cache->inFlight() == 0; }));
    frames();
    // The interval labels at zoom 17.5 (every 3 m), not seven count levels.
    EXPECT_EQ(contour->labelTexts().first(), u"102 m"_qs);
    EXPECT_EQ(labels->count(), int(contour->labelTexts().size()));
    // Multiples of 3 from 102 to 177 are 26 levels, far more than the seven that a fixed count
    // would have left.
    EXPECT_GT(labels->count(), 7);
}

TEST_F(TerrainOverlaysTest, AViewOfMoreThan36TilesKeepsItsLinesAndDoesNotStartLoading)
{
    openTerrainMap(17.5, {900, 700});
    planeInView(100, 180);
    contour = makeContour(MapContourOverlay::FixedCount);
    runFirst(*contour);
    // The number of lines before the view grows too large, compared again after the refused
    // computation.
    const int drawn = lines->count();
    ASSERT_GT(drawn, 0);
    QSignalSpy loading(contour.get(), &MapContourOverlay::loading);
    const CapturedLogs logs;
    // Turned by 45° at zoom 14.5 the view spans more than 6 × 6 tiles of zoom 15.
    ASSERT_TRUE(map->rotateTo(45));
    ASSERT_TRUE(map->moveTo(map->latitude(), map->longitude(), 14.5));
    const auto camera = map->camera();
    // Makes sure that the turned view really exceeds the limit, as the checks below would mean
    // nothing otherwise.
    ASSERT_GT(services::terrainTileCover(camera->zoom, camera->visibleBounds).count, 36);
    const int before = server.terrainRequestTotal();
    // Longer than the 350 ms wait, so the overlay has had its turn and has turned the view down.
    scheduler.advance(400);
    frames();
    // A refused view does not count as a computation: the generation stays, no loading is reported
    // and no tile is requested.
    EXPECT_EQ(contour->generation(), 1);
    EXPECT_TRUE(loading.isEmpty());
    EXPECT_EQ(lines->count(), drawn);
    EXPECT_EQ(server.terrainRequestTotal(), before);
    // This message is logged below error level, which is why SetUp switches the terrain's info
    // lines on.
    EXPECT_TRUE(logs.anyContains(u"Contour overlay: too many tiles ("_qs));
    EXPECT_TRUE(logs.errors().isEmpty());
}

TEST_F(TerrainOverlaysTest, AMissingKeyOrEnvironmentFileLogsAndDrawsNothing)
{
    struct Case
    {
        const char *name;
        bool envMissing;
    };
    const Case cases[] = {{"an empty key", false}, {"an environment file that failed to load", true}};
    openTerrainMap();
    // Holds for both cases. In the second one the backend throws before it would return the empty
    // token.
    accessToken.clear();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        envMissing = c.envMissing;
        const CapturedLogs logs;
        contour = makeContour(MapContourOverlay::FixedCount);
        wetness = makeWetness(MapWetnessOverlay::Twi);
        QSignalSpy loading(contour.get(), &MapContourOverlay::loading);
        // The exception from the backend has to be caught inside the overlays and must not escape
        // through the scheduler.
        EXPECT_NO_THROW(scheduler.advance(0));
        frames();
        EXPECT_TRUE(logs.errors().contains(u"Contour overlay: MAPBOX_API_KEY missing"_qs));
        EXPECT_TRUE(logs.errors().contains(u"Wetness overlay: MAPBOX_API_KEY missing"_qs));
        EXPECT_EQ(contour->generation(), 0);
        EXPECT_EQ(wetness->generation(), 0);
        EXPECT_TRUE(loading.isEmpty());
        EXPECT_EQ(lines->count(), 0);
        EXPECT_FALSE(wetness->hasPicture());
        EXPECT_FALSE(picture->isVisible());
        // The server counts over the whole test, so zero means that neither overlay requested a
        // terrain tile in either case.
        EXPECT_EQ(server.terrainRequestTotal(), 0);
        contour.reset();
        wetness.reset();
    }
}

TEST_F(TerrainOverlaysTest, TheTokenAppearsInNoLogWhileTilesFail)
{
    openTerrainMap();
    const CapturedLogs logs;
    const auto camera = map->camera();
    const auto cover = services::terrainTileCover(camera->zoom, camera->visibleBounds);
    // Every other tile of the view answers 404.
    QSet<QString> missing;
    // Takes the tiles at indices 0, 2, 4 and so on, and leaves those between them to answer
    // normally.
    for (qsizetype i = 0; i < cover.tiles.size(); i += 2)
        missing.insert(services::terrainTileKey(cover.zoom, cover.tiles[i].x, cover.tiles[i].y));
    server.setMissingTerrainTiles(missing);
    contour = makeContour(MapContourOverlay::FixedCount);
    wetness = makeWetness(MapWetnessOverlay::Combined);
    scheduler.advance(0);
    // Failed tiles do not hold a computation up: both overlays still finish.
    ASSERT_TRUE(computed(*contour, 1));
    ASSERT_TRUE(computed(*wetness, 1));
    // Shows that the failures really were logged, without which the search for the token would
    // prove nothing.
    EXPECT_TRUE(logs.anyContains(u"→ HTTP 404"_qs));
    EXPECT_FALSE(logs.anyContains(QString::fromLatin1(token)));
    // The tiles that came still draw.
    EXPECT_GT(lines->count(), 0);
    EXPECT_TRUE(wetness->hasPicture());
}

TEST_F(TerrainOverlaysTest, TheContoursOfTheDemoGround)
{
    openTerrainMap(17.2);
    contour = makeContour(MapContourOverlay::FixedInterval);
    runFirst(*contour);
    EXPECT_GT(labels->count(), 3);
    ui.screenshot(u"terrain_contours_interval"_qs);
    // The interval overlay is destroyed by this assignment and takes its lines and labels along,
    // so the count of seven below belongs to the new one alone.
    contour = makeContour(MapContourOverlay::FixedCount);
    runFirst(*contour);
    EXPECT_EQ(labels->count(), 7);
    ui.screenshot(u"terrain_contours_count"_qs);
}

TEST_F(TerrainOverlaysTest, EachWetnessMethodPlacesItsPictureOverTheViewItWasComputedFor)
{
    struct Case
    {
        MapWetnessOverlay::Method method;
        const char *name;
    };
    const Case cases[] = {{MapWetnessOverlay::Curvature, "curvature"},
                          {MapWetnessOverlay::Twi, "twi"},
                          {MapWetnessOverlay::Combined, "combined"}};
    openTerrainMap(17.5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        wetness = makeWetness(c.method);
        EXPECT_EQ(wetness->opacity(), 0.85);
        // Read before the computation, since this is the view that the picture has to be placed
        // on.
        const auto bounds = map->camera()->visibleBounds;
        runFirst(*wetness);
        ASSERT_TRUE(wetness->hasPicture());
        EXPECT_EQ(wetness->picture().size(), QSize(96, 96));
        EXPECT_EQ(*wetness->pictureBounds(), bounds);
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->opacity(), 0.85);
        // Three corners are enough to check all four edges but the west one, and the values are
        // compared exactly, without a tolerance.
        EXPECT_EQ(picture->topLeft().toMap().value(u"latitude"_qs).toDouble(), bounds.north);
        EXPECT_EQ(picture->bottomLeft().toMap().value(u"latitude"_qs).toDouble(), bounds.south);
        EXPECT_EQ(picture->topRight().toMap().value(u"longitude"_qs).toDouble(), bounds.east);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(wetness->pictureBytes(), "PNG"));
        // A decoded PNG can come back in another pixel format, so the picture is converted to that
        // format before the two are compared.
        EXPECT_EQ(decoded, wetness->picture().convertToFormat(decoded.format()));
        ui.screenshot(u"terrain_wetness_%1"_qs.arg(QLatin1String(c.name)));

        // A pan keeps the picture on its ground until the next result.
        ASSERT_TRUE(map->moveTo(map->latitude() + 0.0002, map->longitude()));
        EXPECT_EQ(*wetness->pictureBounds(), bounds);
        // Moves back to the starting latitude, so the second computation covers the old view and
        // the next case starts from the same place.
        ASSERT_TRUE(map->moveTo(map->latitude() - 0.0002, map->longitude()));
        scheduler.advance(350);
        ASSERT_TRUE(computed(*wetness, 2));
        wetness.reset();
        EXPECT_FALSE(picture->isVisible());
    }
}

TEST_F(TerrainOverlaysTest, FlatGroundByCurvatureIsATransparentPictureStillPlaced)
{
    openTerrainMap();
    server.setTerrainGround(Ground::flat(400));
    wetness = makeWetness(MapWetnessOverlay::Curvature);
    runFirst(*wetness);
    ASSERT_TRUE(wetness->hasPicture());
    EXPECT_TRUE(picture->isVisible());
    const QImage image = wetness->picture();
    // Without curvature every pixel has alpha 0. That is still a picture, with bounds and a
    // visible layer, unlike the state without a key, where hasPicture() is false.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
    }
}

TEST_F(TerrainOverlaysTest, AMethodSwitchDiscardsTheOldOverlaysPicture)
{
    openTerrainMap();
    server.setDelayMs(300);
    auto twi = makeWetness(MapWetnessOverlay::Twi);
    twi->recompute();
    // Destroyed while its slow tiles are still being fetched, before it could place a picture.
    twi.reset();
    wetness = makeWetness(MapWetnessOverlay::Combined);
    runFirst(*wetness);
    // The bytes of the new overlay's result, kept to show that the old overlay's late tiles change
    // nothing.
    const QByteArray shown = wetness->pictureBytes();
    // The old overlay's slow tiles have all come: what it would have made of them is due now.
    ASSERT_TRUE(UiHarness::waitFor([this] { return cache->inFlight() == 0; }));
    frames();
    EXPECT_EQ(wetness->pictureBytes(), shown);
    EXPECT_EQ(wetness->generation(), 1);
    EXPECT_TRUE(picture->isVisible());
}
