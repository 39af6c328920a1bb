// Cost of one rebuild of a garden's statistics page for 2,000 plants: the filter panel's
// every key, the self-sufficiency features of the filtered garden and the calendar counts,
// beside a loop that only reads the plants. A rebuild should stay under 16 ms (one frame).
#include "presentation/dashboard/self_sufficiency_features.h"
#include "presentation/statistics/garden_calendar_stateful_widget.h"
#include "presentation/statistics/garden_handle.h"
#include "services/garden/garden_plant_filter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace hortana;

namespace {

// 2,000 plants of 40 catalogue kinds, every status and layer, two thirds placed on the map,
// with blossom and fruit months and edible, medicinal and other uses.
const domain::Garden &largeGarden()
{
    static const domain::Garden garden = [] {
        static const QStringList growTypes{u"B"_qs, u"S"_qs, u"PA"_qs, u"K"_qs};
        QList<domain::Plant> kinds;
        for (int k = 0; k < 40; ++k) {
            domain::PlantArgs a;
            a.category = QString(QChar(u'A' + k % 8)) + u"1"_qs;
            a.growtype = growTypes[k % growTypes.size()];
            a.blossom_months = QStringLiteral("%1, %2").arg(k % 10).arg((k + 3) % 10);
            a.harvestmonth_fruit = QStringLiteral("%1,%2,x").arg((k + 5) % 10).arg((k + 6) % 10);
            a.edible_parts = k % 2 ? uR"(["Fruit","Leaves","Shoots"])"_qs : u"Seed, Root"_qs;
            a.edible_use = uR"(["Raw","Juice"])"_qs;
            a.edible_raw = k % 3 ? u"true"_qs : u"false"_qs;
            a.medicine_use = uR"(["cough","fever","skin"])"_qs;
            a.specificuse = k % 4 ? uR"(["dye","firewood","washing"])"_qs : u"roof, fiber"_qs;
            a.poison_parts = QString::number(k % 4);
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
            f.layer = domain::PlantLayer(i % 10);
            f.plantStatus = domain::PlantStatus(i % 6);
            if (i % 3 != 0)
                f.geoData = domain::Json::parse(
                    QStringLiteral(R"({"points":[{"coordinates":[11.%1,48.%1]}]})").arg(1000 + i).toStdString());
            g.gardenPlants.append(domain::GardenPlant(f));
        }
        return domain::Garden(g);
    }();
    return garden;
}

// Every key of the filter panel, as it writes them.
const QVariantMap &everyFilter()
{
    static const QVariantMap filters{
        {u"status"_qs, QStringList{u"planted"_qs, u"idea"_qs, u"inpot"_qs}},
        {u"layer"_qs, QStringList{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"F"_qs}},
        {u"type"_qs, QStringList{u"B"_qs, u"S"_qs, u"PA"_qs}},
        {u"onlyWithGeoData"_qs, true},
        {u"blossom_months"_qs, QVariantList{2, 3, 4, 5}},
        {u"fruit_months"_qs, QVariantList{6, 7, 8}},
    };
    return filters;
}

enum class Part { rebuild, filter, features, calendar, unfiltered };

void statisticsPage(benchmark::State &state, Part part)
{
    const domain::Garden &garden = largeGarden();
    const QList<domain::GardenPlant> filtered = services::GardenPlantFilter::apply(garden.gardenPlants(), everyFilter());
    domain::Garden::Fields fields = garden.fields();
    fields.gardenPlants = filtered;
    const domain::Garden filteredGarden(fields);
    state.counters["kept"] = double(filtered.size());
    for (auto _ : state) {
        switch (part) {
        case Part::rebuild: {
            domain::Garden::Fields f = garden.fields();
            f.gardenPlants = services::GardenPlantFilter::apply(garden.gardenPlants(), everyFilter());
            const domain::Garden shown(f);
            benchmark::DoNotOptimize(presentation::selfSufficiencyGroups(shown));
            benchmark::DoNotOptimize(presentation::SeasonCalendarCounts::count(shown.gardenPlants()));
            break;
        }
        case Part::filter:
            benchmark::DoNotOptimize(services::GardenPlantFilter::apply(garden.gardenPlants(), everyFilter()));
            break;
        case Part::features:
            benchmark::DoNotOptimize(presentation::selfSufficiencyGroups(filteredGarden));
            break;
        case Part::calendar:
            benchmark::DoNotOptimize(presentation::SeasonCalendarCounts::count(filteredGarden.gardenPlants()));
            break;
        case Part::unfiltered:
            // No filter set: the features and the calendar of all 2,000 plants.
            benchmark::DoNotOptimize(services::GardenPlantFilter::apply(garden.gardenPlants(), {}));
            benchmark::DoNotOptimize(presentation::selfSufficiencyGroups(garden));
            benchmark::DoNotOptimize(presentation::SeasonCalendarCounts::count(garden.gardenPlants()));
            break;
        }
    }
}

// The floor: one pass that reads each plant's fields and catalogue texts.
void readPlantsOnly(benchmark::State &state)
{
    const auto &plants = largeGarden().gardenPlants();
    for (auto _ : state) {
        qsizetype sum = 0;
        for (const domain::GardenPlant &plant : plants)
            sum += plant.fields().copies + int(plant.fields().plantStatus) + plant.plant().growtype().size()
                   + plant.plant().blossom_months()->size() + plant.plant().edible_parts()->size();
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK_CAPTURE(statisticsPage, rebuild, Part::rebuild)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
// Each part on its own, to see where the time goes.
BENCHMARK_CAPTURE(statisticsPage, filter, Part::filter)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(statisticsPage, features, Part::features)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(statisticsPage, calendar, Part::calendar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(statisticsPage, unfiltered, Part::unfiltered)->Unit(benchmark::kMillisecond);
BENCHMARK(readPlantsOnly)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
