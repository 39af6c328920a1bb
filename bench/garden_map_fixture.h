// What the garden map's benches share: the 5,000-plant garden (a grid of plants 2.5 m
// apart around (50, 10), five growth forms, seven names, all ten layers), the map's
// backend without tile hosts, its 1280 × 800 window, a percentile, and drawn layers.
#pragma once

#include "frame_timing.h"

#include "app/navigation/scheduler.h"
#include "domain/garden/garden.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/map/map_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace hortana::bench {

// Supplies the garden map benches with made-up scenes and drives the map through them. A garden or
// a set of drawn layers is laid out in metres around one centre and turned into degrees; a backend
// is installed, a window is opened on it, and the camera then circles while frame times are taken.
// The backend has to be in place before the window opens, and the objects it refers to must
// outlive the map. The layer comparison does this twice in one process, so both figures come from
// the same run.
inline constexpr double latitude0 = 50.0;
inline constexpr double longitude0 = 10.0;
inline constexpr int plantCount = 5000;

// Depends on nothing but `count`, so two calls give equal but separately built records. A count of
// 0 gives a garden without plants: the loop, and with it the division by `side`, is not entered.
inline hortana::domain::Garden fixture(int count)
{
    const char *growtypes[] = {"B", "S", "K", "PP", "PA"};
    const char *names[] = {"Apfel", "Haselnuss", "Brombeere", "Beinwell", "Thymian", "Walnuss", "Johannisbeere"};
    // The smallest square grid that holds the plants: 5,000 has a root of about 70.7, so 71
    // columns.
    const int side = int(std::ceil(std::sqrt(double(count))));
    // A degree of longitude is shorter than one of latitude by the cosine of the latitude, about
    // 0.643 here. Dividing the longitude step by it keeps the spacing equal both ways on the
    // ground.
    const double k = std::cos(latitude0 * std::numbers::pi / 180.0);
    // Metres to degrees of latitude, at about 111,320 m a degree.
    const double step = 2.5 / 111320.0;
    QList<hortana::domain::GardenPlant> plants;
    for (int i = 0; i < count; ++i) {
        hortana::domain::PlantArgs args;
        // Five growth forms and seven names share no factor, so the pairs repeat only after 35
        // plants.
        args.growtype = QString::fromLatin1(growtypes[i % 5]);
        args.category = u"B1"_qs;
        args.shadowtolerance = 1 + i % 4;
        args.evergreen = i % 3 == 0;
        const hortana::domain::Plant catalogue(1 + i % 7, QString::fromLatin1(names[i % 7]), u"Planta nomen"_qs, args);
        hortana::domain::GardenPlant::Fields f;
        f.id = i + 1;
        f.gardenId = 1;
        f.plant = catalogue;
        f.diameter = 0.8 + (i % 5) * 0.3;
        f.layer = hortana::domain::PlantLayer(i % 10);
        // Integer division gives the row and the remainder the column. With 71 columns, plant 0
        // lies 35.5 steps, about 89 m, south and west of the centre.
        const double lat = latitude0 + (i / side - side / 2.0) * step;
        const double lon = longitude0 + (i % side - side / 2.0) * step / k;
        f.geoData = hortana::domain::GeoPoint::pointObject(lat, lon);
        plants.append(hortana::domain::GardenPlant(f));
    }
    hortana::domain::Garden::Fields g;
    g.id = 1;
    g.name = u"Bench"_qs;
    g.gardenPlants = std::move(plants);
    return hortana::domain::Garden(g);
}

