// Panning the garden map over 300 saved drawn layers (areas and lines of 40 points each,
// one of them being edited with its handles), against the same map without layers in the
// same run: frame times (median, p95), goal 16 ms. Run under a display (xvfb-run -a).
#include "frame_timing.h"
#include "garden_map_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace hortana;
using namespace hortana::presentation;
using namespace hortana::bench;

namespace {

constexpr int layerCount = 300;
constexpr int pointsPerLayer = 40;

// Rings and wavy lines of 40 points, about 6 m across, on a grid around (50, 10).
QList<domain::GardenLayer> drawnLayers()
{
    QList<domain::GardenLayer> layers;
    const int side = int(std::ceil(std::sqrt(double(layerCount))));
    const double k = std::cos(latitude0 * std::numbers::pi / 180.0);
    const double step = 8.0 / 111320.0;
    for (int i = 0; i < layerCount; ++i) {
        const bool area = i % 2 == 0;
        const double lat = latitude0 + (i / side - side / 2.0) * step;
        const double lon = longitude0 + (i % side - side / 2.0) * step / k;
        domain::Json positions = domain::Json::array();
        for (int p = 0; p < pointsPerLayer; ++p) {
            const double a = 2.0 * std::numbers::pi * p / pointsPerLayer;
            const double r = 3.0 / 111320.0;
            const double dy = area ? r * std::sin(a) : r * 0.3 * std::sin(3 * a);
            const double dx = area ? r * std::cos(a) : r * (double(p) / pointsPerLayer * 2.0 - 1.0);
            positions.push_back(domain::Json::array({lon + dx / k, lat + dy}));
        }
        const domain::Json geometry = area ? domain::Json{{"type", "Polygon"}, {"coordinates", domain::Json::array({positions})}}
                                           : domain::Json{{"type", "LineString"}, {"coordinates", positions}};
        domain::GardenLayer::Fields f;
        f.id = i + 1;
        f.gardenId = 1;
        f.type = area ? u"zones"_qs : u"swales"_qs;
        f.title = u"Layer %1"_qs.arg(i);
        f.geodata = QString::fromStdString(geometry.dump());
        f.color = area ? u"#D4AD00"_qs : u"#009688"_qs;
        f.opacity = 0.8;
        f.width = 2.0;
        layers.append(domain::GardenLayer(f));
    }
    return layers;
}

std::vector<double> panFrames(QQuickWindow *window, MapView *map, int frames)
{
    return bench::frameTimes(window, frames, [map](int frame) {
        const double a = std::max(0, frame) * 0.05;
        map->moveTo(latitude0 + 0.0004 * std::sin(a), longitude0 + 0.0006 * std::cos(a));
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
    const QList<domain::GardenLayer> layers = drawnLayers();

    std::map<bool, std::vector<double>> results;
    for (bool withLayers : {true, false}) {
        GardenPlantsMapState::Backend backend = benchBackend(store, scheduler, future);
        backend.loadLayers = [withLayers, layers](qint64) -> QCoro::Task<QList<domain::GardenLayer>> {
            co_return withLayers ? layers : QList<domain::GardenLayer>{};
        };
        GardenPlantsMapState::install(backend);
        QQmlApplicationEngine engine;
        const std::optional<BenchMap> bench = openBenchMap(engine);
        if (!bench)
            return 1;
        domain::Garden::Fields g;
        g.id = 1;
        g.name = u"Bench"_qs;
        bench->state->setGarden(domain::Garden(g));
        QElapsedTimer wait;
        wait.start();
        while (withLayers && bench->state->layerCount() != layerCount && wait.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (withLayers && bench->state->layerCount() != layerCount)
            return 2;
        bench->map->moveTo(latitude0, longitude0, 19.0);
        if (withLayers) {
            // The middle layer in edit: faded in the saved layers, with its handles on top.
            const domain::GardenLayer edited = layers.at(layerCount / 2);
            QList<domain::GeoPoint> points;
            for (const QPointF &p : edited.points())
                points.append({p.y(), p.x()});
            bench->state->drawController().startEditingLayer(edited, points, domain::DrawModeType::zones);
        }
        QCoreApplication::processEvents();
        results[withLayers] = panFrames(bench->window, bench->map, 300);
        bench->state->dispose();
    }
    GardenPlantsMapState::install(std::nullopt);
    const auto &full = results[true];
    const auto &empty = results[false];
    QTextStream out(stdout);
    out << "drawn_layers_bench: 1280x800, zoom 19, one run\n";
    out << QStringLiteral("pan over %1 drawn layers of %2 points, one in edit: median %3 ms, p95 %4 ms (goal 16 ms: %5); "
                          "without layers median %6 ms, p95 %7 ms\n")
               .arg(layerCount)
               .arg(pointsPerLayer)
               .arg(percentile(full, 0.5), 0, 'f', 2)
               .arg(percentile(full, 0.95), 0, 'f', 2)
               .arg(percentile(full, 0.95) <= 16.0 ? u"met"_qs : u"missed"_qs)
               .arg(percentile(empty, 0.5), 0, 'f', 2)
               .arg(percentile(empty, 0.95), 0, 'f', 2);
    return 0;
}
