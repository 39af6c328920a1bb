// Reading and writing the plant's map form: the cost of every catalogue
// download (thousands of plants) and of every queued garden-plant operation.
#include "domain/plant/plant.h"

#include <benchmark/benchmark.h>

using hortana::domain::Json;
using hortana::domain::Plant;
using hortana::domain::PlantArgs;

namespace {

Json samplePlantMap()
{
    PlantArgs args;
    args.category = QStringLiteral("B1");
    args.height = 12.5;
    args.blossom_months.emplace(QStringLiteral("3,4,5"));
    args.image_card_url = {QStringLiteral("https://img.example/card/1.jpg"),
                           QStringLiteral("https://img.example/card/2.jpg")};
    return Plant(4711, QStringLiteral("Süßkirsche"), QStringLiteral("Prunus avium"), args).toMap();
}

} // namespace

static void BM_PlantFromMap(benchmark::State &state)
{
    const Json map = samplePlantMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(Plant::fromMap(map));
}
BENCHMARK(BM_PlantFromMap);

static void BM_PlantToMap(benchmark::State &state)
{
    const Plant plant = Plant::fromMap(samplePlantMap());
    for (auto _ : state)
        benchmark::DoNotOptimize(plant.toMap());
}
BENCHMARK(BM_PlantToMap);

static void BM_PlantEquality(benchmark::State &state)
{
    const Plant a = Plant::fromMap(samplePlantMap());
    const Plant b = a.copyWith();
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_PlantEquality);

BENCHMARK_MAIN();