// Preferences, scheduler and future mode of the bench; tiles from nowhere, so every map
// draws the same grey ground.
inline hortana::presentation::GardenPlantsMapState::Backend benchBackend(hortana::infrastructure::KeyValueStore &store,
                                                                         hortana::app::Scheduler &scheduler,
                                                                         hortana::presentation::FutureModeProvider &future)
{
    hortana::presentation::GardenPlantsMapState::Backend backend;
    // The store, scheduler and future mode are captured by reference: the caller owns them and
    // must keep them alive as long as the backend is used.
    backend.store = [&store] { return &store; };
    backend.scheduler = [&scheduler]() -> hortana::app::Scheduler & { return scheduler; };
    backend.mapKeys = [] { return std::optional<hortana::domain::MapKeys>(hortana::domain::MapKeys{}); };
    backend.hosts.openStreetMapTiles = u"http://127.0.0.1:9"_qs;
    backend.hosts.mapbox = u"http://127.0.0.1:9"_qs;
    // A fixed year, so the scene does not change with the date of the run.
    backend.currentYear = [] { return 2026; };
    backend.futureMode = [&future] { return &future; };
    return backend;
}

// Pointers into the loaded QML scene, not owned here. They are valid while the engine that made
// the window lives.
struct BenchMap
{
    QQuickWindow *window = nullptr;
    hortana::presentation::GardenPlantsMapState *state = nullptr;
    hortana::presentation::MapView *map = nullptr;
};

