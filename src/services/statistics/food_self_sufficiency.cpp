// Food totals of a garden and the coverage text.
#include "services/statistics/food_self_sufficiency.h"

#include "services/statistics/garden_plant_stats_service.h"

#include <QStringList>

#include <cmath>

namespace hortana::services {

using domain::GardenPlant;

bool FoodSelfSufficiency::isCounted(const GardenPlant &plant, const FoodSelfSufficiencyOptions &options)
{
    if (!GardenPlantStatsService::isAlive(plant))
        return false;
    if (!options.includeAnnuals && plant.fields().layer == domain::PlantLayer::G)
        return false;
    return options.includeOptionals || plant.fields().isPlanted;
}

QList<GardenPlant> FoodSelfSufficiency::countedPlants(const QList<GardenPlant> &plants,
                                                      const FoodSelfSufficiencyOptions &options)
{
    QList<GardenPlant> counted;
    for (const GardenPlant &plant : plants) {
        if (isCounted(plant, options))
            counted.append(plant);
    }
    return counted;
}

FoodSelfSufficiency FoodSelfSufficiency::compute(const QList<GardenPlant> &plants,
                                                 const FoodSelfSufficiencyOptions &options,
                                                 const QList<YearlyFood> &animals)
{
    FoodSelfSufficiency result;
    for (const GardenPlant &plant : plants) {
        if (!isCounted(plant, options))
            continue;
        ++result.plantCount;
        result.food.kcal += plant.totalCalories();
        result.food.carbohydrates += plant.carbohydrates();
        result.food.fat += plant.fat();
        result.food.protein += plant.protein();
        result.fruitWeightKg += plant.yieldByArea().value_or(0.0);
    }
    if (options.includeAnimals) {
        for (const YearlyFood &animal : animals) {
            result.food.kcal += animal.kcal;
            result.food.carbohydrates += animal.carbohydrates;
            result.food.fat += animal.fat;
            result.food.protein += animal.protein;
        }
    }
    return result;
}

namespace {

QString formatUnit(qint64 count, const char *singular, const char *plural, const domain::TextLookup &texts)
{
    if (count < 1)
        return QString();
    return QString::number(count) + QLatin1Char(' ')
           + texts(QString::fromLatin1(count == 1 ? singular : plural), {});
}

} // namespace

QString getCalorieCoverageText(double kcal, const domain::TextLookup &texts)
{
    if (kcal < FoodSelfSufficiency::dailyNeedKcal) {
        const qint64 percent = qint64(std::round(kcal / FoodSelfSufficiency::dailyNeedKcal * 100.0));
        return texts(QStringLiteral("tCOVERS_PERCENT_OF_DAILY_NEED"), {{QStringLiteral("percent"), QString::number(percent)}});
    }
    const qint64 days = qint64(std::floor(kcal / FoodSelfSufficiency::dailyNeedKcal));
    qint64 years = 0, months = 0, weeks = 0, rest = days;
    if (days > 365) {
        years = rest / 365;
        rest %= 365;
    }
    if (days > 60) {
        months = rest / 30;
        rest %= 30;
    }
    if (days > 14) {
        weeks = rest / 7;
        rest %= 7;
    }
    QStringList parts;
    for (const QString &part : {formatUnit(years, "tYEAR", "tYEARS", texts), formatUnit(months, "tMONTH", "tMONTHS", texts),
                                formatUnit(weeks, "tWEEK", "tWEEKS", texts), formatUnit(rest, "tDAY", "tDAYS", texts)}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return texts(QStringLiteral("tCOVERS_DURATION"), {{QStringLiteral("duration"), parts.join(QLatin1Char(' '))}});
}

} // namespace hortana::services
