// Figures of the gardens overview.
#include "services/statistics/garden_list_figures.h"

#include "services/statistics/garden_plant_stats_service.h"

namespace hortana::services {

GardenListFigures GardenListFigures::of(const domain::Garden &garden)
{
    GardenListFigures figures;
    for (const domain::GardenPlant &plant : garden.gardenPlants()) {
        ++figures.plantCount;
        figures.copies += plant.fields().copies;
        if (!GardenPlantStatsService::isAlive(plant))
            continue;
        figures.aliveArea += plant.occupiedSpace().value_or(0.0);
        figures.calories += plant.totalCalories();
        figures.carbohydrates += plant.carbohydrates();
        figures.fat += plant.fat();
        figures.protein += plant.protein();
    }
    return figures;
}

QString GardenListFigures::countText(const QString &plantsWord) const
{
    QString text = QString::number(plantCount);
    if (copies != plantCount)
        text += u" ("_qs + QString::number(copies) + u')';
    return text + u' ' + plantsWord;
}

GardenOverviewTotals GardenOverviewTotals::of(const QList<domain::Garden> &gardens)
{
    GardenOverviewTotals totals;
    totals.gardens = int(gardens.size());
    for (const domain::Garden &garden : gardens)
        totals.plantRecords += garden.gardenPlants().size();
    return totals;
}

QString GardenOverviewTotals::footerText(const QString &gardensLabel, const QString &plantsLabel) const
{
    return u"%1: %2   |   %3: %4"_qs.arg(gardensLabel, QString::number(gardens), plantsLabel, QString::number(plantRecords));
}

} // namespace hortana::services
