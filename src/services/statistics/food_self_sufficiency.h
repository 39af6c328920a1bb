// How long a garden could feed one person: the counted plants and animals, their
// yearly food totals and the coverage text.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>

namespace hortana::services {

struct FoodSelfSufficiencyOptions final
{
    bool includeAnnuals = false;
    bool includeOptionals = false;
    bool includeAnimals = false;
};

// Yearly food of some source, kcal and grams.
struct YearlyFood final
{
    double kcal = 0.0;
    double carbohydrates = 0.0;
    double fat = 0.0;
    double protein = 0.0;
};

struct FoodSelfSufficiency final
{
    static constexpr double dailyNeedKcal = 2000.0;

    YearlyFood food;
    // Kilograms a year of the counted plants; animals never add to it.
    double fruitWeightKg = 0.0;
    qsizetype plantCount = 0;

    // Living plants; annuals (layer G) only with includeAnnuals, plants not fixed in the
    // plan only with includeOptionals. A plant without a layer is no annual.
    [[nodiscard]] static bool isCounted(const domain::GardenPlant &plant, const FoodSelfSufficiencyOptions &options);
    [[nodiscard]] static QList<domain::GardenPlant> countedPlants(const QList<domain::GardenPlant> &plants,
                                                                  const FoodSelfSufficiencyOptions &options);
    // The animals' yearly food is added only with includeAnimals.
    [[nodiscard]] static FoodSelfSufficiency compute(const QList<domain::GardenPlant> &plants,
                                                     const FoodSelfSufficiencyOptions &options,
                                                     const QList<YearlyFood> &animals = {});
};

// "tCOVERS_PERCENT_OF_DAILY_NEED" below one day's need, else "tCOVERS_DURATION" with
// years, months (30 days), weeks and days, zero parts left out.
[[nodiscard]] QString getCalorieCoverageText(double kcal, const domain::TextLookup &texts);

} // namespace hortana::services
