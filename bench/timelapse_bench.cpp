// One step of the fifty-year time-lapse for a 2,000-plant garden: the garden simulated a year
// further and the map's plant markers built anew for it, against the simulation alone in the
// same run. Goal: a step under 50 ms. Run under a display (xvfb-run -a).
#include "app/navigation/scheduler.h"
#include "domain/garden/garden_simulation.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/timelapse/map_play_sequence_controller.h"
#include "garden_map_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

using namespace hortana;
using namespace hortana::presentation;
using namespace hortana::bench;

namespace {

constexpr int benchPlants = 2000;

// The bench moves the play itself: no timer fires in between.
class StillTicker final : public SequenceTicker
{
public:
    void start(std::chrono::microseconds, std::function<void()>) override {}
    void stop() override {}
};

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
    const domain::TextLookup texts = [](const QString &key, const QVariantMap &) { return key; };
    MapPlaySequenceController::installTexts(texts);

    QQmlApplicationEngine engine;
    const std::optional<BenchMap> bench = openBenchMap(engine);
    if (!bench)
        return 1;
    const domain::Garden garden = fixture(benchPlants);
    MapPlaySequenceController play(std::make_unique<StillTicker>());
    play.setGarden(garden);
    play.setMapState(bench->state);
    QElapsedTimer wait;
    wait.start();
    while (bench->state->markerBuilds() == 0 && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (bench->state->markerBuilds() == 0)
        return 1;
    bench->map->moveTo(latitude0, longitude0, 19.0);
    QCoreApplication::processEvents();
    play.start50Years();

    // Years 1 to 50, each a step as the ticker takes it; the map draws between steps.
    std::vector<double> steps;
    std::vector<double> simulations;
    for (int year = 1; year <= MapPlaySequenceController::lastYear; ++year) {
        QElapsedTimer t;
        t.start();
        const domain::Garden simulated = domain::GardenSimulation(garden, year).toSimulatedGarden(texts);
        simulations.push_back(t.nsecsElapsed() / 1e6);
        if (simulated.gardenPlants().isEmpty()) {
            qCritical("timelapse_bench: the simulated garden has no plants");
            return 1;
        }
        const int builds = bench->state->markerBuilds();
        t.restart();
        play.stepSeason(1);
        steps.push_back(t.nsecsElapsed() / 1e6);
        if (play.yearOffset() != year || bench->state->markerBuilds() == builds) {
            qCritical("timelapse_bench: the step to year %d built no markers", year);
            return 1;
        }
        QCoreApplication::processEvents();
    }
    play.pageClosed();
    bench->state->dispose();
    MapPlaySequenceController::installTexts(std::nullopt);
    GardenPlantsMapState::install(std::nullopt);

    QTextStream out(stdout);
    out << QStringLiteral("timelapse_bench: fifty-year play of %1 plants, 1280x800, years 1 to 50\n").arg(benchPlants);
    out << QStringLiteral("step (simulated garden and map markers): median %1 ms, p95 %2 ms (goal 50 ms: %3)\n")
               .arg(percentile(steps, 0.5), 0, 'f', 1)
               .arg(percentile(steps, 0.95), 0, 'f', 1)
               .arg(percentile(steps, 0.5) < 50.0 ? u"met"_qs : u"missed"_qs);
    out << QStringLiteral("simulated garden alone: median %1 ms, p95 %2 ms\n")
               .arg(percentile(simulations, 0.5), 0, 'f', 1)
               .arg(percentile(simulations, 0.95), 0, 'f', 1);
    return 0;
}
