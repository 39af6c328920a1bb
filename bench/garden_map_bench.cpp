// The garden map with 5,000 plants (common-name labels, winter shadows) against
// the same map without plants: pan and zoom frame times (median, p95) and their
// ratio, goal at most 2×; a full rebuild of the plant layers (a new garden's plants),
// goal under 50 ms; and one plant moved or added among 5,000 until the map's next
// frame, goal within one frame (16 ms) of the new garden state.
// Run under a display (xvfb-run -a).
#include "app/navigation/scheduler.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/map/map_view.h"
#include "presentation/garden_map/garden_map_layers.h"
#include "presentation/garden_map/garden_plant_layer_pieces.h"
#include "garden_map_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

using namespace hortana;
using namespace hortana::presentation;
using namespace hortana::bench;

namespace {

struct Phase
{
    const char *name;
    int frames;
    std::function<void(MapView *, int)> step;
};

// One plant changed, per change: the state's own work; the frame until it was shown,
// split into the layers' rebuild on the GUI thread (with its wait for the render
// thread), the scene graph's sync (the layers' geometry handed over) and the render
// with its swap (where a software rasteriser draws).
struct ChangeTimes
{
    std::vector<double> state, frame, polish, sync, render;
};

struct Times
{
    std::vector<double> pan;
    std::vector<double> zoom;
};

Times measure(QQuickWindow *window, MapView *map)
{
    const Phase phases[] = {
        {"pan", 300, [](MapView *m, int i) {
             const double a = i * 0.05;
             m->moveTo(latitude0 + 0.0004 * std::sin(a), longitude0 + 0.0006 * std::cos(a));
         }},
        {"zoom", 300, [](MapView *m, int i) { m->moveTo(m->latitude(), m->longitude(), 19.0 + 1.0 * std::sin(i * 0.04)); }},
    };
    Times result;
    QElapsedTimer clock;
    for (const Phase &phase : phases) {
        std::vector<double> times;
        int frame = -10;
        QEventLoop loop;
        const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (frame >= 0)
                times.push_back(clock.nsecsElapsed() / 1e6);
            if (++frame >= phase.frames) {
                loop.quit();
                return;
            }
            clock.restart();
            phase.step(map, std::max(0, frame));
            window->update();
        });
        map->moveTo(latitude0, longitude0, 19.0);
        clock.start();
        window->update();
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(connection);
        (std::string_view(phase.name) == "pan" ? result.pan : result.zoom) = times;
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    infrastructure::KeyValueStore store(dir.filePath(u"prefs.json"_qs));
    app::QtScheduler scheduler;
    FutureModeProvider future;
    GardenPlantsMapState::install(benchBackend(store, scheduler, future));

