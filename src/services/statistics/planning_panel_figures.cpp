// The planning panels' figures.
#include "services/statistics/planning_panel_figures.h"

#include "domain/core/local_year.h"
#include "domain/garden/garden_simulation.h"
#include "domain/garden/simulated_plant.h"
#include "services/statistics/firewood_heating.h"
#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/tree_yield.h"
#include "services/view/view_helpers.h"
#include "services/yield/garden_plant_rating_widgets.h"

#include <algorithm>
#include <cmath>

namespace hortana::services::planning {

using domain::GardenPlant;

NutrientSums &NutrientSums::operator+=(const NutrientSums &other)
{
    calories += other.calories;
    carbohydrates += other.carbohydrates;
    fat += other.fat;
    protein += other.protein;
    return *this;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

QList<GardenPlant> livingPlants(const domain::Garden &garden)
{
    return GardenPlantStatsService::alivePlants(garden.gardenPlants());
}

double occupiedArea(const QList<GardenPlant> &plants)
{
    double area = 0.0;
    for (const GardenPlant &plant : plants)
        area += finiteOrZero(plant.occupiedSpace().value_or(0.0));
    return area;
}

double honeyMaturity(double age, qint64 fruitsAfterYears)
{
    const double f = double(fruitsAfterYears == 0 || fruitsAfterYears == -1 ? fruitsAfterYearsWhenMissing
                                                                           : fruitsAfterYears);
    const double factor = (age - f + 1.0) / f;
    return std::isfinite(factor) ? std::clamp(factor, 0.0, 1.0) : 0.0;
}

double calculateTotalHoneyKg(const QList<GardenPlant> &plants)
{
    // The clock (and with it the time zone file) is read once, not per plant.
    const int year = domain::currentLocalYear();
    double kg = 0.0;
    for (const GardenPlant &plant : plants) {
        const qint64 nectar = plant.plant().nectar().value_or(0);
        const qint64 cubed = nectar * nectar * nectar;
        const double area = finiteOrZero(plant.occupiedSpace().value_or(0.0));
        const double maturity = honeyMaturity(TreeYield::honeyAgeInYear(plant, year), plant.plant().fruits_after_years());
        kg += finiteOrZero(double(cubed) * honeyKgPerNectarCubedPerSquareMetre * area * maturity);
    }
    return kg;
}

double milkLitres(double remainingMeadow)
{
    return finiteOrZero(remainingMeadow) / 10000.0 * litresOfMilkPerHectare;
}

NutrientSums fruitNutrients(const QList<GardenPlant> &plants)
{
    NutrientSums sums;
    for (const GardenPlant &plant : plants) {
        sums.calories += finiteOrZero(plant.totalCalories());
        sums.carbohydrates += finiteOrZero(plant.carbohydrates());
        sums.fat += finiteOrZero(plant.fat());
        sums.protein += finiteOrZero(plant.protein());
    }
    return sums;
}

NutrientSums milkNutrients(double litres)
{
    return {784.0 * litres, 48.0 * litres, 48.0 * litres, 40.0 * litres};
}

NutrientSums honeyNutrients(double kg)
{
    return {3000.0 * kg, 800.0 * kg, 0.0, 4.0 * kg};
}

std::pair<int, int> dualBarWeights(double fruit, double milk)
{
    fruit = std::max(0.0, finiteOrZero(fruit));
    milk = std::max(0.0, finiteOrZero(milk));
    const double sum = fruit + milk;
    if (!(sum > 0.0))
        return {0, 0};
    // std::round takes halves away from zero.
    return {int(std::round(1000.0 * fruit / sum)), int(std::round(1000.0 * milk / sum))};
}

quint32 valueBarColour(double share)
{
    if (share < 0.3)
        return 0xFF66BB6A;
    if (share < 0.7)
        return 0xFF43A047;
    return 0xFF2E7D32;
}

quint32 occupiedBarColour(double fraction)
{
    if (fraction < 0.3)
        return 0xFF66BB6A;
    if (fraction < 0.7)
        return 0xFFFFA726;
    return 0xFFEF5350;
}

double fillFraction(double value, double maximum)
{
    return progressFraction(value, maximum);
}

YieldFigures YieldFigures::of(const domain::Garden &garden, double referenceArea, double remainingMeadow)
{
    YieldFigures figures;
    const QList<GardenPlant> living = livingPlants(garden);
    figures.hasPlants = !living.isEmpty();
    if (!figures.hasPlants)
        return figures;
    for (const GardenPlant &plant : living)
        figures.fruitKg += finiteOrZero(plant.yieldByArea().value_or(0.0));
    figures.milkLitres = planning::milkLitres(remainingMeadow);
    figures.honeyKg = calculateTotalHoneyKg(living);
    figures.occupiedArea = planning::occupiedArea(living);
    figures.remainingArea = std::max(0.0, finiteOrZero(referenceArea) - figures.occupiedArea);
    figures.fruit = fruitNutrients(living);
    figures.milk = milkNutrients(figures.milkLitres);
    figures.honey = honeyNutrients(figures.honeyKg);
    figures.total = figures.fruit + figures.milk + figures.honey;
    return figures;
}

double fruitMoney(const QList<GardenPlant> &plants)
{
    double value = 0.0;
    for (const GardenPlant &plant : plants)
        value += finiteOrZero(finiteOrZero(plant.yieldByArea().value_or(0.0)) * TreeYield::fruitPricePerKg(plant));
    return value;
}

namespace {

double firewoodMwh(const GardenPlant &plant)
{
    return finiteOrZero(GardenPlantRatingWidgets::calcTotalTreeAsFirewoodWithCopies(plant)
                        * double(plant.plant().kwh_per_rm()) / 1000.0);
}

// The plant with `diameter` as its crown; without one it keeps its own.
GardenPlant withDiameter(const GardenPlant &plant, std::optional<double> diameter)
{
    if (!diameter)
        return plant;
    GardenPlant::Changes change;
    change.diameter = diameter;
    return plant.copyWith(change);
}

} // namespace

double moneyMwhGrowth(const domain::Garden &garden)
{
    double now = 0.0;
    for (const GardenPlant &plant : garden.gardenPlants())
        now += firewoodMwh(plant);
    double ahead = 0.0;
    for (const domain::SimulatedPlant &simulated : domain::GardenSimulation(garden, 1).simulatedPlants()) {
        const GardenPlant &plant = simulated.gardenPlant();
        ahead += firewoodMwh(withDiameter(plant, simulated.futureDiameter()));
    }
    return std::max(0.0, ahead - now);
}

MoneyFigures MoneyFigures::of(const domain::Garden &garden, double remainingMeadow)
{
    MoneyFigures figures;
    const QList<GardenPlant> living = livingPlants(garden);
    figures.hasPlants = !living.isEmpty();
    if (!figures.hasPlants)
        return figures;
    figures.fruit = fruitMoney(living);
    figures.milk = milkLitres(remainingMeadow) * euroPerLitreOfMilk;
    figures.honey = calculateTotalHoneyKg(living) * euroPerKgHoney;
    figures.mwhGrowth = moneyMwhGrowth(garden);
    figures.wood = figures.mwhGrowth * euroPerMwh;
    return figures;
}

double MoneyFigures::total(double animals) const
{
    return fruit + milk + honey + wood + std::max(0.0, finiteOrZero(animals));
}

QList<MoneySegment> MoneyFigures::segments(double animals) const
{
    animals = std::max(0.0, finiteOrZero(animals));
    const double whole = total(animals);
    const double divisor = whole > 0.0 ? whole : 1.0;
    QList<MoneySegment> parts{
        {QStringLiteral("🍎"), QStringLiteral("tFRUIT"), 0xFF388E3C, fruit},
        {QStringLiteral("🥛"), QStringLiteral("tMILK"), 0xFF2196F3, milk},
        {QStringLiteral("🍯"), QStringLiteral("tHONEY"), 0xFFFFA000, honey},
        {QStringLiteral("🔥"), QStringLiteral("tWOOD"), 0xFF6D4C41, wood},
    };
    if (animals > 0.0)
        parts.append({QStringLiteral("🐄"), QStringLiteral("tANIMALS"), 0xFFFF7043, animals});
    for (MoneySegment &part : parts) {
        part.share = part.value / divisor;
        part.weight = std::clamp(int(std::trunc(part.share * 1000.0)), 1, 1000);
    }
    // With every value 0 the four parts stand equally wide.
    return parts;
}

QList<std::pair<QString, double>> countBlossomAreas(const QList<GardenPlant> &plants)
{
    QList<std::pair<QString, double>> areas;
    for (const GardenPlant &plant : plants) {
        const std::optional<QString> name = plant.plant().blossom_color();
        if (!name || name->isEmpty())
            continue;
        const double area = finiteOrZero(plant.occupiedSpace().value_or(0.0));
        const auto known = std::find_if(areas.begin(), areas.end(), [&](const auto &entry) { return entry.first == *name; });
        if (known == areas.end())
            areas.append({*name, area});
        else
            known->second += area;
    }
    return areas;
}

QList<ColourShare> blossomColourShares(const QList<GardenPlant> &plants)
{
    const double total = occupiedArea(plants);
    QList<ColourShare> shares;
    if (!(total > 0.0))
        return shares;
    for (const auto &[name, area] : countBlossomAreas(plants)) {
        const quint32 colour = getColorFromName(std::optional<QString>(name));
        const double share = std::clamp(area / total, 0.0, 1.0);
        const auto known = std::find_if(shares.begin(), shares.end(), [&](const ColourShare &s) { return s.colour == colour; });
        if (known == shares.end())
            shares.append({colour, share});
        else
            known->share = share;
    }
    return shares;
}

int petalCount(double share)
{
    return std::max(1, int(std::round(std::clamp(finiteOrZero(share), 0.0, 1.0) * 20.0)));
}

FlowerHoneyFigures FlowerHoneyFigures::of(const domain::Garden &garden, double referenceArea)
{
    FlowerHoneyFigures figures;
    const QList<GardenPlant> living = livingPlants(garden);
    figures.colours = blossomColourShares(living);
    double wind = 0.0;
    double insect = 0.0;
    for (const GardenPlant &plant : living) {
        const double area = finiteOrZero(plant.occupiedSpace().value_or(0.0));
        (plant.plant().pollination() == u"W" ? wind : insect) += area;
    }
    const double whole = wind + insect;
    if (whole > 0.0) {
        figures.windShare = wind / whole;
        figures.insectShare = insect / whole;
    }
    figures.honeyKg = calculateTotalHoneyKg(living);
    figures.occupiedArea = planning::occupiedArea(living);
    figures.referenceArea = finiteOrZero(referenceArea);
    return figures;
}

FirewoodFigures FirewoodFigures::of(const domain::Garden &garden, double referenceArea)
{
    FirewoodFigures figures;
    const QList<GardenPlant> living = livingPlants(garden);
    figures.hasPlants = !living.isEmpty();
    if (!figures.hasPlants)
        return figures;
    // The heating block computes the same stock and the growth on modelled diameters.
    const FirewoodHeating heating = FirewoodHeating::compute(garden);
    figures.stockRm = finiteOrZero(heating.woodVolume);
    figures.energyMwh = finiteOrZero(heating.totalKwh / 1000.0);
    figures.growthMwh = finiteOrZero(heating.growthKwh / 1000.0);
    figures.occupiedArea = planning::occupiedArea(living);
    figures.referenceArea = finiteOrZero(referenceArea);
    return figures;
}

QString fixed(double value, int decimals)
{
    return QString::number(finiteOrZero(value), 'f', decimals);
}

} // namespace hortana::services::planning
