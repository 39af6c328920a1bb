// The report's garden statistics figures.
#include "services/export/garden_stats_figures.h"

#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/planning_panel_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hortana::services {

using domain::GardenPlant;
using planning::finiteOrZero;

namespace {

constexpr double maxCoveragePercent = 9999.0;
// Stands in for the lifespan when the catalogue gives none of at least 1.
constexpr qint64 maxAgeWhenUnknown = 80;

// A contribution to a total: catalogue texts can read as NaN or ∞, and a clamp lets NaN
// through, so anything not finite counts 0 before the clamp.
double contribution(double value)
{
    // Negative values count 0 too, so one plant can never lower a total.
    return std::max(0.0, finiteOrZero(value));
}

// The order is the preference. Missing, zero, negative and non-finite candidates are all passed
// over: none, 0, 2.5 gives 2.5. With no usable candidate the result is 0, which makes the firewood
// volume 0.
double firstAboveZero(std::initializer_list<std::optional<double>> candidates)
{
    for (const std::optional<double> &candidate : candidates)
        if (candidate && finiteOrZero(*candidate) > 0.0)
            return *candidate;
    return 0.0;
}

std::optional<double> valueOf(const std::optional<domain::Number> &number)
{
    return number ? std::optional<double>(number->toDouble()) : std::nullopt;
}

} // namespace

// A constant times nectar cubed, area and maturity; no nectar or no area gives 0. Because of the
// cube, nectar 4 counts eight times as much as nectar 2 (64 against 8).
double GardenStatsFigures::estimatedHoneyKg(const GardenPlant &plant, int currentYear)
{
    const double nectar = double(plant.plant().nectar().value_or(0));
    // Written as "not above zero" because a NaN fails this test as well, while it would slip past
    // `<= 0.0`.
    if (!(nectar > 0.0))
        return 0.0;
    const double area = finiteOrZero(plant.occupiedSpace().value_or(0.0));
    if (!(area > 0.0))
        return 0.0;
    const double age = double(plant.gpAge(currentYear).value_or(0));
    const qint64 fruitsAfter = plant.plant().fruits_after_years();
    // A fruiting age below 1 counts as missing and is replaced by the default.
    const double maturity = planning::honeyMaturity(age, fruitsAfter < 1 ? planning::fruitsAfterYearsWhenMissing : fruitsAfter);
    return contribution(planning::honeyKgPerNectarCubedPerSquareMetre * nectar * nectar * nectar * area * maturity);
}

// Treats the plant as a cylinder, scales its volume by 0.01 / 0.7 and reduces it with age.
// Diameter 4, height 5, age 20 and no known lifespan: radius 0.5, volume about 3.93, factor 0.75,
// result about 0.042.
double GardenStatsFigures::estimatedFirewoodRmPerYear(const GardenPlant &plant, int currentYear)
{
    // Only growth types starting with B, S or K, in either case, yield wood.
    const QString growtype = plant.plant().growtype().toUpper();
    if (!growtype.startsWith(u'B') && !growtype.startsWith(u'S') && !growtype.startsWith(u'K'))
        return 0.0;
    const double age = double(plant.gpAge(currentYear).value_or(0));
    if (!(age > 0.0))
        return 0.0;
    const GardenPlant::Fields &f = plant.fields();
    // The plant's own measurements come before the catalogue's. Diameter and height are chosen
    // separately, so they may come from different sources.
    const double diameter = firstAboveZero({f.diameter, valueOf(f.maxWidth), plant.plant().width().toDouble()});
    const double height = firstAboveZero({valueOf(f.height), valueOf(f.maxHeight), plant.plant().height().toDouble()});
    // Diameter 4 gives 0.5; from diameter 12 on the radius stays at 1.5.
    const double radius = std::clamp(diameter / 8.0, 0.0, 1.5);
    const double volume = std::numbers::pi * radius * radius * height;
    if (!(volume > 0.0))
        return 0.0;
    const qint64 ageMax = plant.plant().age_max();
    const double lifespan = double(ageMax >= 1 ? ageMax : maxAgeWhenUnknown);
    // The share of life passed is capped at 0.7, so the factor never drops below 0.3: with
    // lifespan 80, age 20 gives 0.75 and age 100 gives 0.3.
    const double factor = std::clamp(1.0 - std::clamp(age / lifespan, 0.0, 0.7), 0.0, 1.0);
    return contribution(volume * 0.01 / 0.7 * factor);
}

