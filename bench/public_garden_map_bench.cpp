// One rebuild of a public garden map's plant layers (crowns, hedge lines and the four
// marker sets) for 200 and for 2,000 plants at zoom 20, both in the same run: median and
// 95th percentile, goal under 16 ms for 2,000 plants, so a zoom step keeps its frame.
// Run under a display (xvfb-run -a) or QT_QPA_PLATFORM=offscreen.
#include "frame_timing.h"
#include "garden_map_fixture.h"

#include "presentation/community/community_garden_popup_model.h"
#include "presentation/community/public_garden_map_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>

using namespace hortana;
using namespace hortana::presentation;
using namespace hortana::bench;

namespace {

constexpr int rebuilds = 60;

// The rebuild times in ms of the public garden map of `count` plants; none when the page
// cannot be made.
std::optional<std::vector<double>> rebuildTimes(int count)
{
    PublicGardenMapModel::Backend backend;
    backend.mapKeys = [] { return std::optional<domain::MapKeys>(domain::MapKeys{}); };
    backend.hosts.mapbox = u"http://127.0.0.1:9"_qs;
    backend.currentYear = [] { return 2026; };
    PublicGardenMapModel::install(backend);

    QQmlApplicationEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_qs);
    engine.loadData("import QtQuick\nimport Hortana.Community\n"
                    "Window { width: 1280; height: 800; visible: true\n"
                    "  PublicGardenMapPage { objectName: \"mapPage\"; anchors.fill: parent }\n}\n");
    PublicGardenMapModel::install(std::nullopt);
    if (engine.rootObjects().isEmpty())
        return std::nullopt;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QObject *page = window->findChild<QObject *>(u"mapPage"_qs);
    page->setProperty("garden", QVariant::fromValue(fixture(count)));
    auto *model = page->property("model").value<PublicGardenMapModel *>();
    QElapsedTimer wait;
    wait.start();
    while (!model->mapReady() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!model->mapReady())
        return std::nullopt;
    model->map()->moveTo(latitude0, longitude0, 20.0);
    QCoreApplication::processEvents();

    std::vector<double> times;
    QElapsedTimer clock;
    for (int i = 0; i < rebuilds; ++i) {
        clock.restart();
        if (!model->rebuildPlantLayers())
            return std::nullopt;
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<std::vector<double>> small = rebuildTimes(200);
    const std::optional<std::vector<double>> large = rebuildTimes(2000);
    if (!small || !large)
        return 1;
    QTextStream out(stdout);
    out << "public_garden_map_bench: 1280x800, zoom 20, common-name labels, " << rebuilds << " rebuilds each\n";
    for (const auto &[count, times] : {std::pair{200, *small}, std::pair{2000, *large}}) {
        out << QStringLiteral("%1 plants: one plant-layer rebuild median %2 ms, p95 %3 ms\n")
                   .arg(count)
                   .arg(percentile(times, 0.5), 0, 'f', 2)
                   .arg(percentile(times, 0.95), 0, 'f', 2);
    }
    const double p95 = percentile(*large, 0.95);
    out << QStringLiteral("goal under 16 ms for 2000 plants (p95 %1 ms): %2\n")
               .arg(p95, 0, 'f', 2)
               .arg(p95 < 16.0 ? u"met"_qs : u"missed"_qs);
    return 0;
}
