// The award rules.
#include "services/statistics/award_calculations.h"

#include "services/statistics/award_registry.h"
#include "services/statistics/feature_collector.h"
#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/season_slots.h"

#include <QSet>

#include <bitset>

namespace hortana::services {

using domain::GardenPlant;

bool hasAllSeasonsCovered(const QList<GardenPlant> &gardenPlants)
{
    std::bitset<SeasonSlots::slotCount> covered;
    SlotListCache slotLists;
    for (const GardenPlant &plant : gardenPlants) {
        for (const auto *field : {&plant.plant().blossom_months(), &plant.plant().harvestmonth_fruit()}) {
            for (int slot : slotLists.validSlots(*field))
                covered.set(size_t(slot));
        }
    }
    return covered.all();
}

QList<AwardStatus> AwardCalculations::evaluateAwards(const QList<GardenPlant> &gardenPlants,
                                                     const domain::Garden &garden, const QList<domain::Note> &notes,
                                                     const domain::TextLookup &texts)
{
    const double n = double(gardenPlants.size());
    qsizetype rawCount = 0, shadeCount = 0, scentedCount = 0, noteCount = 0;
    double proteinSum = 0, kcalSum = 0, carbsSum = 0, fatSum = 0;
    QSet<QString> colours, regions;
    std::bitset<10> layers; // one bit per PlantLayer value
    for (const GardenPlant &gp : gardenPlants) {
        const domain::Plant &plant = gp.plant();
        if (plant.edible_raw() == u"TRUE")
            ++rawCount;
        if (plant.shadowtolerance() == 3 || plant.shadowtolerance() == 4)
            ++shadeCount;
        if (plant.scented())
            ++scentedCount;
        if (plant.blossom_color())
            colours.insert(*plant.blossom_color());
        regions.insert(plant.region());
        if (gp.fields().layer)
            layers.set(size_t(*gp.fields().layer));
        proteinSum += gp.protein();
        kcalSum += gp.totalCalories();
        carbsSum += gp.carbohydrates();
        fatSum += gp.fat();
    }
    // Only the garden's own plants carry the notes that count.
    for (const GardenPlant &gp : garden.gardenPlants())
        noteCount += gp.noteCount(notes);

    const double nectarAvg = GardenPlantStatsService::getAverageNectarPerM2(gardenPlants);
    const double pollenAvg = GardenPlantStatsService::getAveragePollenPerM2(gardenPlants);
    const bool allSeasons = hasAllSeasonsCovered(garden.gardenPlants());
    const qsizetype features = FeatureCollector::collectRelevantEdibleFeatures(gardenPlants).size()
                               + FeatureCollector::collectRelevantMedicinalFeatures(gardenPlants).size()
                               + FeatureCollector::collectRelevantOtherUseFeatures(gardenPlants).size();
    // 0 ÷ 0 for a garden without plants is no shade garden.
    const double shadeRatio = n > 0 ? double(shadeCount) / n : 0.0;

    const bool achieved[] = {
        n >= 5,
        double(rawCount) > n / 2,
        nectarAvg >= 2.0 && pollenAvg >= 2.0,
        colours.size() >= 5,
        double(scentedCount) > n / 2 && n >= 4,
        proteinSum >= 15000,
        proteinSum >= 30000,
        kcalSum >= 1000000,
        kcalSum >= 730000 && proteinSum >= 18000 && fatSum >= 29000 && carbsSum >= 91000,
        noteCount >= 5,
        nectarAvg >= 2.0 && layers.count() >= 5 && allSeasons && colours.size() >= 5,
        layers.count() >= 7,
        regions.size() >= 12,
        shadeRatio >= 0.35,
        features >= 66,
        allSeasons,
    };
    const QStringList &ids = AwardRegistry::awardIds();
    QList<AwardStatus> statuses;
    statuses.reserve(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i)
        statuses.append({ids[i], achieved[i], texts(AwardRegistry::descriptionKey(ids[i]), {})});
    return statuses;
}

} // namespace hortana::services
