// The layer panel over the garden map with 5,000 plants and 500 drawn layers: the
// time from the status filter's pass over all layers to the map's next frame, against
// one layer's eye in the same run (median, p95, ratio; goal at most 2×).
// Run under a display (xvfb-run -a).
#include "app/navigation/scheduler.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/garden_map/layer_visibility_panel_state.h"
#include "presentation/map/map_view.h"
#include "garden_map_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>

using namespace hortana;
using namespace hortana::presentation;
using namespace hortana::bench;

namespace {

// Sizes the faked layer list and is also the count the start-up wait must see in the state before
// anything is timed.
constexpr int layerCount = 500;

// Types repeat every 5 layers and statuses every 3, so the pairs repeat only after 15: layer 7 is
// a desired "row", layer 8 a "swales" to remove. The 500 layers split 167, 167 and 166 over the
// three statuses, so a filter by status has to sort out a mixed list.
QList<domain::GardenLayer> drawnLayers()
{
    const char *types[] = {"zones", "pathes", "row", "swales", "structures"};
    const char *statuses[] = {"existing", "desired", "remove"};
    QList<domain::GardenLayer> layers;
    for (int i = 0; i < layerCount; ++i) {
        domain::GardenLayer::Fields f;
        f.id = 1000 + i;
        f.gardenId = 1;
        f.type = QString::fromLatin1(types[i % 5]);
        f.title = u"Layer %1"_qs.arg(i);
        f.layerStatus = QString::fromLatin1(statuses[i % 3]);
        f.color = u"#4CAF50"_qs;
        layers.append(domain::GardenLayer(f));
    }
    return layers;
}

// Milliseconds from `change` to the next swapped frame, `rounds` times.
std::vector<double> timeToFrame(QQuickWindow *window, int rounds, const std::function<void(int)> &change)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QEventLoop loop;
        QElapsedTimer clock;
        // Under a threaded render loop the signal comes from the render thread, and the quit is
        // then queued to the loop's own thread. A frame swapped before exec() therefore still ends
        // the round.
        const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        clock.start();
        // Runs inside the timed span, so the work of the change itself counts along with the
        // frame. The update() after it asks for a frame even when the change leaves the scene as
        // it was.
        change(i);
        window->update();
        // Keeps a round without a frame from hanging: it ends after 10 s and is recorded with
        // about that time. The loop is the timer's receiver, so a timer still pending is dropped
        // when the round's loop is destroyed.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        times.push_back(clock.nsecsElapsed() / 1e6);
        QObject::disconnect(connection);
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application exists, so that it holds from the first frame on; a value from
    // the caller's environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    infrastructure::KeyValueStore store(dir.filePath(u"prefs.json"_qs));
    app::QtScheduler scheduler;
    FutureModeProvider future;
    GardenPlantsMapState::Backend backend = benchBackend(store, scheduler, future);
    // Replaces the layer source before the backend is installed. It ignores the garden id, so
    // every load gives the same 500 layers.
    backend.loadLayers = [](qint64) -> QCoro::Task<QList<domain::GardenLayer>> { co_return drawnLayers(); };
    GardenPlantsMapState::install(backend);

    QQmlApplicationEngine engine;
    const std::optional<BenchMap> bench = openBenchMap(engine);
    if (!bench)
        return 1;
    QQuickWindow *window = bench->window;
    GardenPlantsMapState *state = bench->state;
    QElapsedTimer wait;
    wait.start();
    state->setGarden(fixture(plantCount));
    // Both the first marker build and the full layer list are awaited, so that loading work does
    // not fall into the timed rounds.
    while ((state->markerBuilds() == 0 || state->layerCount() < layerCount) && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    state->toggleLayerPanel();
    LayerVisibilityPanelState *panel = nullptr;
    // Uses the clock started before the garden was set. The first wait stops at about 30 s, so the
    // panel has 10 s or more to appear.
    while (!panel && wait.elapsed() < 40000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (auto *item = window->findChild<QObject *>(u"layerVisibilityPanel"_qs))
            panel = item->property("state").value<LayerVisibilityPanelState *>();
    }
    if (!panel)
        return 2;
    // Neighbouring rounds ask for different filters. Each series has a multiple of three rounds
    // and so ends on "all", which is the filter in force when the eye is timed.
    const QString filters[] = {u"now"_qs, u"future"_qs, u"all"_qs};
    // Warm-up of both paths, then the two series in one run.
    timeToFrame(window, 6, [&](int i) { panel->applyStatusFilter(filters[i % 3]); });
    timeToFrame(window, 6, [&](int i) { panel->toggleLayer(i % 2); });
    const std::vector<double> pass = timeToFrame(window, 60, [&](int i) { panel->applyStatusFilter(filters[i % 3]); });
    const std::vector<double> eye = timeToFrame(window, 60, [&](int i) { panel->toggleLayer(i % 2); });
    state->dispose();

    // The floor of 0.01 ms avoids a division by zero. Medians of 12 ms and 8 ms give 1.5, which
    // meets the goal.
    const double ratio = percentile(pass, 0.5) / std::max(0.01, percentile(eye, 0.5));
    QTextStream out(stdout);
    out << QStringLiteral("layer_panel_bench: 1280x800, %1 plants, %2 layers, one run\n").arg(plantCount).arg(layerCount);
    out << QStringLiteral("status filter pass to the next frame: median %1 ms, p95 %2 ms; one eye: median %3 ms, "
                          "p95 %4 ms; ratio %5 (goal 2×: %6)\n")
               .arg(percentile(pass, 0.5), 0, 'f', 2)
               .arg(percentile(pass, 0.95), 0, 'f', 2)
               .arg(percentile(eye, 0.5), 0, 'f', 2)
               .arg(percentile(eye, 0.95), 0, 'f', 2)
               .arg(ratio, 0, 'f', 2)
               .arg(ratio <= 2.0 ? u"met"_qs : u"missed"_qs);
    // A missed goal is only printed; the exit code is non-zero just when the map (1) or the panel
    // (2) did not open.
    return 0;
}
