// Panning the garden map over 300 saved drawn layers (areas and lines of 40 points each,
// one of them being edited with its handles), against the same map without layers in the
// same run: frame times (median, p95), goal 16 ms. Run under a display (xvfb-run -a).
#include "frame_timing.h"
#include "garden_map_fixture.h"

#include <QApplication>
#include <QTextStream>

using namespace hortana;
using namespace hortana::presentation;
using namespace hortana::bench;

namespace {

constexpr int layerCount = 300;
constexpr int pointsPerLayer = 40;

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    const QList<domain::GardenLayer> layers = benchDrawnLayers(layerCount, pointsPerLayer);
    // The middle layer in edit: faded in the saved layers, with its handles on top.
    const std::optional<LayerPanTimes> times = panWithAndWithoutLayers(layers, 300, [&layers](GardenPlantsMapState &state) {
        const domain::GardenLayer edited = layers.at(layerCount / 2);
        QList<domain::GeoPoint> points;
        for (const QPointF &p : edited.points())
            points.append({p.y(), p.x()});
        state.drawController().startEditingLayer(edited, points, domain::DrawModeType::zones);
    });
    if (!times)
        return 1;
    const auto &full = times->withLayers;
    const auto &empty = times->empty;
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
