// Cost of one repaint of the tycoon map: the 100 × 100 tiles with their textures, hill
// shading and contours, the wild plants and the house, into a 1000 × 1000 image. First with
// the ground image drawn anew (a new map, a display flag), then with it kept (a hover or a
// plant placed), beside a baseline that only fills the image. A kept ground must leave a
// frame's time: under 16 ms; a rebuilt one under 100 ms.
#include "domain/tycoon/terrain_generator.h"
#include "domain/tycoon/tycoon_rules.h"
#include "services/tycoon/terrain_renderer.h"

#include "run_median.h"
#include "tycoon_pool.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <vector>

using namespace hortana;

namespace {

constexpr int kRuns = 15;
constexpr int kSide = 1000;

template <typename Step>
double medianMs(Step step)
{
    return bench::medianMs(kRuns, step);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    const domain::tycoon::TerrainGrid terrain =
        domain::tycoon::TerrainGenerator().generate(domain::EnumClimateZone::temperate, 42);
    services::TerrainScene scene;
    scene.terrain = terrain;
    scene.textures = services::BiomeTextures::renderAll();
    scene.showHillShading = true;
    scene.showContours = true;
    scene.plants = domain::tycoon::GenerateInitialVegetation().call({terrain, bench::tycoonPool(), 42});
    scene.house = domain::tycoon::TileCoord{48, 48};
    scene.houseHover = domain::tycoon::TileCoord{20, 20};

    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    const double baselineMs = medianMs([&](int run) { image.fill(QColor(run, 0, 0)); });

    services::TerrainRenderer renderer;
    const auto repaint = [&] {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.paint(painter, scene, kSide);
    };
    const double rebuiltMs = medianMs([&](int) {
        renderer.dropGround();
        repaint();
    });
    repaint();
    const double keptMs = medianMs([&](int run) {
        scene.houseHover = domain::tycoon::TileCoord{run, run};
        repaint();
    });

    out << Qt::fixed << qSetRealNumberPrecision(3);
    out << "map of " << kSide << " × " << kSide << " px, " << scene.plants.size() << " wild plants, textures, "
        << "hill shading and contours (median of " << kRuns << ")\n";
    out << "baseline fill: " << baselineMs << " ms\n";
    out << "repaint, ground rebuilt: " << rebuiltMs << " ms (goal < 100 ms): " << (rebuiltMs < 100 ? "met" : "NOT met")
        << "\n";
    out << "repaint, ground kept: " << keptMs << " ms (goal < 16 ms): " << (keptMs < 16 ? "met" : "NOT met") << "\n";
    return rebuiltMs < 100 && keptMs < 16 ? 0 : 1;
}
