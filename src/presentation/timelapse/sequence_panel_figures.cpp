// The side panel's cards and statistics.
#include "presentation/timelapse/sequence_panel_figures.h"

#include "services/statistics/garden_plant_stats_service.h"

#include <algorithm>

namespace hortana::presentation {

namespace planning = services::planning;

namespace {

QString kgText(double kg, int decimals)
{
    return QString::number(kg, 'f', decimals) + u" kg"_qs;
}

double yieldOf(const domain::GardenPlant &plant)
{
    // A plant without a yield counts as 0, so it still gets its card and doesn't disturb the sums.
    return planning::finiteOrZero(plant.yieldByArea().value_or(0.0));
}

} // namespace

QString formatSequenceKg(double kg)
{
    return kgText(kg, kg < 10.0 ? 1 : 0);
}

QString formatSequenceHoneyKg(double kg)
{
    // The size picks the decimals: 0.456 gives "0.46 kg", 4.56 gives "4.6 kg" and 45.6 gives "46
    // kg".
    return kgText(kg, kg < 1.0 ? 2 : kg < 10.0 ? 1 : 0);
}

QList<SequencePanelGroup> sequencePanelGroups(const QList<domain::GardenPlant> &plants)
{
    QList<SequencePanelGroup> groups;
    for (const domain::GardenPlant &plant : plants) {
        const QString name = plant.plant().name_common();
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const SequencePanelGroup &g) { return g.nameCommon == name; });
        if (group == groups.end()) {
            groups.append(SequencePanelGroup{name, 0, 0.0, 0.0, plant});
            // Appending may move the list's storage and leave the iterator from the search
            // dangling, so it is taken anew and points at the group just added.
            group = groups.end() - 1;
        }
        group->count += plant.fields().copies;
        group->yieldKg += yieldOf(plant);
        // Asked for one plant at a time, since the honey has to be split by card.
        group->honeyKg += planning::calculateTotalHoneyKg({plant});
    }
    // The sort must be stable: groups stand in order of first occurrence here, and equal counts
    // are to keep it.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const SequencePanelGroup &a, const SequencePanelGroup &b) { return a.count > b.count; });
    return groups;
}

SequenceStats SequenceStats::of(const QList<domain::GardenPlant> &plants)
{
    SequenceStats stats;
    // Filtered first, as every figure below is taken from the living plants, while the cards take
    // the list unfiltered.
    stats.living = services::GardenPlantStatsService::alivePlants(plants);
    stats.honeyKg = planning::calculateTotalHoneyKg(stats.living);
    stats.colours = planning::blossomColourShares(stats.living);
    for (const domain::GardenPlant &plant : stats.living)
        stats.fruitKg += yieldOf(plant);
    stats.nutrients = planning::fruitNutrients(stats.living);
    return stats;
}

} // namespace hortana::presentation
