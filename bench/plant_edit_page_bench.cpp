// Cost of one rebuild of the plant edit page for a garden of 2,000 plants: the sort, the
// grouping and the card texts of every section, beside a loop that only reads the plants.
// Goal: a rebuild under 16 ms; the card delegates themselves are made as they scroll in.
#include "presentation/plant_list/plant_edit_page_model.h"
#include "services/plant_list/garden_plant_card_text.h"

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

void BM_CardTexts(benchmark::State &state)
{
    const int year = QDate::currentDate().year();
    for (auto _ : state) {
        for (const auto &plant : largeGarden().gardenPlants())
            benchmark::DoNotOptimize(services::GardenPlantCardText::of(plant, year));
    }
}

// The page's whole rebuild (sort, grouping, card data of every section) per mode.
void BM_EditPageRebuild(benchmark::State &state)
{
    static const char *modes[] = {"layer", "status", "group"};
    presentation::PlantEditPageModel page;
    page.setRouteGarden({{u"id"_qs, 1}});
    page.garden()->setGarden(largeGarden());
    page.chooseGroupingMode(QString::fromLatin1(modes[state.range(0)]));
    for (auto _ : state) {
        page.toggleDirection();
        benchmark::DoNotOptimize(page.sections().size());
    }
    state.SetLabel(modes[state.range(0)]);
}

} // namespace

BENCHMARK(BM_ReadPlantsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditPageRebuild)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
