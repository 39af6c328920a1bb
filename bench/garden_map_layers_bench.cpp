// Panning the garden map over 200 saved drawn layers (areas and lines of 40 points each)
// against an empty map of the same size in the same run: frame times (median, p95),
// goal at most 1.5 times the empty map's. The drone photos the full figure also pans
// over come in through `droneLayers` below. Run under a display (xvfb-run -a).
#include "frame_timing.h"
#include "garden_map_fixture.h"

#include <QApplication>
#include <QTextStream>

using namespace hortana;
using namespace hortana::presentation;
using namespace hortana::bench;

namespace {

constexpr int drawnLayerCount = 200;
constexpr int pointsPerLayer = 40;
constexpr int frames = 300;

// The drone photos of the scene; none yet, so the figure covers the drawn layers.
QList<domain::GardenLayer> droneLayers()
{
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    const std::optional<LayerPanTimes> times =
        panWithAndWithoutLayers(benchDrawnLayers(drawnLayerCount, pointsPerLayer) + droneLayers(), frames);
    if (!times)
        return 1;
    const auto &full = times->withLayers;
    const auto &empty = times->empty;
    const double ratio = percentile(full, 0.5) / std::max(percentile(empty, 0.5), 1e-6);
    QTextStream out(stdout);
    out << "garden_map_layers_bench: 1280x800, zoom 19, one run\n";
    out << QStringLiteral("pan over %1 drawn layers of %2 points and %3 drone photos: median %4 ms, p95 %5 ms; "
                          "empty map median %6 ms, p95 %7 ms; median ratio %8 (goal at most 1.5: %9)\n")
               .arg(drawnLayerCount)
               .arg(pointsPerLayer)
               .arg(droneLayers().size())
               .arg(percentile(full, 0.5), 0, 'f', 2)
               .arg(percentile(full, 0.95), 0, 'f', 2)
               .arg(percentile(empty, 0.5), 0, 'f', 2)
               .arg(percentile(empty, 0.95), 0, 'f', 2)
               .arg(ratio, 0, 'f', 2)
               .arg(ratio <= 1.5 ? u"met"_qs : u"missed"_qs);
    return 0;
}
