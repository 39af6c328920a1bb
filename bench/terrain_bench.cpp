// The terrain overlays' computations over 36 elevation tiles of the map-services
// stand-in: decoding the 36 PNGs alone, the contour lines and the wetness picture
// (each method), as medians and maxima of repeated runs; then both overlays on a
// map whose view needs 36 tiles, fetched from the stand-in (on a thread of its
// own), with the longest time the UI thread went without serving a 1 ms timer.
// Goals: each computation under 200 ms, the UI thread never blocked over 16 ms.
// Run under a display (xvfb-run -a).
#include "app/navigation/scheduler.h"
#include "domain/map/web_mercator.h"
#include "presentation/map/image_overlay_layer.h"
#include "presentation/map/map_view.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polyline_layer.h"
#include "presentation/terrain/map_contour_overlay.h"
#include "presentation/terrain/map_wetness_overlay.h"
#include "services/map/terrain/contour_lines.h"
#include "services/map/terrain/terrain_heights.h"
#include "services/map/terrain/wetness_map.h"
#include "services/map/terrain_tile_cache.h"
#include "support/map_services_stand_in.h"

#include "frame_timing.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace hortana;
using Stand = hortana::test::MapServicesStandIn;

namespace {

constexpr int runs = 15;
// Tiles 17150 … 17154 × 11130 … 11134 at zoom 15 and their extra column and row: 36 tiles
// around the demo garden.
constexpr int tileZoom = 15;
constexpr int x0 = 17150;
constexpr int y0 = 11130;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

domain::LatLngBounds fiveByFive()
{
    const auto corner = [](double x, double y) { return domain::WebMercator::unproject({x * 256, y * 256}, tileZoom); };
    const domain::LatLng nw = corner(x0 + 0.1, y0 + 0.1), se = corner(x0 + 4.9, y0 + 4.9);
    return {nw.latitude, se.latitude, se.longitude, nw.longitude};
}

QList<services::TerrainTile> standInTiles(const domain::LatLngBounds &bounds)
{
    const services::TerrainTileCover cover = services::terrainTileCover(tileZoom, bounds);
    QList<services::TerrainTile> tiles;
    for (const services::TerrainTileAddress &t : cover.requestable()) {
        tiles.append({t.x, t.y, Stand::png(Stand::terrainTile(tileZoom, t.x, t.y, Stand::TerrainGround{}))});
    }
    return tiles;
}

void timeRuns(const char *name, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        run();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    out() << qSetFieldWidth(34) << Qt::left << name << qSetFieldWidth(0) << " median "
          << QString::number(bench::percentile(times, 0.5), 'f', 1) << " ms, max "
          << QString::number(*std::max_element(times.begin(), times.end()), 'f', 1) << " ms\n";
    out().flush();
}

// Both overlays on a fresh cache, once: the longest gap of the UI thread's 1 ms timer
// from the first request to the last drawing.
void overlaysOnTheUiThread(const QString &host)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData("import QtQuick\nimport Hortana.Map\n"
                    "Window { width: 1200; height: 1200; visible: true\n"
                    "  MapView { objectName: \"map\"; anchors.fill: parent }\n}\n");
    if (engine.rootObjects().isEmpty())
        return;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    auto *map = window->findChild<presentation::MapView *>(QStringLiteral("map"));
    QElapsedTimer wait;
    wait.start();
    while (!map->isReady() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const domain::LatLng middle = fiveByFive().center();
    map->moveTo(middle.latitude, middle.longitude, 15.0);
    const auto camera = map->camera();
    const auto cover = services::terrainTileCover(camera->zoom, camera->visibleBounds);
    // The garden map has drawn its boundary, pins and tiles long before a terrain overlay is
    // switched on: one line, one pin and one picture drawn first keep the software renderer's
    // one-time shader compiling out of the overlays' measurement.
    {
        presentation::PolylineLayer line(map);
        presentation::MarkerLayer pin(map);
        presentation::ImageOverlayLayer image(map);
        const domain::LatLngBounds view = camera->visibleBounds;
        const domain::LatLng west{middle.latitude, view.west + (middle.longitude - view.west) / 2};
        presentation::MapPolyline boundary;
        boundary.points = {west, middle};
        boundary.width = 2.5;
        line.setPolylines({boundary});
        presentation::MapMarker marker;
        marker.position = middle;
        marker.size = QSizeF(48, 18);
        pin.setMarkers({marker});
        QImage picture(16, 16, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(40, 120, 60, 128));
        image.setImage(picture);
        image.setTopLeft(QVariantMap{{QStringLiteral("latitude"), middle.latitude}, {QStringLiteral("longitude"), west.longitude}});
        image.setTopRight(QVariantMap{{QStringLiteral("latitude"), middle.latitude}, {QStringLiteral("longitude"), middle.longitude}});
        image.setBottomLeft(QVariantMap{{QStringLiteral("latitude"), view.south}, {QStringLiteral("longitude"), west.longitude}});
        bench::frameTimes(window, 3, [](int) {}, 2);
    }
    auto *lines = new presentation::PolylineLayer(map);
    auto *labels = new presentation::MarkerLayer(map);
    auto *picture = new presentation::ImageOverlayLayer(map);

    QTemporaryDir cacheDir;
    services::TerrainTileCache cache(host, cacheDir.path());
    app::QtScheduler scheduler;
    presentation::TerrainOverlay::Backend backend;
    backend.accessToken = [] { return QStringLiteral("bench-token"); };
    backend.scheduler = [&scheduler]() -> app::Scheduler & { return scheduler; };
    backend.tiles = [&cache]() -> services::TerrainTileCache & { return cache; };
    presentation::TerrainOverlay::install(backend);

    qint64 longest = 0;
    QElapsedTimer gap;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, gap.nsecsElapsed());
        gap.restart();
    });
    QElapsedTimer total;
    total.start();
    gap.start();
    ticker.start();
    presentation::MapContourOverlay contour;
    contour.setLineLayer(lines);
    contour.setLabelLayer(labels);
    contour.setMap(map);
    presentation::MapWetnessOverlay wetness;
    wetness.setMethod(presentation::MapWetnessOverlay::Combined);
    wetness.setImageLayer(picture);
    wetness.setMap(map);
    while ((contour.generation() == 0 || contour.computing() || wetness.generation() == 0 || wetness.computing() ||
            !wetness.hasPicture()) &&
           total.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 done = total.elapsed();
    // A few frames with the result drawn.
    bench::frameTimes(window, 5, [](int) {}, 2);
    ticker.stop();
    presentation::TerrainOverlay::install(std::nullopt);
    out() << "both overlays over " << cover.count << " tiles (downloads included): " << done << " ms, "
          << lines->count() << " line pieces, " << labels->count() << " labels; the UI thread's longest gap "
          << QString::number(double(longest) / 1e6, 'f', 1) << " ms\n";
    out().flush();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The stand-in makes its tiles on a thread of its own, so the UI thread runs only the app's work.
    QThread serving;
    serving.start();
    QObject onServing;
    onServing.moveToThread(&serving);
    Stand *stand = nullptr;
    bool listening = false;
    QString host;
    QMetaObject::invokeMethod(
        &onServing,
        [&] {
            stand = new Stand;
            listening = stand->start();
            host = stand->hosts().mapbox;
        },
        Qt::BlockingQueuedConnection);
    if (!listening)
        return 1;

    const domain::LatLngBounds bounds = fiveByFive();
    const QList<services::TerrainTile> tiles = standInTiles(bounds);
    out() << "36 stand-in tiles at zoom 15 (" << tiles.size() << " requested), " << runs << " runs each\n";
    timeRuns("decode the 36 PNGs alone", [&] { (void)services::TerrainHeights(tileZoom, tiles); });
    timeRuns("contour lines (7 levels, 64 x 64)", [&] {
        services::ContourInput input;
        input.bounds = bounds;
        input.tileZoom = tileZoom;
        input.tiles = tiles;
        (void)services::computeContours(input);
    });
    timeRuns("contour lines (every 10 m)", [&] {
        services::ContourInput input;
        input.bounds = bounds;
        input.tileZoom = tileZoom;
        input.mode = services::ContourLevelMode::fixedInterval;
        input.interval = 10;
        input.tiles = tiles;
        (void)services::computeContours(input);
    });
    for (const auto &[name, method] : {std::pair{"wetness, curvature (96 x 96)", services::WetnessMethod::curvature},
                                       std::pair{"wetness, twi", services::WetnessMethod::twi},
                                       std::pair{"wetness, combined", services::WetnessMethod::combined}}) {
        timeRuns(name, [&] {
            services::WetnessInput input;
            input.bounds = bounds;
            input.tileZoom = tileZoom;
            input.method = method;
            input.tiles = tiles;
            (void)services::computeWetnessPng(input);
        });
    }
    // The app has drawn text long before a map overlay shows: one text drawn first keeps the
    // font database's one-time loading out of the overlays' measurement.
    {
        QImage scratch(64, 32, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        QFont font(QStringLiteral("Roboto"));
        font.setPixelSize(9);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, 64, 32), Qt::AlignCenter, QStringLiteral("120 m"));
    }
    overlaysOnTheUiThread(host);

    QMetaObject::invokeMethod(&onServing, [stand] { delete stand; }, Qt::BlockingQueuedConnection);
    serving.quit();
    serving.wait();
    return 0;
}