    QTextStream out(stdout);
    std::map<int, Times> results;
    double rebuildMedian = 0.0, rebuildP95 = 0.0;
    // Per change: the state's own work, and the time until the next frame was shown.
    ChangeTimes moved, added;
    std::vector<double> onePassTimes, pieceTimes;
    for (int count : {plantCount, 0}) {
        QQmlApplicationEngine engine;
        const std::optional<BenchMap> bench = openBenchMap(engine);
        if (!bench)
            return 1;
        auto *window = bench->window;
        auto *state = bench->state;
        auto *map = bench->map;
        QElapsedTimer wait;
        wait.start();
        state->setGarden(fixture(count));
        while (state->markerBuilds() == 0 && wait.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        state->selectSeason(int(MapSeason::winterSolstice));
        if (count > 0) {
            // Every round a new garden's records: nothing built before can be kept.
            std::vector<domain::Garden> gardens;
            for (int i = 0; i < 15; ++i)
                gardens.push_back(fixture(count));
            std::vector<double> rebuilds;
            for (const domain::Garden &garden : gardens) {
                QElapsedTimer t;
                t.start();
                state->setGarden(garden);
                rebuilds.push_back(t.nsecsElapsed() / 1e6);
            }
            // The layers' data of a new garden built per plant (kept for the next change),
            // beside the one pass over the list that building per plant replaced.
            const GardenPlantLayerPieces::MarkerContext context{MarkerLabelMode::common, MapSeason::winterSolstice, 19.0,
                                                                2026};
            for (int i = 0; i < 10; ++i) {
                QList<domain::GardenPlant> onePass = fixture(count).gardenPlants();
                QList<domain::GardenPlant> perPlant = fixture(count).gardenPlants();
                QElapsedTimer t;
                t.start();
                const auto crowns = GardenMapLayers::buildGardenPlantCircles(onePass);
                const auto outlines = GardenMapLayers::buildGardenPlantCirclesOutline(onePass);
                const auto hedges = GardenMapLayers::buildGardenPlantPolylines(onePass);
                const auto sets = GardenPlantMarkers::buildSets(onePass, context.mode, map, {}, context.season,
                                                                context.zoom, context.year);
                const auto markers = GardenPlantMarkers::mapMarkers(*sets);
                onePassTimes.push_back(t.nsecsElapsed() / 1e6);
                t.restart();
                GardenPlantLayerPieces pieces;
                const auto shapes = pieces.shapes(perPlant);
                const auto pieceMarkers = pieces.markers(perPlant, context, map);
                pieceTimes.push_back(t.nsecsElapsed() / 1e6);
            }
            rebuildMedian = percentile(rebuilds, 0.5);
            rebuildP95 = percentile(rebuilds, 0.95);
            const auto untilFrame = [&](const std::function<domain::Garden(const domain::Garden &, int)> &change) {
                ChangeTimes times;
                for (int i = 0; i < 40; ++i) {
                    const domain::Garden next = change(state->garden(), i);
                    QEventLoop loop;
                    // Stamped on the render thread. A frame already on its way when the state
                    // changed swaps first: only the swap of the frame synchronised after the
                    // change shows it.
                    std::atomic<qint64> syncStart{-1}, syncEnd{-1}, swapped{-1};
                    const auto once = [](std::atomic<qint64> &stamp, qint64 at) {
                        qint64 none = -1;
                        return stamp.compare_exchange_strong(none, at);
                    };
                    QElapsedTimer t;
                    const auto before = QObject::connect(
                        window, &QQuickWindow::beforeSynchronizing, window,
                        [&] { once(syncStart, t.nsecsElapsed()); }, Qt::DirectConnection);
                    const auto after = QObject::connect(
                        window, &QQuickWindow::afterSynchronizing, window,
                        [&] { once(syncEnd, t.nsecsElapsed()); }, Qt::DirectConnection);
                    const auto shown = QObject::connect(
                        window, &QQuickWindow::frameSwapped, window,
                        [&] {
                            if (syncEnd.load() >= 0 && once(swapped, t.nsecsElapsed()))
                                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
                        },
                        Qt::DirectConnection);
                    t.start();
                    state->setGarden(next);
                    const double stateDone = t.nsecsElapsed() / 1e6;
                    window->update();
                    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
                    loop.exec();
                    QObject::disconnect(before);
                    QObject::disconnect(after);
                    QObject::disconnect(shown);
                    if (swapped.load() < 0)
                        continue;
                    times.state.push_back(stateDone);
                    times.frame.push_back(swapped.load() / 1e6);
                    times.polish.push_back(syncStart.load() / 1e6 - stateDone);
                    times.sync.push_back((syncEnd.load() - syncStart.load()) / 1e6);
                    times.render.push_back((swapped.load() - syncEnd.load()) / 1e6);
                }
                return times;
            };
            moved = untilFrame([](const domain::Garden &garden, int i) {
                QList<domain::GardenPlant> plants = garden.gardenPlants();
                // A plant of the garden's middle half of rows: the window shows all of them, so each
                // move changes pixels (the first and last rows lie outside it).
                const qsizetype at = plants.size() / 4 + (i * 997) % (plants.size() / 2);
                const std::optional<domain::GeoPoint> point = plants[at].firstGeoPoint();
                domain::GardenPlant::Changes move;
                move.geoData = domain::GeoPoint::pointObject(point->latitude + 1e-6, point->longitude + 1e-6);
                plants[at] = plants[at].copyWith(move);
                domain::Garden::Changes changes;
                changes.gardenPlants = plants;
                return garden.copyWith(changes);
            });
            added = untilFrame([](const domain::Garden &garden, int i) {
                QList<domain::GardenPlant> plants = garden.gardenPlants();
                domain::GardenPlant::Changes copy;
                copy.id = qint64(plantCount + 1 + i);
                // A copy of a plant of the middle row beside it, where the window shows it.
                const qsizetype from = plantCount / 2 + i;
                const std::optional<domain::GeoPoint> point = plants[from].firstGeoPoint();
                copy.geoData = domain::GeoPoint::pointObject(point->latitude + 4e-6, point->longitude + 4e-6);
                plants.append(plants[from].copyWith(copy));
                domain::Garden::Changes changes;
                changes.gardenPlants = plants;
                return garden.copyWith(changes);
            });
        }
        results[count] = measure(window, map);
        state->dispose();
    }
    const auto line = [&out](const char *what, const std::vector<double> &full, const std::vector<double> &empty) {
        const double ratio = percentile(full, 0.5) / std::max(0.01, percentile(empty, 0.5));
        out << QStringLiteral("%1: %2 plants median %3 ms, p95 %4 ms; empty median %5 ms, p95 %6 ms; ratio %7 (goal 2×: %8)\n")
                   .arg(QLatin1String(what))
                   .arg(plantCount)
                   .arg(percentile(full, 0.5), 0, 'f', 2)
                   .arg(percentile(full, 0.95), 0, 'f', 2)
                   .arg(percentile(empty, 0.5), 0, 'f', 2)
                   .arg(percentile(empty, 0.95), 0, 'f', 2)
                   .arg(ratio, 0, 'f', 2)
                   .arg(ratio <= 2.0 ? u"met"_qs : u"missed"_qs);
    };
    out << "garden_map_bench: 1280x800, common labels, winter shadows, one run\n";
    line("pan", results[plantCount].pan, results[0].pan);
    line("zoom", results[plantCount].zoom, results[0].zoom);
    out << QStringLiteral("full rebuild of the plant layers (a new garden) at %1 plants: median %2 ms, p95 %3 ms (goal 50 ms: %4)\n")
               .arg(plantCount)
               .arg(rebuildMedian, 0, 'f', 1)
               .arg(rebuildP95, 0, 'f', 1)
               .arg(rebuildMedian < 50.0 ? u"met"_qs : u"missed"_qs);
    out << QStringLiteral("the layers' data of a new garden: per-plant pieces median %1 ms beside one pass over the list %2 ms\n")
               .arg(percentile(pieceTimes, 0.5), 0, 'f', 1)
               .arg(percentile(onePassTimes, 0.5), 0, 'f', 1);
    const double panFrame = percentile(results[plantCount].pan, 0.5);
    const auto change = [&](const char *what, const ChangeTimes &times) {
        if (times.frame.empty()) {
            out << QStringLiteral("one plant %1: no frame was shown\n").arg(QLatin1String(what));
            return;
        }
        const double frame = percentile(times.frame, 0.5);
        out << QStringLiteral("one plant %1 at %2: state %3 ms median; until the next frame median %4 ms, p95 %5 ms "
                              "(a pan frame %6 ms; goal: within 16 ms of the state's frame: %7)\n")
                   .arg(QLatin1String(what))
                   .arg(plantCount)
                   .arg(percentile(times.state, 0.5), 0, 'f', 2)
                   .arg(frame, 0, 'f', 2)
                   .arg(percentile(times.frame, 0.95), 0, 'f', 2)
                   .arg(panFrame, 0, 'f', 2)
                   .arg(frame <= panFrame + 16.0 ? u"met"_qs : u"missed"_qs);
        out << QStringLiteral("  after the state (medians): layers rebuilt and waiting for the render thread %1 ms, "
                              "sync %2 ms, render and swap %3 ms\n")
                   .arg(percentile(times.polish, 0.5), 0, 'f', 2)
                   .arg(percentile(times.sync, 0.5), 0, 'f', 2)
                   .arg(percentile(times.render, 0.5), 0, 'f', 2);
    };
    change("moved", moved);
    change("added", added);
    return 0;
}