// A need of 0 divides to ∞ or NaN, which becomes 0 rather than the maximum. A total of 250 for a
// need of 1000 gives 25.
double GardenStatsFigures::coveragePercent(double total, double yearlyNeed)
{
    return std::clamp(finiteOrZero(total / yearlyNeed * 100.0), 0.0, maxCoveragePercent);
}

QString GardenStatsFigures::coverageText(double percent)
{
    return planning::fixed(std::clamp(finiteOrZero(percent), 0.0, maxCoveragePercent), 0) + u" %"_qs;
}

// The limits are inclusive: exactly 25 takes the middle colour, exactly 100 the top one. NaN
// counts as 0 and takes the lowest. Values are ARGB, fully opaque.
quint32 GardenStatsFigures::coverageColour(double percent)
{
    const double p = std::clamp(finiteOrZero(percent), 0.0, 100.0);
    if (p >= 100.0)
        return 0xFF388E3C;
    if (p >= 25.0)
        return 0xFF66BB6A;
    return 0xFFFFCA28;
}

// Stops at the full track: 25 on a track of 200 gives 50, while 250 gives 200 although the text
// still says 250.
double GardenStatsFigures::coverageFillWidth(double percent, double trackWidth)
{
    return trackWidth * std::clamp(finiteOrZero(percent), 0.0, 100.0) / 100.0;
}

QString GardenStatsFigures::harvestText(double kg)
{
    return planning::fixed(kg, 1) + u" kg"_qs;
}

// Zero, negative and non-finite ratings show a dash; one decimal below 10, none from 10 on.
QString GardenStatsFigures::ratingChipText(double value)
{
    value = finiteOrZero(value);
    if (!(value > 0.0))
        return u"–"_qs;
    return planning::fixed(value, value < 10.0 ? 1 : 0);
}

// The ratings are averages from the statistics service; the other figures are summed in one pass
// over the plants. Coverage comes last because it divides the finished totals by one person's
// yearly need. An empty garden leaves the sums at their starting values.
GardenStatsFigures GardenStatsFigures::of(const domain::Garden &garden, int currentYear)
{
    const QList<GardenPlant> &plants = garden.gardenPlants();
    GardenStatsFigures figures;
    figures.overallRating = finiteOrZero(GardenPlantStatsService::getAverageOverallRatingPerM2(plants));
    figures.edibility = finiteOrZero(GardenPlantStatsService::getAverageEdibilityPerM2(plants));
    figures.medicine = finiteOrZero(GardenPlantStatsService::getAverageMedicinePerM2(plants));
    figures.otherUse = finiteOrZero(GardenPlantStatsService::getAverageOtherUsePerM2(plants));
    figures.nectar = finiteOrZero(GardenPlantStatsService::getAverageNectarPerM2(plants));
    figures.pollen = finiteOrZero(GardenPlantStatsService::getAveragePollenPerM2(plants));
    for (const GardenPlant &plant : plants) {
        // The yield by age is asked only when there is no yield by area; a yield by area of 0 is a
        // value and stays 0.
        const double harvest = contribution(plant.yieldByArea().or_else([&] { return plant.yieldByAge(); }).value_or(0.0));
        figures.harvestKg += harvest;
        // Uses the harvest already cleaned above, so a plant without a usable yield adds no
        // calories.
        figures.calories += contribution(harvest * plant.calPerGram());
        figures.carbohydrates += contribution(plant.carbohydrates());
        figures.fat += contribution(plant.fat());
        figures.protein += contribution(plant.protein());
        figures.honeyKg += estimatedHoneyKg(plant, currentYear);
        figures.firewoodRmPerYear += estimatedFirewoodRmPerYear(plant, currentYear);
    }
    const auto need = [](const char *key) { return domain::yearlyNeedPerPerson(QString::fromLatin1(key)); };
    figures.coverage = {CoverageFigure{"tCALORIES", coveragePercent(figures.calories, need("calories"))},
                        CoverageFigure{"tCARBOHYDRATES", coveragePercent(figures.carbohydrates, need("carbs"))},
                        CoverageFigure{"tFAT", coveragePercent(figures.fat, need("fat"))},
                        CoverageFigure{"tPROTEIN", coveragePercent(figures.protein, need("protein"))}};
    return figures;
}

} // namespace hortana::services
