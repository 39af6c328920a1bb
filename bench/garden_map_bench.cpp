// The garden map with 5,000 plants (common-name labels, winter shadows) against
// the same map without plants: pan and zoom frame times (median, p95) and their
// ratio, goal at most 2×; and one rebuild of the plant layers, goal under 50 ms.
// Run under a display (xvfb-run -a).
#include "app/navigation/scheduler.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/map/map_view.h"
#include "garden_map_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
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
            std::vector<double> rebuilds;
            for (int i = 0; i < 15; ++i) {
                QElapsedTimer t;
                t.start();
                state->updateLayers();
                rebuilds.push_back(t.nsecsElapsed() / 1e6);
            }
            rebuildMedian = percentile(rebuilds, 0.5);
            rebuildP95 = percentile(rebuilds, 0.95);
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
    out << QStringLiteral("rebuild of the plant layers at %1 plants: median %2 ms, p95 %3 ms (goal 50 ms: %4)\n")
               .arg(plantCount)
               .arg(rebuildMedian, 0, 'f', 1)
               .arg(rebuildP95, 0, 'f', 1)
               .arg(rebuildMedian < 50.0 ? u"met"_qs : u"missed"_qs);
    return 0;
}
