// Frame times while scrolling 1,000 search results as small cards and as list rows, beside
// plain text rows in the same run, median and 95th percentile; the goal is 60 frames per
// second (16 ms). Run under a display (xvfb-run -a).
#include "card_plants.h"
#include "frame_timing.h"
#include "domain/plant/plant.h"
#include "presentation/shared/plant_variant.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace hortana;

namespace {

constexpr int plantCount = 1000;
constexpr int frames = 300;

QVariantList results()
{
    QVariantList plants;
    for (int i = 0; i < plantCount; ++i)
        plants << presentation::plantToVariant(bench::cardPlant(i, bench::cardPlantArgs(i)));
    return plants;
}

} // namespace

int main(int argc, char **argv)
{
    // Each frame is asked for once the one before is shown (see map_bench).
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const QVariantList plants = results();
    const struct
    {
        const char *name;
        const char *delegate;
    } kinds[] = {
        {"plain text rows", "Text { width: ListView.view.width; height: 60; text: list.plants[index].name_common }"},
        {"small cards", "PlantCardSmall { width: ListView.view.width; plants: list.plants; index: model.index }"},
        {"list rows", "PlantListCard { width: ListView.view.width; plants: list.plants; index: model.index }"},
    };
    out << "result_cards_bench: " << plantCount << " plants, 430x800, " << frames << " frames scrolled each\n";
    for (const auto &kind : kinds) {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.setInitialProperties({{u"plants"_qs, plants}});
        engine.loadData(QByteArray("import QtQuick\nimport Hortana.PlantDetails\n"
                                   "Window { id: list; width: 430; height: 800; visible: true; property var plants: []\n"
                                   "  ListView { objectName: \"list\"; anchors.fill: parent; model: list.plants.length\n"
                                   "    delegate: ") + kind.delegate + "\n  }\n}\n");
        if (engine.rootObjects().isEmpty())
            return 1;
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        auto *view = window->findChild<QQuickItem *>(u"list"_qs);
        const std::vector<double> times = bench::frameTimes(window, frames, [&](int) {
            // 40 points a frame: a brisk fling.
            view->setProperty("contentY", view->property("contentY").toDouble() + 40);
        });
        if (times.empty())
            return 1;
        out << QStringLiteral("%1: median %2 ms, p95 %3 ms\n")
                   .arg(QLatin1String(kind.name), 16)
                   .arg(bench::percentile(times, 0.5), 0, 'f', 2)
                   .arg(bench::percentile(times, 0.95), 0, 'f', 2);
        out.flush();
    }
    return 0;
}
