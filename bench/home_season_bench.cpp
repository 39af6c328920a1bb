// Cost of the home page's season strips and tiles over five gardens of 2,000 plants each,
// beside a loop that only reads every plant's season fields. Goal: both within one frame (16 ms).
#include "presentation/home/home_season_lists.h"

#include <benchmark/benchmark.h>

using namespace hortana;

namespace {

const QList<domain::Garden> &fiveGardens()
{
    static const QList<domain::Garden> gardens = [] {
        QList<domain::Plant> kinds;
        for (int k = 0; k < 40; ++k) {
            domain::PlantArgs a;
            a.blossom_color = k % 2 ? u"rot"_qs : u"weiß"_qs;
            a.blossom_months = QStringLiteral("%1,%2").arg(k % 10).arg((k + 3) % 10);
            a.harvestmonth_fruit = QStringLiteral("%1,%2,%3").arg((k + 5) % 10).arg((k + 6) % 10).arg((k + 7) % 10);
            a.harvestmonth_leafs = QStringLiteral("%1").arg((k + 1) % 10);
            a.harvestmonth_plantjuice = k % 7 ? std::optional<QString>() : QStringLiteral("%1").arg(k % 10);
            a.harvestmonth_other = QStringLiteral("%1").arg(k % 10);
            a.edibility_rating_zd = domain::Number(k % 6);
            a.edible_parts = k % 3 ? u"Fruit, Leaves"_qs : u"Seed"_qs;
            kinds.append(domain::Plant(k + 1, QStringLiteral("Pflanze %1").arg(k), QStringLiteral("Planta %1").arg(k), a));
        }
        QList<domain::Garden> list;
        for (int g = 0; g < 5; ++g) {
            domain::Garden::Fields garden;
            garden.id = g + 1;
            garden.name = QStringLiteral("Garten %1").arg(g + 1);
            garden.isActive = true;
            // Different season starts, so the gardens sit in different phases.
            garden.springStart1 = 40 + 10 * g;
            for (int i = 0; i < 2000; ++i) {
                domain::GardenPlant::Fields f;
                f.id = g * 10000 + i + 1;
                f.gardenId = g + 1;
                f.plant = kinds[(i + g) % kinds.size()];
                garden.gardenPlants.append(domain::GardenPlant(f));
            }
            list.append(domain::Garden(garden));
        }
        return list;
    }();
    return gardens;
}

const QDateTime now(QDate(2026, 5, 20), QTime(12, 0));

void BM_ReadSeasonFields(benchmark::State &state)
{
    for (auto _ : state) {
        qsizetype length = 0;
        for (const domain::Garden &garden : fiveGardens())
            for (const domain::GardenPlant &plant : garden.gardenPlants()) {
                const domain::Plant &p = plant.plant();
                for (const auto *field : {&p.blossom_months(), &p.harvestmonth_fruit(), &p.harvestmonth_leafs(),
                                          &p.harvestmonth_plantjuice(), &p.harvestmonth_other()})
                    length += field->has_value() ? (*field)->size() : 0;
            }
        benchmark::DoNotOptimize(length);
    }
}

void BM_QuickOverviewStrips(benchmark::State &state)
{
    for (auto _ : state) {
        qsizetype cards = 0;
        for (const domain::Garden &garden : fiveGardens())
            for (const auto &strip : presentation::quickOverviewStrips(garden, 3))
                cards += strip.plants.size();
        benchmark::DoNotOptimize(cards);
    }
}

void BM_SeasonTiles(benchmark::State &state)
{
    for (auto _ : state) {
        const auto tiles = presentation::seasonTiles(fiveGardens(), now);
        benchmark::DoNotOptimize(tiles);
    }
}

} // namespace

BENCHMARK(BM_ReadSeasonFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickOverviewStrips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonTiles)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
