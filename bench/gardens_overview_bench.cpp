// Cost of one list state on the gardens overview for 50 gardens of 200 plants each: the
// rebuild rule on a re-emitted list and the figures of every list item, beside a loop that
// only reads each plant. The goal is under 16 ms per list state.
#include "application/garden/garden_state.h"
#include "presentation/gardens/gardens_overview_state.h"
#include "services/statistics/garden_list_figures.h"

#include <benchmark/benchmark.h>

using namespace hortana;

namespace {

const QList<domain::Garden> &gardens()
{
    static const QList<domain::Garden> list = [] {
        QList<domain::Plant> kinds;
        for (int k = 0; k < 40; ++k) {
            domain::PlantArgs a;
            a.category = QString(QChar(u'A' + k % 8)) + u"1"_qs;
            a.growtype = k % 3 ? u"B"_qs : u"S"_qs;
            a.harvest_ton_per_ha = QString::number(2 + k % 9);
            a.cal_per_g = QString::number(0.5 + k % 4);
            a.carbohydrates = u"12"_qs;
            a.fat = u"3,5"_qs;
            a.protein = u"2"_qs;
            kinds.append(domain::Plant(100 + k, u"Art %1"_qs.arg(k), u"Species %1"_qs.arg(k), a));
        }
        QList<domain::Garden> out;
        for (int g = 0; g < 50; ++g) {
            QList<domain::GardenPlant> plants;
            for (int i = 0; i < 200; ++i) {
                domain::GardenPlant::Fields f;
                f.id = g * 1000 + i + 1;
                f.gardenId = g + 1;
                f.plant = kinds[(g + i) % kinds.size()];
                f.diameter = 1.0 + i % 7;
                f.copies = 1 + i % 3;
                f.plantStatus = i % 25 == 0 ? domain::PlantStatus::dead : domain::PlantStatus::planted;
                plants.append(domain::GardenPlant(f));
            }
            domain::Garden::Fields f;
            f.id = g + 1;
            f.name = u"Garten %1"_qs.arg(g + 1);
            f.size = 5000;
            f.gardenPlants = std::move(plants);
            out.append(domain::Garden(f));
        }
        return out;
    }();
    return list;
}

// A copy of every garden, as the repository emits after a write that changed no shown field.
application::GardenState reEmitted()
{
    application::GardenListLoaded list;
    for (const domain::Garden &garden : gardens())
        list.gardens.append(domain::Garden(garden.fields()));
    list.expandedIds = {1};
    return list;
}

void BM_RebuildRuleAndItemFigures(benchmark::State &state)
{
    application::GardenListLoaded first;
    first.gardens = gardens();
    first.expandedIds = {1};
    const application::GardenState previous = first;
    const application::GardenState next = reEmitted();
    for (auto _ : state) {
        benchmark::DoNotOptimize(presentation::overviewBuildWhen(previous, next));
        for (const domain::Garden &garden : std::get<application::GardenListLoaded>(next).gardens)
            benchmark::DoNotOptimize(services::GardenListFigures::of(garden));
        benchmark::DoNotOptimize(services::GardenOverviewTotals::of(gardens()));
    }
}
BENCHMARK(BM_RebuildRuleAndItemFigures)->Unit(benchmark::kMillisecond);

void BM_RebuildRuleOnly(benchmark::State &state)
{
    application::GardenListLoaded first;
    first.gardens = gardens();
    first.expandedIds = {1};
    const application::GardenState previous = first;
    const application::GardenState next = reEmitted();
    for (auto _ : state)
        benchmark::DoNotOptimize(presentation::overviewBuildWhen(previous, next));
}
BENCHMARK(BM_RebuildRuleOnly)->Unit(benchmark::kMicrosecond);

// The baseline: every plant read once, its copies summed.
void BM_ReadPlantsOnly(benchmark::State &state)
{
    for (auto _ : state) {
        qint64 copies = 0;
        for (const domain::Garden &garden : gardens()) {
            for (const domain::GardenPlant &plant : garden.gardenPlants())
                copies += plant.fields().copies;
        }
        benchmark::DoNotOptimize(copies);
    }
}
BENCHMARK(BM_ReadPlantsOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
