// Panning and turning a map with five 1920 × 1440 drone photos over it (one of them masked,
// one brightened), against the same map without them in the same run: frame times
// (median, p95), goal 16 ms. Run under a display (xvfb-run -a).
#include "frame_timing.h"

#include "presentation/drone/garden_drone_layers.h"
#include "presentation/map/map_view.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>

using namespace hortana;
using namespace hortana::presentation;

namespace {

constexpr double latitude0 = 48.0;
constexpr double longitude0 = 11.5;
// Also the number of loaded overlays that main() waits for before it starts timing.
constexpr int photoCount = 5;

// A photo with structure (so the decoder and the mask have work), inside a black border.
void writePhoto(const QString &path, int seed)
{
    QImage image(1920, 1440, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (int i = 0; i < 60; ++i) {
        // The seed turns the hues by 50 degrees from photo to photo, so no two files are alike:
        // ellipse 3 has hue 39 in photo 0 and 139 in photo 2.
        painter.setBrush(QColor::fromHsv((seed * 50 + i * 13) % 360, 160, 200));
        painter.drawEllipse(QRect(80 + (i * 97) % 1700, 80 + (i * 61) % 1200, 160, 120));
    }
    painter.end();
    image.save(path, "JPEG", 85);
}

// The photos list starts empty and is set from main() once the map is in place; the Repeater then
// creates one overlay for each entry, which reads its values from modelData.
const char *scene = R"(
import QtQuick
import Hortana.Map
import Hortana.Drone
MapView {
    id: mapView
    width: 1280; height: 800
    property var photos: []
    Repeater {
        model: mapView.photos
        delegate: OverlayDroneImageLayer {
            required property var modelData
            map: mapView
            reference: modelData.reference
            geodata: modelData.geodata
            scaleX: 1.2e-7
            maskColor: modelData.maskColor
            brightness: modelData.brightness
        }
    }
}
)";

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before Qt handles its first update request. Otherwise Qt idles a few
    // milliseconds before each requested update, and that pause would count as frame time. A value
    // already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QVariantList photos;
    for (int i = 0; i < photoCount; ++i) {
        const QString name = u"drone_%1.jpg"_qs.arg(i);
        writePhoto(dir.filePath(name), i);
        // The photos overlap around the map's centre: latitudes run from 47.9998 to 48.0002, and
        // longitudes alternate between 11.5 and 11.5001.
        const double lat = latitude0 + (i - 2) * 0.0001, lon = longitude0 + (i % 2) * 0.0001;
        // GeoJSON puts the longitude first. Photo 0 gets the mask and photo 1 the brightening, so
        // both kinds of extra work are part of the run.
        photos.append(QVariantMap{{u"reference"_qs, name},
                                  {u"geodata"_qs, u"{\"type\":\"Point\",\"coordinates\":[%1,%2]}"_qs.arg(lon, 0, 'f', 6).arg(lat, 0, 'f', 6)},
                                  {u"maskColor"_qs, i == 0 ? u"black"_qs : QString()},
                                  {u"brightness"_qs, i == 1 ? 0.2 : 0.0}});
    }
    GardenDroneLayers::Backend backend;
    const QString folder = dir.path();
    // The overlays know their photo only by its file name; this turns the name into a path in the
    // temporary folder.
    backend.resolve = [folder](QString reference) -> QCoro::Task<std::optional<QString>> {
        co_return QDir(folder).filePath(reference);
    };
    GardenDroneLayers::install(backend);

    std::map<bool, std::vector<double>> results;
    // Each pass builds its own engine, map and window, so the run without photos doesn't inherit
    // items from the one with them.
    for (bool withPhotos : {true, false}) {
        QQmlApplicationEngine engine;
        // The feature modules live in the resources, as in the app.
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        QQmlComponent component(&engine);
        component.setData(scene, QUrl(u"qrc:/drone_overlay_bench.qml"_qs));
        auto *map = qobject_cast<MapView *>(component.create());
        // A scene that fails to compile or whose root is not a MapView ends up here as null.
        if (!map) {
            QTextStream(stderr) << component.errorString();
            return 1;
        }
        QQuickWindow window;
        window.resize(1280, 800);
        // This sets only the visual parent, not the owner, so the map is deleted by hand at the
        // end of the pass, while its window and engine still exist.
        map->setParentItem(window.contentItem());
        window.show();
        QElapsedTimer wait;
        wait.start();
        // Gives up after 20 seconds and goes on with the map as it is.
        while (!map->isReady() && wait.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        map->moveTo(latitude0, longitude0, 20.0);
        map->setProperty("photos", withPhotos ? photos : QVariantList());
        // Every photo loaded and drawn before timing.
        wait.restart();
        int shown = 0;
        // Polls until all overlays report loaded, counting anew on each turn, or until 30 seconds
        // have passed. The run then goes on regardless, so the printed count tells whether the
        // timing really covers all five. Without photos the loop is skipped.
        while (withPhotos && wait.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            shown = 0;
            for (QQuickItem *child : map->childItems())
                if (child->objectName() == u"droneOverlay" && child->property("droneState").value<QObject *>()->property("loaded").toBool())
                    ++shown;
            if (shown == photoCount)
                break;
        }
        if (withPhotos)
            QTextStream(stdout) << "drone photos loaded before timing: " << shown << " of " << photoCount << "\n";
        // A few more turns of the event loop in both passes, so work left over from loading falls
        // outside the timed frames.
        for (int i = 0; i < 30; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        results[withPhotos] = bench::frameTimes(&window, 300, [map](int frame) {
            // Warm-up frames have negative numbers and are held at the start of the path. The
            // timed ones follow an ellipse around the centre, a full round taking about 126
            // frames, so 300 frames make a little over two.
            const double a = std::max(0, frame) * 0.05;
            map->moveTo(latitude0 + 0.0003 * std::sin(a), longitude0 + 0.0004 * std::cos(a));
            // Turns 1.5 degrees a frame and wraps after 240 frames: frame 299 gives 448.5, so 88.5
            // degrees.
            map->rotateTo(std::fmod(frame * 1.5, 360.0));
        });
        delete map;
    }
    // Takes the resolver out again before the folder it points to is removed at the end of main().
    GardenDroneLayers::install(std::nullopt);
    const auto &full = results[true];
    const auto &empty = results[false];
    QTextStream out(stdout);
    out << "drone_overlay_bench: 1280x800, zoom 20, panning and turning, one run\n";
    // The verdict compares the unrounded p95 of the run with photos, so 16.004 prints as 16.00 and
    // still reads "missed". The run without them is only there for comparison.
    out << QStringLiteral("with %1 drone photos of 1920x1440: median %2 ms, p95 %3 ms (goal 16 ms: %4); "
                          "without them median %5 ms, p95 %6 ms\n")
               .arg(photoCount)
               .arg(bench::percentile(full, 0.5), 0, 'f', 2)
               .arg(bench::percentile(full, 0.95), 0, 'f', 2)
               .arg(bench::percentile(full, 0.95) <= 16.0 ? u"met"_qs : u"missed"_qs)
               .arg(bench::percentile(empty, 0.5), 0, 'f', 2)
               .arg(bench::percentile(empty, 0.95), 0, 'f', 2);
    return 0;
}
