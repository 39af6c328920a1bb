// Cost of one unclaimed tap on the garden map: every plant, then every visible layer, no spatial index.
#include "domain/geometry/geometry_utils.h"
#include "domain/geometry/layer_hit_test.h"

#include <benchmark/benchmark.h>

using namespace hortana::domain;

namespace {

// `plants` plants on a 1 m grid and `layers` line layers of 20 points, none near the tap.
void tapOnEmptyGround(benchmark::State &state)
{
    const GeoPoint origin{50.0, 10.0};
    const auto plants = static_cast<int>(state.range(0));
    const auto layers = static_cast<int>(state.range(1));
    QList<HitTestPlant> plantList;
    for (int i = 0; i < plants; ++i) {
        const GeoPoint p = GeometryUtils::offset(GeometryUtils::offset(origin, 100.0 + i / 100, 0.0), i % 100, 90.0);
        plantList.append({0.5, false, {p}});
    }
    QList<HitTestLayer> layerList;
    for (int l = 0; l < layers; ++l) {
        HitTestLayer layer{DrawModeType::row, {}};
        for (int k = 0; k < 20; ++k)
            layer.points.append(GeometryUtils::offset(origin, 200.0 + l, 90.0 + k));
        layerList.append(layer);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LayerHitTest::hitTest(origin, 20.0, plantList, layerList));
}

} // namespace

BENCHMARK(tapOnEmptyGround)->ArgNames({"plants", "layers"})->Args({500, 20})->Args({5000, 100})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
