// Cost of one rebuild of the garden plant list for a garden of 2,000 plants: the six
// partitions, the sort, the section texts and the whole row model, beside a loop that only
// reads the plants. Goal: a rebuild under 16 ms.
#include "presentation/plant_list/garden_plant_list_model.h"
#include "services/plant_list/garden_plant_sort.h"
#include "services/plant_list/grouping_engine.h"
#include "services/plant_list/plant_section_rows.h"

#include "plant_list_garden.h"

#include <QDate>

#include <benchmark/benchmark.h>

using namespace hortana;

namespace {

using bench::largeGarden;

void BM_ReadPlantsOnly(benchmark::State &state)
{
    bench::readPlantsOnly(state);
}

void BM_GroupingCompute(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(services::GroupingEngine::compute(largeGarden().gardenPlants()));
}

void BM_SortPlants(benchmark::State &state)
{
    using services::garden_plants::PlantSortCategory;
    for (auto _ : state)
        benchmark::DoNotOptimize(services::garden_plants::sortPlants(largeGarden().gardenPlants(),
                                                                     PlantSortCategory::name_common, true,
                                                                     PlantSortCategory::copies));
}

void BM_SectionTexts(benchmark::State &state)
{
    const auto result = services::GroupingEngine::compute(largeGarden().gardenPlants());
    for (auto _ : state) {
        for (const QString &key : result.layerKeys) {
            const auto &plants = result.byLayer[key];
            benchmark::DoNotOptimize(services::sectionFiguresText(plants, result.totalArea));
            benchmark::DoNotOptimize(services::sectionRowTexts(plants, true));
        }
    }
}

// The list's whole rebuild with every section open, as expand-all leaves it.
void BM_ListRebuildAllOpen(benchmark::State &state)
{
    presentation::GardenHandle handle(largeGarden());
    presentation::GardenPlantListModel list;
    list.setGarden(&handle);
    list.toggleExpandAll();
    for (auto _ : state) {
        list.toggleDirection();
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.counters["rows"] = double(list.rowCount());
}

} // namespace

BENCHMARK(BM_ReadPlantsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupingCompute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPlants)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRebuildAllOpen)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
