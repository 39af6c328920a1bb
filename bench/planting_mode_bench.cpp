// Planting mode over the garden map while panning: the current plant has 2,000 placed
// copies (their crowns and numbers drawn around the cross-hair), against the same
// map without plants; frame times (median, p95) and their ratio, goal at most 1.5×.
// Run under a display (xvfb-run -a).
#include "frame_timing.h"
#include "presentation/planting/planting_mode_state.h"
#include "garden_map_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace hortana;
using namespace hortana::presentation;
using namespace hortana::bench;

namespace {

constexpr int copyCount = 2000;

// One plant with 2,001 copies, 2,000 of them placed 1.5 m apart around (50, 10).
domain::Garden copiesGarden(bool withPlant)
{
    domain::Garden::Fields g;
    g.id = 1;
    g.name = u"Bench"_qs;
    if (withPlant) {
        domain::PlantArgs args;
        args.growtype = u"S"_qs;
        args.category = u"C1"_qs;
        args.width = 2;
        domain::GardenPlant::Fields f;
        f.id = 1;
        f.gardenId = 1;
        f.plant = domain::Plant(7, u"Haselnuss"_qs, u"Corylus avellana"_qs, args);
        f.diameter = 1.5;
        f.copies = copyCount + 1;
        domain::Json points = domain::Json::array();
        const int side = int(std::ceil(std::sqrt(double(copyCount))));
        const double step = 1.5 / 111320.0;
        const double k = std::cos(latitude0 * std::numbers::pi / 180.0);
        for (int i = 0; i < copyCount; ++i)
            points.push_back(domain::GeoPoint::pointObject(latitude0 + (i / side - side / 2.0) * step,
                                                           longitude0 + (i % side - side / 2.0) * step / k));
        f.geoData = domain::Json{{"points", points}};
        g.gardenPlants = {domain::GardenPlant(f)};
    }
    return domain::Garden(g);
}

std::vector<double> panFrames(QQuickWindow *window, MapView *map, int frames)
{
    return bench::frameTimes(window, frames, [map](int frame) {
        const double a = std::max(0, frame) * 0.05;
        map->moveTo(latitude0 + 0.0002 * std::sin(a), longitude0 + 0.0003 * std::cos(a));
    });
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

    std::map<bool, std::vector<double>> results;
    for (bool withPlant : {true, false}) {
        QQmlApplicationEngine engine;
        const std::optional<BenchMap> bench = openBenchMap(engine);
        if (!bench)
            return 1;
        bench->state->setGarden(copiesGarden(withPlant));
        QElapsedTimer wait;
        wait.start();
        while (bench->state->markerBuilds() == 0 && wait.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        bench->map->moveTo(latitude0, longitude0, 19.0);
        bench->state->togglePlantMode();
        PlantingModeState *planting = nullptr;
        while (!planting && wait.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (auto *item = bench->window->findChild<QQuickItem *>(u"plantingModeWrapper"_qs))
                planting = item->property("planting").value<PlantingModeState *>();
        }
        if (!planting)
            return 2;
        // As the category sheet's "all" does; the sheet itself is left open under the bench.
        planting->chooseGrowtype(QString());
        QCoreApplication::processEvents();
        if (withPlant && planting->logic()->points().size() != copyCount)
            return 3;
        results[withPlant] = panFrames(bench->window, bench->map, 300);
        bench->state->dispose();
    }
    const auto &full = results[true];
    const auto &empty = results[false];
    const double ratio = percentile(full, 0.5) / std::max(0.01, percentile(empty, 0.5));
    QTextStream out(stdout);
    out << "planting_mode_bench: 1280x800, zoom 19, one run\n";
    out << QStringLiteral("pan in planting mode: %1 placed copies median %2 ms, p95 %3 ms; empty median %4 ms, "
                          "p95 %5 ms; ratio %6 (goal 1.5×: %7)\n")
               .arg(copyCount)
               .arg(percentile(full, 0.5), 0, 'f', 2)
               .arg(percentile(full, 0.95), 0, 'f', 2)
               .arg(percentile(empty, 0.5), 0, 'f', 2)
               .arg(percentile(empty, 0.95), 0, 'f', 2)
               .arg(ratio, 0, 'f', 2)
               .arg(ratio <= 1.5 ? u"met"_qs : u"missed"_qs);
    return 0;
}
