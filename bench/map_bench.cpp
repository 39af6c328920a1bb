// Frame times of the map while panning, zooming and turning over 5,000 plants
// (crown circles, markers and labels), median and 95th percentile; the goal is
// 60 frames per second (16 ms). Run under a display (xvfb-run -a).
#include "presentation/map/map_view.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>

using namespace hortana::presentation;

namespace {

constexpr double latitude0 = 50.0;
constexpr double longitude0 = 10.0;
constexpr int plantCount = 5000;

// `parts`: "crowns", "markers" or both (empty).
void addPlants(MapView *map, const QString &parts)
{
    auto *crowns = new PolygonLayer(map);
    auto *markers = new MarkerLayer(map);
    markers->setUpright(true);
    const int side = int(std::ceil(std::sqrt(double(plantCount))));
    const double k = std::cos(latitude0 * std::numbers::pi / 180.0);
    const double step = 2.5 / 111320.0;
    QList<MapPolygon> polygons;
    QList<MapMarker> list;
    for (int i = 0; i < plantCount; ++i) {
        const double lat = latitude0 + (i / side - side / 2.0) * step;
        const double lon = longitude0 + (i % side - side / 2.0) * step / k;
        MapPolygon crown;
        const double r = (0.6 + (i % 5) * 0.1) / 111320.0;
        for (int s = 0; s < 32; ++s) {
            const double a = 2.0 * std::numbers::pi * s / 32;
            crown.points.append({lat + std::sin(a) * r, lon + std::cos(a) * r / k});
        }
        crown.fillColor = QColor::fromHsv(90 + (i * 7) % 60, 200, 170, 150);
        crown.borderColor = crown.fillColor.darker(160);
        crown.borderWidth = 1.0;
        polygons.append(crown);
        MapMarker marker;
        marker.position = {lat, lon};
        marker.size = QSizeF(8, 8);
        marker.borderColor = QColor(0x1B, 0x5E, 0x20);
        marker.borderWidth = 1.5;
        marker.label = QString::number(i + 1);
        marker.labelPixelSize = 9;
        list.append(marker);
    }
    if (parts.isEmpty() || parts == u"crowns")
        crowns->setPolygons(polygons);
    if (parts.isEmpty() || parts == u"markers")
        markers->setMarkers(list);
}

struct Phase
{
    const char *name;
    int frames;
    std::function<void(MapView *, int)> step;
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(std::ceil(p * double(values.size()))) - 1);
    return values[index];
}

} // namespace

int main(int argc, char **argv)
{
    // The loop below asks for each frame only once the one before is shown, so
    // the platform's wait before a requested frame (5 ms on X11), which in the
    // app passes while the frame before is being rendered, would add to every
    // frame measured. Set QT_QPA_UPDATE_IDLE_TIME=5 to count it.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData("import QtQuick\nimport Hortana.Map\n"
                    "Window { width: 1280; height: 800; visible: true\n"
                    "  MapView { objectName: \"map\"; anchors.fill: parent; latitude: 50; longitude: 10; zoom: 19 }\n}\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    auto *map = window->findChild<MapView *>(QStringLiteral("map"));
    // An argument "crowns" or "markers" draws only that part, to see what costs.
    addPlants(map, app.arguments().value(1));

    const Phase phases[] = {
        {"pan", 300, [](MapView *m, int i) {
             const double angle = i * 0.05;
             m->moveTo(latitude0 + 0.0004 * std::sin(angle), longitude0 + 0.0006 * std::cos(angle));
         }},
        {"zoom", 300, [](MapView *m, int i) {
             m->moveTo(m->latitude(), m->longitude(), 19.5 + 1.0 * std::sin(i * 0.04));
         }},
        {"turn", 200, [](MapView *m, int i) { m->rotateTo(i * 1.5); }},
    };

    QTextStream out(stdout);
    out << "map_bench: " << plantCount << " plants (crowns, markers, labels), 1280x800, graphics API "
        << int(window->rendererInterface()->graphicsApi()) << ", wait before a requested frame "
        << qgetenv("QT_QPA_UPDATE_IDLE_TIME") << " ms\n";
    std::vector<double> all;
    // The sync (geometry handed to the scene graph) is timed on its own: with
    // the polish (about 0 ms, see QSG_RENDER_TIMING=1) it is this code's share
    // of a frame; the rest is rasterising and swapping.
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer syncClock;
    std::atomic<qint64> syncNs{0};
    QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [&] { syncClock.start(); },
                     Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::afterSynchronizing, window,
                     [&] { syncNs = syncClock.nsecsElapsed(); }, Qt::DirectConnection);
    for (const Phase &phase : phases) {
        std::vector<double> times;
        std::vector<double> prepare;
        int frame = -10; // warm-up frames first
        QEventLoop loop;
        const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (frame >= 0) {
                times.push_back(clock.nsecsElapsed() / 1e6);
                prepare.push_back(syncNs / 1e6);
            }
            if (++frame >= phase.frames) {
                loop.quit();
                return;
            }
            clock.restart();
            phase.step(map, std::max(0, frame));
            window->update();
        });
        clock.restart();
        window->update();
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(connection);
        if (times.empty())
            continue;
        all.insert(all.end(), times.begin(), times.end());
        out << QStringLiteral("%1: %2 frames, median %3 ms, p95 %4 ms; sync median %5 ms, p95 %6 ms\n")
                   .arg(QLatin1String(phase.name), 5)
                   .arg(times.size())
                   .arg(percentile(times, 0.5), 0, 'f', 2)
                   .arg(percentile(times, 0.95), 0, 'f', 2)
                   .arg(percentile(prepare, 0.5), 0, 'f', 2)
                   .arg(percentile(prepare, 0.95), 0, 'f', 2);
        out.flush();
    }
    if (all.empty())
        return 1;
    const double p95 = percentile(all, 0.95);
    out << QStringLiteral("all: median %1 ms, p95 %2 ms (goal 16 ms: %3)\n")
               .arg(percentile(all, 0.5), 0, 'f', 2)
               .arg(p95, 0, 'f', 2)
               .arg(p95 <= 16.0 ? QStringLiteral("met") : QStringLiteral("missed"));
    return 0;
}