// The garden map in a 1280 × 800 window of `engine`, laid out once; none when it cannot be made.
inline std::optional<BenchMap> openBenchMap(QQmlApplicationEngine &engine)
{
    engine.addImportPath(u"qrc:/qt/qml"_qs);
    engine.loadData("import QtQuick\nimport Hortana.GardenMap\n"
                    "Window { width: 1280; height: 800; visible: true\n"
                    "  GardenPlantsMap { objectName: \"gardenMap\"; anchors.fill: parent }\n}\n");
    // A failed load leaves no root object.
    if (engine.rootObjects().isEmpty())
        return std::nullopt;
    BenchMap bench;
    bench.window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QObject *root = bench.window->findChild<QObject *>(u"gardenMap"_qs);
    bench.state = root->property("mapState").value<hortana::presentation::GardenPlantsMapState *>();
    bench.map = root->property("mapView").value<hortana::presentation::MapView *>();
    QElapsedTimer wait;
    wait.start();
    // The map gets ready through events, so they are pumped here, up to 50 ms at a time, for at
    // most 10 s.
    while (!bench.map->isReady() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return bench;
}

// Rings (even indices, zones) and wavy lines (swales) of `pointsPerLayer` points, about
// 6 m across, on a grid around (50, 10), with ids from 1.
inline QList<hortana::domain::GardenLayer> benchDrawnLayers(int layerCount, int pointsPerLayer)
{
    QList<hortana::domain::GardenLayer> layers;
    const int side = int(std::ceil(std::sqrt(double(layerCount))));
    const double k = std::cos(latitude0 * std::numbers::pi / 180.0);
    // Shapes 6 m across on an 8 m grid leave 2 m between neighbours.
    const double step = 8.0 / 111320.0;
    for (int i = 0; i < layerCount; ++i) {
        const bool area = i % 2 == 0;
        const double lat = latitude0 + (i / side - side / 2.0) * step;
        const double lon = longitude0 + (i % side - side / 2.0) * step / k;
        hortana::domain::Json positions = hortana::domain::Json::array();
        for (int p = 0; p < pointsPerLayer; ++p) {
            const double a = 2.0 * std::numbers::pi * p / pointsPerLayer;
            const double r = 3.0 / 111320.0;
            // A ring runs once round its circle: of 40 points, point 10 lies 3 m north of the
            // centre. A line runs from 3 m west towards 3 m east in three waves of 0.9 m height;
            // its point 20 is in the middle.
            const double dy = area ? r * std::sin(a) : r * 0.3 * std::sin(3 * a);
            const double dx = area ? r * std::cos(a) : r * (double(p) / pointsPerLayer * 2.0 - 1.0);
            // GeoJSON puts longitude before latitude.
            positions.push_back(hortana::domain::Json::array({lon + dx / k, lat + dy}));
        }
        using hortana::domain::Json;
        // A polygon's coordinates are a list of rings, so its one ring is nested a level deeper
        // than a line's points.
        const Json geometry = area ? Json{{"type", "Polygon"}, {"coordinates", Json::array({positions})}}
                                   : Json{{"type", "LineString"}, {"coordinates", positions}};
        hortana::domain::GardenLayer::Fields f;
        f.id = i + 1;
        f.gardenId = 1;
        f.type = area ? u"zones"_qs : u"swales"_qs;
        f.title = u"Layer %1"_qs.arg(i);
        f.geodata = QString::fromStdString(geometry.dump());
        f.color = area ? u"#D4AD00"_qs : u"#009688"_qs;
        f.opacity = 0.8;
        f.width = 2.0;
        layers.append(hortana::domain::GardenLayer(f));
    }
    return layers;
}

// Frame times while the camera circles about 45 × 45 m around (50, 10), one step a frame.
inline std::vector<double> circlingPanFrames(QQuickWindow *window, hortana::presentation::MapView *map, int frames)
{
    return frameTimes(window, frames, [map](int frame) {
        // A step of 0.05 rad closes the circle in about 126 frames, so 300 frames go round roughly
        // 2.4 times. Negative frame numbers hold the camera at the start.
        const double a = std::max(0, frame) * 0.05;
        map->moveTo(latitude0 + 0.0004 * std::sin(a), longitude0 + 0.0006 * std::cos(a));
    });
}

// Frame times of panning a map that loads `layers` (first) and of one that loads none, in
// the same run; `prepare` runs on the map with layers before it pans. None when a map
// does not open or its layers do not arrive.
struct LayerPanTimes
{
    std::vector<double> withLayers;
    std::vector<double> empty;
};
inline std::optional<LayerPanTimes> panWithAndWithoutLayers(
    const QList<hortana::domain::GardenLayer> &layers, int frames,
    const std::function<void(hortana::presentation::GardenPlantsMapState &)> &prepare = {})
{
    QTemporaryDir dir;
    // Preferences go to a temporary folder, so the bench does not touch the user's own.
    hortana::infrastructure::KeyValueStore store(dir.filePath(u"prefs.json"_qs));
    hortana::app::QtScheduler scheduler;
    hortana::presentation::FutureModeProvider future;
    LayerPanTimes times;
    for (bool withLayers : {true, false}) {
        hortana::presentation::GardenPlantsMapState::Backend backend = benchBackend(store, scheduler, future);
        // The layers are captured by value, and the body returns without suspending, so the
        // captures are read while the lambda still exists.
        backend.loadLayers = [withLayers, layers](qint64) -> QCoro::Task<QList<hortana::domain::GardenLayer>> {
            co_return withLayers ? layers : QList<hortana::domain::GardenLayer>{};
        };
        hortana::presentation::GardenPlantsMapState::install(backend);
        // A new engine for each round: the first window is gone before the second map is opened.
        QQmlApplicationEngine engine;
        const std::optional<BenchMap> bench = openBenchMap(engine);
        if (!bench)
            return std::nullopt;
        hortana::domain::Garden::Fields g;
        g.id = 1;
        g.name = u"Bench"_qs;
        bench->state->setGarden(hortana::domain::Garden(g));
        const qsizetype expected = withLayers ? layers.size() : 0;
        QElapsedTimer wait;
        wait.start();
        // Layers arrive asynchronously after the garden is set, so events are pumped until the
        // expected number is there. A round that is still short after 20 s yields no figures
        // rather than timing a partly filled map.
        while (bench->state->layerCount() != expected && wait.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (bench->state->layerCount() != expected)
            return std::nullopt;
        bench->map->moveTo(latitude0, longitude0, 19.0);
        // An empty function counts as false, so callers may leave `prepare` out.
        if (withLayers && prepare)
            prepare(*bench->state);
        // Lets work queued by the move and by `prepare` run before the first frame is timed.
        QCoreApplication::processEvents();
        (withLayers ? times.withLayers : times.empty) = circlingPanFrames(bench->window, bench->map, frames);
        bench->state->dispose();
    }
    // The installed backend refers to the store, scheduler and future mode above, which end with
    // this function.
    hortana::presentation::GardenPlantsMapState::install(std::nullopt);
    return times;
}

} // namespace hortana::bench
