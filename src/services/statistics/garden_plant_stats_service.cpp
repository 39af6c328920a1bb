// Area, count and rating figures of garden plants.
#include "services/statistics/garden_plant_stats_service.h"

#include <algorithm>

namespace hortana::services {

using domain::GardenPlant;
using domain::Plant;
using domain::PlantStatus;

namespace {

double optionalValue(const std::optional<qint64> &value) { return value ? double(*value) : 0.0; }
double optionalValue(const std::optional<domain::Number> &value) { return value ? value->toDouble() : 0.0; }

template <typename Value>
void addTo(QList<std::pair<QString, Value>> &figures, const QString &key, Value amount)
{
    for (auto &entry : figures) {
        if (entry.first == key) {
            entry.second += amount;
            return;
        }
    }
    figures.append({key, amount});
}

} // namespace

bool GardenPlantStatsService::isAlive(const GardenPlant &plant)
{
    const PlantStatus status = plant.fields().plantStatus;
    return status == PlantStatus::planted || status == PlantStatus::idea_of_removal || status == PlantStatus::inpot;
}

QList<GardenPlant> GardenPlantStatsService::alivePlants(const QList<GardenPlant> &plants)
{
    QList<GardenPlant> alive;
    for (const GardenPlant &plant : plants) {
        if (isAlive(plant))
            alive.append(plant);
    }
    return alive;
}

QString GardenPlantStatsService::growtypeCategoryKey(const QString &growtype)
{
    const QString code = growtype.toUpper();
    if (code == u"PA" || code == u"PB")
        return QStringLiteral("PA");
    if (code == u"P" || code == u"PP")
        return QStringLiteral("PP");
    return code;
}

double GardenPlantStatsService::getAreaFromGardenPlants(const QList<GardenPlant> &plants)
{
    double area = 0.0;
    for (const GardenPlant &plant : plants)
        area += plant.occupiedSpace().value_or(0.0);
    return area;
}

double GardenPlantStatsService::getAverageRatingPerM2(const QList<GardenPlant> &plants, const PlantValue &value)
{
    AreaWeightedMean mean;
    for (const GardenPlant &plant : plants) {
        const double space = plant.occupiedSpace().value_or(0.0);
        mean.add(space != 0.0 ? value(plant.plant()) : 0.0, space);
    }
    return mean.value();
}

double GardenPlantStatsService::getAverageNectarPerM2(const QList<GardenPlant> &plants)
{
    return getAverageRatingPerM2(plants, [](const Plant &p) { return optionalValue(p.nectar()); });
}

double GardenPlantStatsService::getAveragePollenPerM2(const QList<GardenPlant> &plants)
{
    return getAverageRatingPerM2(plants, [](const Plant &p) { return optionalValue(p.pollen()); });
}

double GardenPlantStatsService::getAverageEdibilityPerM2(const QList<GardenPlant> &plants)
{
    return getAverageRatingPerM2(plants, [](const Plant &p) { return optionalValue(p.edibility_rating_zd()); });
}

double GardenPlantStatsService::getAverageMedicinePerM2(const QList<GardenPlant> &plants)
{
    return getAverageRatingPerM2(plants, [](const Plant &p) { return optionalValue(p.medicine_rating_zd()); });
}

double GardenPlantStatsService::getAverageOtherUsePerM2(const QList<GardenPlant> &plants)
{
    return getAverageRatingPerM2(plants, [](const Plant &p) { return optionalValue(p.otheruse_rating_zd()); });
}

double GardenPlantStatsService::getAverageOverallRatingPerM2(const QList<GardenPlant> &plants)
{
    return getAverageRatingPerM2(plants, [](const Plant &p) { return optionalValue(p.overall_rating_zd()); });
}

OrderedFigures GardenPlantStatsService::getAllAverageRatingsPerM2(const QList<GardenPlant> &plants)
{
    return {{QStringLiteral("edible"), getAverageEdibilityPerM2(plants)},
            {QStringLiteral("medicinal"), getAverageMedicinePerM2(plants)},
            {QStringLiteral("other"), getAverageOtherUsePerM2(plants)},
            {QStringLiteral("overall"), getAverageOverallRatingPerM2(plants)}};
}

double GardenPlantStatsService::getTotalArea(const domain::Garden &garden)
{
    return getAreaFromGardenPlants(garden.gardenPlants());
}

OrderedFigures GardenPlantStatsService::getAreaPerCategory(const domain::Garden &garden)
{
    OrderedFigures areas;
    for (const GardenPlant &plant : garden.gardenPlants())
        addTo(areas, growtypeCategoryKey(plant.plant().growtype()), plant.occupiedSpace().value_or(0.0));
    return areas;
}

QList<std::pair<QString, qint64>> GardenPlantStatsService::getCountPerCategory(const domain::Garden &garden)
{
    QList<std::pair<QString, qint64>> counts;
    for (const GardenPlant &plant : garden.gardenPlants())
        addTo(counts, growtypeCategoryKey(plant.plant().growtype()), plant.fields().copies);
    return counts;
}

qint64 GardenPlantStatsService::getTotalAlivePlantCopiesCount(const domain::Garden &garden)
{
    qint64 copies = 0;
    for (const GardenPlant &plant : garden.gardenPlants()) {
        if (isAlive(plant))
            copies += plant.fields().copies;
    }
    return copies;
}

double GardenPlantStatsService::getTotalAliveArea(const domain::Garden &garden)
{
    double area = 0.0;
    for (const GardenPlant &plant : garden.gardenPlants()) {
        if (isAlive(plant))
            area += plant.occupiedSpace().value_or(0.0);
    }
    return area;
}

qint64 GardenPlantStatsService::getTotalAlivePlantCount(const domain::Garden &garden)
{
    return std::count_if(garden.gardenPlants().begin(), garden.gardenPlants().end(),
                         [](const GardenPlant &plant) { return isAlive(plant); });
}

} // namespace hortana::services
