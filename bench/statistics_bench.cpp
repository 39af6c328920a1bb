// Cost of the full dashboard statistics of a large garden, beside a loop that only reads its plants.
#include "services/statistics/award_calculations.h"
#include "services/statistics/firewood_heating.h"
#include "services/statistics/food_self_sufficiency.h"
#include "services/statistics/garden_area_summary.h"
#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/plant_grouping.h"
#include "services/statistics/season_care_tasks.h"
#include "services/statistics/seasonal_charts.h"

#include <benchmark/benchmark.h>

using namespace hortana;
using namespace hortana::services;

namespace {

struct LargeGarden
{
    domain::Garden garden;
    QList<domain::GardenLayer> layers;
};

// 2,000 plants of 40 catalogue kinds and 200 polygon layers of 12 points.
const LargeGarden &largeGarden()
{
    static const LargeGarden large = [] {
        static const QStringList colours{u"rot"_qs, u"gelb"_qs, u"weiß"_qs, u"blau"_qs, u"lila"_qs};
        static const QStringList layerTypes{u"zones"_qs, u"sealed"_qs, u"view"_qs, u"pathes"_qs, u"structures"_qs};
        QList<domain::Plant> kinds;
        for (int k = 0; k < 40; ++k) {
            domain::PlantArgs a;
            a.category = QString(QChar(u'A' + k % 8)) + u"1"_qs;
            a.growtype = k % 3 ? u"B"_qs : u"pb"_qs;
            a.nectar = k % 5;
            a.pollen = k % 4;
            a.blossom_color = colours[k % colours.size()];
            a.blossom_months = QStringLiteral("%1,%2").arg(k % 10).arg((k + 3) % 10);
            a.harvestmonth_fruit = QStringLiteral("%1,%2,%3").arg((k + 5) % 10).arg((k + 6) % 10).arg((k + 7) % 10);
            a.harvestmonth_other = QStringLiteral("%1").arg(k % 10);
            a.harvest_ton_per_ha = u"8"_qs;
            a.cal_per_g = u"600"_qs;
            a.protein = u"1.5"_qs;
            a.fat = u"0.4"_qs;
            a.carbohydrates = u"12"_qs;
            a.edible_parts = uR"(["Fruit","Leaves","Shoots"])"_qs;
            a.medicine_use = uR"(["cough","fever","skin"])"_qs;
            a.specificuse = uR"(["dye","firewood"])"_qs;
            a.region = QStringLiteral("R%1").arg(k % 15);
            a.kwh_per_rm = 1500;
            kinds.append(domain::Plant(k + 1, QStringLiteral("Pflanze %1").arg(k), QStringLiteral("Planta %1").arg(k), a));
        }
        domain::Garden::Fields g;
        g.id = 1;
        g.size = 20000;
        for (int i = 0; i < 2000; ++i) {
            domain::GardenPlant::Fields f;
            f.id = i + 1;
            f.gardenId = 1;
            f.plant = kinds[i % kinds.size()];
            f.diameter = 0.5 + (i % 9);
            f.copies = 1 + i % 4;
            f.germYear = 2015 + i % 10;
            f.layer = domain::PlantLayer(i % 10);
            f.sublayerPossible = i % 2;
            f.plantStatus = domain::PlantStatus(i % 6);
            g.gardenPlants.append(domain::GardenPlant(f));
        }
        QList<domain::GardenLayer> layers;
        for (int l = 0; l < 200; ++l) {
            QStringList ring;
            for (int k = 0; k <= 12; ++k) {
                const double angle = 2 * 3.14159265358979 * (k % 12) / 12.0;
                ring.append(QStringLiteral("[%1,%2]").arg(11.0 + l * 0.001 + 0.0001 * std::cos(angle), 0, 'f', 7)
                                .arg(48.0 + 0.0001 * std::sin(angle), 0, 'f', 7));
            }
            domain::GardenLayer::Fields f;
            f.gardenId = 1;
            f.type = layerTypes[l % layerTypes.size()];
            f.geodata = u"{\"type\":\"Polygon\",\"coordinates\":[["_qs + ring.join(u',') + u"]]}"_qs;
            layers.append(domain::GardenLayer(f));
        }
        return LargeGarden{domain::Garden(g), layers};
    }();
    return large;
}

const domain::TextLookup plainTexts = [](const QString &key, const QVariantMap &) { return key; };

enum class Part { all, awards, areas, food, firewood, stats, blossomChart, pollinatorChart, macroChart, careTasks, grouping };

// One figure of the dashboard, or all of them for Part::all.
void computePart(Part part, const domain::Garden &garden, const QList<domain::GardenLayer> &layers)
{
    const auto &plants = garden.gardenPlants();
    const auto wants = [part](Part p) { return part == Part::all || part == p; };
    if (wants(Part::awards))
        benchmark::DoNotOptimize(AwardCalculations::evaluateAwards(plants, garden, {}, plainTexts));
    if (wants(Part::areas)) {
        const auto summary = GardenAreaSummary::from(plants, garden.fields().size,
                                                     GardenAreaSummary::computeLayerEntries(layers));
        benchmark::DoNotOptimize(summary.remainingMeadow());
    }
    if (wants(Part::food))
        benchmark::DoNotOptimize(FoodSelfSufficiency::compute(plants, {}));
    if (wants(Part::firewood))
        benchmark::DoNotOptimize(FirewoodHeating::compute(garden));
    if (wants(Part::stats)) {
        benchmark::DoNotOptimize(GardenPlantStatsService::getAllAverageRatingsPerM2(plants));
        benchmark::DoNotOptimize(GardenPlantStatsService::getAreaPerCategory(garden));
        benchmark::DoNotOptimize(GardenPlantStatsService::getCountPerCategory(garden));
        benchmark::DoNotOptimize(GardenPlantStatsService::getTotalAliveArea(garden));
    }
    if (wants(Part::blossomChart))
        benchmark::DoNotOptimize(BlossomAreaChart::compute(plants));
    if (wants(Part::pollinatorChart))
        benchmark::DoNotOptimize(NectarPollenHoneyChart::compute(plants));
    if (wants(Part::macroChart))
        benchmark::DoNotOptimize(MacroCalorieChart::compute(plants));
    if (wants(Part::careTasks)) {
        const QDateTime now(QDate(2025, 6, 1), QTime(12, 0));
        const auto noEvents = [](const domain::GardenPlant &) {
            return std::make_optional(QList<domain::GardenPlantEvent>{});
        };
        benchmark::DoNotOptimize(SeasonCareTasks::unprunedCareCount(garden, noEvents, now));
    }
    if (wants(Part::grouping))
        benchmark::DoNotOptimize(groupPlantsByLayer(plants));
}

void dashboardStatistics(benchmark::State &state, Part part)
{
    const auto &[garden, layers] = largeGarden();
    for (auto _ : state)
        computePart(part, garden, layers);
}

// The floor: one pass that reads each plant's fields and catalogue values.
void readPlantsOnly(benchmark::State &state)
{
    const auto &plants = largeGarden().garden.gardenPlants();
    for (auto _ : state) {
        double sum = 0;
        for (const domain::GardenPlant &plant : plants)
            sum += double(plant.fields().copies) + plant.fields().diameter.value_or(0) + plant.plant().nectar().value_or(0)
                   + plant.plant().blossom_months()->size();
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK_CAPTURE(dashboardStatistics, all, Part::all)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
// Each figure on its own, to see where the time goes.
BENCHMARK_CAPTURE(dashboardStatistics, awards, Part::awards)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardStatistics, areas, Part::areas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardStatistics, food, Part::food)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardStatistics, firewood, Part::firewood)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardStatistics, stats, Part::stats)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardStatistics, blossomChart, Part::blossomChart)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardStatistics, pollinatorChart, Part::pollinatorChart)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardStatistics, macroChart, Part::macroChart)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardStatistics, careTasks, Part::careTasks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardStatistics, grouping, Part::grouping)->Unit(benchmark::kMillisecond);
BENCHMARK(readPlantsOnly)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
