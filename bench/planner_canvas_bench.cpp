// The canvas planner's zoom with 1,000 placed elements (plant types and garden plants) and
// 200 strokes of 50 points, against the empty canvas in the same run: the time of each
// frame that follows a zoom step (median, p95; goal under 16 ms a step), and the elements
// and the strokes each alone, with the processor time each step costs.
// Run under a display (xvfb-run -a).
#include "frame_timing.h"

#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"
#include "presentation/planner/garden_canvas_fix.h"
#include "services/planning/plant_type.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>

#include <cmath>
#include <ctime>

using namespace hortana;
using namespace hortana::presentation;
using namespace hortana::bench;

namespace {

void fill(CanvasPlan &plan, bool elements, bool strokes)
{
    const QList<const services::PlantType *> &types = services::defaultPlantTypes();
    const char *categories[] = {"A1", "B2", "C", "D1", "E", "K"};
    for (int i = 0; i < (elements ? 1000 : 0); ++i) {
        const QPointF at(40 + (i % 40) * 70, 40 + (i / 40) * 110);
        if (i % 2 == 0) {
            plan.appendElement(PlacedElementCanvas::ofElement(*types[i % types.size()], at));
            continue;
        }
        domain::PlantArgs args;
        args.category = QString::fromLatin1(categories[i % 6]);
        args.width = 3.0;
        domain::GardenPlant::Fields f;
        f.id = i;
        f.gardenId = 1;
        f.plant = domain::Plant(i, u"Pflanze %1"_qs.arg(i), u"Planta"_qs, args);
        if (i % 3 == 0)
            f.diameter = 1.5;
        plan.appendElement(PlacedElementCanvas::ofPlant(std::make_shared<const domain::GardenPlant>(f), at));
    }
    for (int s = 0; s < (strokes ? 200 : 0); ++s) {
        BrushStroke stroke;
        stroke.color = 0xFF4CAF50;
        stroke.width = 10;
        for (int p = 0; p < 50; ++p)
            stroke.points.append({30.0 + p * 50, 20.0 + s * 14 + 8 * std::sin(p * 0.5)});
        plan.appendStroke(stroke);
    }
}

struct ZoomTimes
{
    std::vector<double> frames;
    // The processor time of the whole process (every thread, the software renderer's
    // included) a step: steadier than the frame times on a machine that others load.
    double cpuPerStep = 0.0;
};

ZoomTimes zoomSteps(QQuickWindow *window, GardenCanvasFix *canvas)
{
    // Zooms in and out by the buttons' step, between 1 and 1.2^4.
    constexpr int steps = 80;
    std::clock_t start = 0;
    ZoomTimes times;
    times.frames = frameTimes(window, steps, [canvas, &start](int frame) {
        if (frame == 0)
            start = std::clock();
        const int k = std::abs(frame % 8 - 4);
        canvas->setZoom(std::pow(1.2, k));
    });
    times.cpuPerStep = double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC / steps;
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_qs);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Hortana.Planner\n"
                      "Window {\n  width: 1280; height: 800; visible: true\n"
                      "  property alias canvas: theCanvas\n"
                      "  CanvasPlan { id: thePlan }\n"
                      "  PlanningCanvas { id: theCanvas; anchors.fill: parent; plan: thePlan }\n}\n",
                      QUrl(u"qrc:/bench/PlannerCanvas.qml"_qs));
    QObject *root = component.create();
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window) {
        QTextStream(stderr) << component.errorString();
        return 1;
    }
    auto *canvas = root->property("canvas").value<GardenCanvasFix *>();

    const ZoomTimes emptyRun = zoomSteps(window, canvas);
    const std::vector<double> &empty = emptyRun.frames;
    // Each plan is filled before the canvas shows it: the renderer builds its items once.
    const auto shown = [&](CanvasPlan &plan, bool elements, bool strokes) {
        fill(plan, elements, strokes);
        canvas->setPlan(&plan);
        return zoomSteps(window, canvas);
    };
    CanvasPlan elementsOnly, strokesOnly, filled;
    const ZoomTimes elementRun = shown(elementsOnly, true, false);
    const ZoomTimes strokeRun = shown(strokesOnly, false, true);
    const ZoomTimes fullRun = shown(filled, true, true);
    const std::vector<double> &elementTimes = elementRun.frames;
    const std::vector<double> &strokeTimes = strokeRun.frames;
    const std::vector<double> &full = fullRun.frames;
    CanvasPlan *plan = &filled;

    QTextStream out(stdout);
    out << QStringLiteral("planner_canvas_bench: 1280x800, %1 elements, %2 strokes of 50 points, one run\n")
               .arg(plan->elementCount())
               .arg(plan->strokeCount());
    out << QStringLiteral("zoom step to its frame: empty canvas median %1 ms, p95 %2 ms; full canvas median %3 ms, "
                          "p95 %4 ms (goal under 16 ms: %5)\n")
               .arg(percentile(empty, 0.5), 0, 'f', 2)
               .arg(percentile(empty, 0.95), 0, 'f', 2)
               .arg(percentile(full, 0.5), 0, 'f', 2)
               .arg(percentile(full, 0.95), 0, 'f', 2)
               .arg(percentile(full, 0.5) < 16.0 ? u"met"_qs : u"missed"_qs);
    out << QStringLiteral("of which: the elements alone median %1 ms, the strokes alone median %2 ms\n")
               .arg(percentile(elementTimes, 0.5), 0, 'f', 2)
               .arg(percentile(strokeTimes, 0.5), 0, 'f', 2);
    out << QStringLiteral("processor time a step, all threads: empty canvas %1 ms, full canvas %2 ms, the elements "
                          "alone %3 ms, the strokes alone %4 ms\n")
               .arg(emptyRun.cpuPerStep, 0, 'f', 2)
               .arg(fullRun.cpuPerStep, 0, 'f', 2)
               .arg(elementRun.cpuPerStep, 0, 'f', 2)
               .arg(strokeRun.cpuPerStep, 0, 'f', 2);
    delete root;
    return 0;
}
