// Cost of a new tycoon map: the terrain, the first wild vegetation on it (a pool of
// 60 card plants) and the eight biome textures, each beside a baseline pass that only
// writes 10,000 doubles. Terrain and vegetation run on the UI thread at every climate
// change, so together they should stay under 60 ms; the textures under 50 ms.
#include "domain/tycoon/terrain_generator.h"
#include "domain/tycoon/tycoon_rules.h"
#include "services/tycoon/biome_textures.h"

#include "card_plants.h"
#include "run_median.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <vector>

using namespace hortana;

namespace {

constexpr int kRuns = 15;

template<typename Step>
double medianMs(Step step)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        step(run);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::median(times);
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

    // Trees and shrubs of varied habitats and moisture ranges, so that most of the map
    // has wild plants that fit it, as a zone's catalogue does.
    QList<domain::Plant> pool;
    for (int i = 0; i < 60; ++i) {
        domain::PlantArgs args = bench::cardPlantArgs(i);
        args.growtype = i % 2 ? u"S"_qs : u"B"_qs;
        args.soiltype = QString();
        args.moisttolerance_min = 1 + i % 3;
        args.moisttolerance_max = 7 + i % 3;
        args.forest = i % 3 != 2;
        args.openland = i % 2 == 0;
        args.steppe = i % 4 == 1;
        args.wetland = i % 5 == 0;
        args.coast = i % 6 == 0;
        pool.append(bench::cardPlant(i, args));
    }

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
