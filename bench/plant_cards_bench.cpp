// Frame times while a grid of 30 plant cards scrolls, for each fixed-layout card design,
// beside a grid of 30 plain picture tiles in the same run, median and 95th percentile; the
// goal is 60 frames per second (16 ms). Run under a display (xvfb-run -a).
#include "card_plants.h"
#include "frame_timing.h"
#include "app/startup/script_collections.h"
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

constexpr int plantCount = 30;
constexpr int frames = 300;

QVariantList results()
{
    QVariantList plants;
    for (int i = 0; i < plantCount; ++i) {
        domain::PlantArgs a = bench::cardPlantArgs(i);
        a.sunlover = 1 + i % 3;
        a.pollination = i % 2 ? u"BW"_qs : u"I"_qs;
        a.soiltype = u"LMST"_qs.left(1 + i % 4);
        a.blossom_months = u"2,3"_qs;
        a.harvestmonth_fruit = u"6,7"_qs;
        a.overall_rating_zd = domain::Number(1 + i % 9);
        a.edibility_rating_zd = domain::Number(1 + i % 7);
        a.edible_text = u"Fruit raw or cooked."_qs;
        a.age_max = 20 + i;
        // A few habitats each, for the cap front's overlays and the mandala's biome stack.
        a.forest = i % 2 == 0;
        a.coast = i % 3 == 0;
        a.wetland = i % 4 == 1;
        a.edge = i % 5 == 2;
        plants << presentation::plantToVariant(bench::cardPlant(i, a));
    }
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
        double aspect;
    } kinds[] = {
        {"plain picture tiles", "Image { width: 280; height: 280 / 0.6; source: \"qrc:/assets/images/Tree.png\" }", 0.6},
        {"data sheets", "PlantDetailsHortanaCard { width: 280; height: 280 / 0.6; plant: grid.plants[index] }", 0.6},
        {"trading cards", "PlantDetailsHortaplayTCGCard { width: 280; height: 392; plant: grid.plants[index] }", 5.0 / 7},
        {"editable cards", "PlantDetailsHPCard { width: 280; height: 392; plant: grid.plants[index] }", 5.0 / 7},
        {"circle cards", "PlantDetailsCircle { width: 280; height: 280; plant: grid.plants[index] }", 1.0},
        {"mandala cards", "PlantDetailsMandala { width: 280; height: 280 / 0.6; plant: grid.plants[index] }", 0.6},
        {"cap fronts", "PlantDetailsCapFront { width: 280; height: 280; plant: grid.plants[index] }", 1.0},
    };
    out << "plant_cards_bench: " << plantCount << " cards in three columns, 900x800, " << frames
        << " frames scrolled each\n";
    for (const auto &kind : kinds) {
        QQmlApplicationEngine engine;
        // Collected as seldom as the app's engine.
        app::spaceScriptCollections(engine);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.setInitialProperties({{u"plants"_qs, plants}});
        const QByteArray cell = QByteArray::number(280 / kind.aspect + 20, 'f', 0);
        engine.loadData(QByteArray("import QtQuick\nimport Hortana.PlantDesigns\n"
                                   "Window { id: grid; width: 900; height: 800; visible: true; property var plants: []\n"
                                   "  GridView { objectName: \"list\"; anchors.fill: parent; model: grid.plants.length\n"
                                   "    cellWidth: 300; cellHeight: ") + cell + "\n    delegate: " + kind.delegate + "\n  }\n}\n");
        if (engine.rootObjects().isEmpty())
            return 1;
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        auto *view = window->findChild<QQuickItem *>(u"list"_qs);
        const std::vector<double> times = bench::frameTimes(window, frames, [&](int frame) {
            // 40 points a frame, down the grid and back up.
            const double range = view->property("contentHeight").toDouble() - view->height();
            const double step = std::fmod(40.0 * frame, 2 * range);
            view->setProperty("contentY", step < range ? step : 2 * range - step);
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
