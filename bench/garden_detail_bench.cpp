// Cost of one rebuild of the garden detail page for a garden of 2,000 plants: the rebuild
// filter on a new list state and the garden simulated 10 years ahead, beside a plain copy
// of the garden. The goal is under 8 ms per rebuild.
#include "application/garden/garden_state.h"
#include "domain/garden/garden_simulation.h"
#include "presentation/garden/garden_detail_page_state.h"

#include <QDate>

#include <benchmark/benchmark.h>

using namespace hortana;

namespace {

// Builds one garden in memory and times the two parts of a page rebuild on it, together and apart,
// against rebuilding its plants from their fields. The garden is a local static: the first call
// builds it and later calls return the same object, so the benchmarks fetch it before their loops
// and its construction stays out of the figures. Two of them put a changed plant into a copy of
// the list, which leaves the shared garden as it was for the next benchmark.
const domain::Garden &largeGarden()
{
    static const domain::Garden garden = [] {
        QList<domain::Plant> kinds;
        // The remainders have different periods, so the kinds vary in mixed ways: k = 9 gives
        // category B1, growtype S, height 13, width 5, growrate 5 and age_max 67.
        for (int k = 0; k < 40; ++k) {
            domain::PlantArgs a;
            a.category = QString(QChar(u'A' + k % 8)) + u"1"_qs;
            a.growtype = k % 3 ? u"B"_qs : u"S"_qs;
            a.height = 4 + k % 12;
            a.width = 2 + k % 6;
            a.growrate = 1 + k % 5;
            a.age_max = 40 + k * 3;
            kinds.append(domain::Plant(100 + k, u"Art %1"_qs.arg(k), u"Species %1"_qs.arg(k), a));
        }
        QList<domain::GardenPlant> plants;
        // Taken from today's date, so the plants are 0 to 14 years old in whatever year the bench
        // runs.
        const int year = QDate::currentDate().year();
        for (int i = 0; i < 2000; ++i) {
            domain::GardenPlant::Fields f;
            f.id = i + 1;
            f.gardenId = 12;
            // With 40 kinds, plants 0, 40, 80 and so on share one. Plant 100 gets kind 20,
            // diameter 3.0, a germ year ten years back, 2 copies and the status dead, as does
            // every 50th plant.
            f.plant = kinds[i % kinds.size()];
            f.diameter = 1.0 + i % 7;
            f.germYear = year - i % 15;
            f.copies = 1 + i % 3;
            f.plantStatus = i % 50 == 0 ? domain::PlantStatus::dead : domain::PlantStatus::planted;
            plants.append(domain::GardenPlant(f));
        }
        domain::Garden::Fields g;
        g.id = 12;
        g.name = u"Großer Garten"_qs;
        g.size = 20000;
        g.gardenPlants = std::move(plants);
        return domain::Garden(g);
    }();
    return garden;
}

application::GardenState listOf(const domain::Garden &garden)
{
    application::GardenListLoaded list;
    list.gardens = {garden};
    return list;
}

// Returns the key itself, so no translation work is counted in the simulation.
const domain::TextLookup texts = [](const QString &key, const QVariantMap &) { return key; };

// A status changed in a copy: the filter compares every position and decides no rebuild.
void BM_RebuildWithSimulation(benchmark::State &state)
{
    const domain::Garden &garden = largeGarden();
    QList<domain::GardenPlant> plants = garden.gardenPlants();
    domain::GardenPlant::Fields changed = plants[7].fields();
    changed.plantStatus = domain::PlantStatus::idea;
    // Plant 7 starts as planted (7 % 50 is not 0), so idea is a real change. Writing to the list
    // detaches it from the garden's own.
    plants[7] = domain::GardenPlant(changed);
    domain::Garden::Changes change;
    change.gardenPlants = plants;
    const application::GardenState previous = listOf(garden);
    const application::GardenState next = listOf(garden.copyWith(change));
    for (auto _ : state) {
        // The result is otherwise unused; DoNotOptimize keeps the compiler from dropping the call.
        benchmark::DoNotOptimize(presentation::shouldRebuildForGarden(previous, next, 12));
        // Simulates the unchanged garden, built anew in each iteration so that no result carries
        // over.
        const domain::Garden simulated = domain::GardenSimulation(garden, 10).toSimulatedGarden(texts);
        benchmark::DoNotOptimize(simulated.gardenPlants().size());
    }
}
BENCHMARK(BM_RebuildWithSimulation)->Unit(benchmark::kMillisecond);

// The two halves apart: where a rebuild's time goes.
void BM_RebuildFilterOnly(benchmark::State &state)
{
    const domain::Garden &garden = largeGarden();
    QList<domain::GardenPlant> plants = garden.gardenPlants();
    domain::GardenPlant::Fields changed = plants[7].fields();
    changed.plantStatus = domain::PlantStatus::idea;
    plants[7] = domain::GardenPlant(changed);
    domain::Garden::Changes change;
    change.gardenPlants = plants;
    // Both states are made before the loop, so only the comparison is timed.
    const application::GardenState previous = listOf(garden);
    const application::GardenState next = listOf(garden.copyWith(change));
    for (auto _ : state)
        benchmark::DoNotOptimize(presentation::shouldRebuildForGarden(previous, next, 12));
}
BENCHMARK(BM_RebuildFilterOnly)->Unit(benchmark::kMillisecond);

void BM_SimulationOnly(benchmark::State &state)
{
    const domain::Garden &garden = largeGarden();
    for (auto _ : state) {
        const domain::Garden simulated = domain::GardenSimulation(garden, 10).toSimulatedGarden(texts);
        benchmark::DoNotOptimize(simulated.gardenPlants().size());
    }
}
BENCHMARK(BM_SimulationOnly)->Unit(benchmark::kMillisecond);

// The baseline: a deep copy of the garden's plants.
void BM_PlainCopy(benchmark::State &state)
{
    const domain::Garden &garden = largeGarden();
    for (auto _ : state) {
        QList<domain::GardenPlant> copy;
        copy.reserve(garden.gardenPlants().size());
        // Copying the QList itself would just share its data; going through fields() builds a new
        // object for each plant.
        for (const domain::GardenPlant &plant : garden.gardenPlants())
            copy.append(domain::GardenPlant(plant.fields()));
        benchmark::DoNotOptimize(copy.size());
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
