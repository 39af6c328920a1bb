// Cost of a new tycoon map: the terrain, the first wild vegetation on it (a pool of
// 60 card plants) and the eight biome textures, each beside a baseline pass that only
// writes 10,000 doubles. Terrain and vegetation run on the UI thread at every climate
// change, so together they should stay under 60 ms; the textures under 50 ms.
#include "domain/tycoon/terrain_generator.h"
#include "domain/tycoon/tycoon_rules.h"
#include "services/tycoon/biome_textures.h"

#include "run_median.h"
#include "tycoon_pool.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <vector>

using namespace hortana;

namespace {

constexpr int kRuns = 15;

template <typename Step>
double medianMs(Step step)
{
    return bench::medianMs(kRuns, step);
}

volatile double g_sink = 0;

// The floor every figure is read against: one pass over a 100 × 100 grid of doubles.
double baselineMs()
{
    return medianMs([](int run) {
        std::vector<double> values(10'000);
        for (int i = 0; i < 10'000; ++i)
            values[i] = i * 0.5 + run;
        g_sink = values[run];
    });
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    const QList<domain::Plant> pool = bench::tycoonPool();

    const domain::tycoon::TerrainGenerator terrain;
    const double terrainMs = medianMs([&](int run) {
        g_sink = terrain.generate(domain::EnumClimateZone::temperate, run).tiles.size();
    });
    const double terrainBase = baselineMs();

    const domain::tycoon::TerrainGrid grid = terrain.generate(domain::EnumClimateZone::temperate, 1);
    const double vegetationMs = medianMs([&](int run) {
        g_sink = domain::tycoon::GenerateInitialVegetation().call({grid, pool, run}).size();
    });
    const double vegetationBase = baselineMs();

    const double texturesMs = medianMs([](int) {
        g_sink = services::BiomeTextures::renderAll().size();
    });
    const double texturesBase = baselineMs();

    const auto placed = domain::tycoon::GenerateInitialVegetation().call({grid, pool, 1}).size();
    const double mapMs = terrainMs + vegetationMs;
    out << Qt::fixed << qSetRealNumberPrecision(3);
    out << "terrain (median of " << kRuns << "): " << terrainMs << " ms, baseline " << terrainBase << " ms\n";
    out << "first vegetation (" << placed << " wild plants): " << vegetationMs << " ms, baseline "
        << vegetationBase << " ms\n";
    out << "eight textures: " << texturesMs << " ms, baseline " << texturesBase << " ms\n";
    out << "terrain + vegetation " << mapMs << " ms (goal < 60 ms): " << (mapMs < 60 ? "met" : "NOT met") << "\n";
    out << "textures " << texturesMs << " ms (goal < 50 ms): " << (texturesMs < 50 ? "met" : "NOT met") << "\n";
    return mapMs < 60 && texturesMs < 50 ? 0 : 1;
}
