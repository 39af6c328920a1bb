// Firewood, honey and fruit figures of a garden plant.
#include "services/statistics/tree_yield.h"

#include "domain/core/local_year.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hortana::services {

using domain::GardenPlant;

namespace {

double ratio(double value, double divisor)
{
    // A zero divisor (no catalogue width, no copies) gives 0, never NaN or infinity.
    if (divisor == 0.0)
        return 0.0;
    const double result = value / divisor;
    return std::isfinite(result) ? result : 0.0;
}

} // namespace

double TreeYield::firewoodVolume(const GardenPlant &plant, std::optional<double> diameter, double factor)
{
    const auto &f = plant.fields();
    if (!diameter)
        return 0.0;
    const double d = *diameter;
    const double height = f.height ? f.height->toDouble()
                                   : ratio(d, plant.plant().width().toDouble()) * plant.plant().height().toDouble();
    const double trunkCm = f.trunkDiameter ? f.trunkDiameter->toDouble() : (d > 0 ? 1.6 * std::pow(d, 1.15) : 0.0);
    const double radius = trunkCm / 200.0;
    const double volume = height * radius * radius * std::numbers::pi * factor;
    return std::isfinite(volume) ? volume : 0.0;
}

double TreeYield::calcTotalTreeAsFirewoodPerCopy(const GardenPlant &plant)
{
    return firewoodVolume(plant, plant.fields().diameter, 0.5);
}

double TreeYield::calcTotalTreeAsFirewoodWithCopies(const GardenPlant &plant)
{
    return firewoodVolume(plant, plant.fields().diameter, 1.4 * double(plant.fields().copies));
}

double TreeYield::firewoodWithCopiesAtDiameter(const GardenPlant &plant, double diameter)
{
    return firewoodVolume(plant, diameter, 1.4 * double(plant.fields().copies));
}

double TreeYield::calcEnergyFromFirewoodPerCopy(const GardenPlant &plant)
{
    return calcTotalTreeAsFirewoodPerCopy(plant) * double(plant.plant().kwh_per_rm()) / 1000.0;
}

double TreeYield::calcEnergyFromFirewoodWithCopies(const GardenPlant &plant)
{
    return calcTotalTreeAsFirewoodWithCopies(plant) * double(plant.plant().kwh_per_rm()) / 1000.0;
}

double TreeYield::calcMoneyFromFirewoodEnergyPerCopy(const GardenPlant &plant)
{
    return calcEnergyFromFirewoodPerCopy(plant) * euroPerMwh;
}

double TreeYield::calcMoneyFromFirewoodEnergyWithCopies(const GardenPlant &plant)
{
    return calcEnergyFromFirewoodWithCopies(plant) * euroPerMwh;
}

double TreeYield::maturity(double age, double fruitsAfterYears)
{
    if (fruitsAfterYears == 0.0)
        return age >= 0 ? 1.0 : 0.0;
    return std::clamp((age - fruitsAfterYears + 1.0) / fruitsAfterYears, 0.0, 1.0);
}

std::optional<qint64> TreeYield::ageInYear(const GardenPlant &plant, int currentYear)
{
    if (plant.isWithPlant())
        return plant.gpAge();
    if (plant.fields().germYear)
        return currentYear - *plant.fields().germYear;
    return std::nullopt;
}

double TreeYield::honeyAge(const GardenPlant &plant)
{
    return honeyAgeInYear(plant, domain::currentLocalYear());
}

double TreeYield::honeyAgeInYear(const GardenPlant &plant, int currentYear)
{
    if (plant.isWithPlant()) {
        if (const auto age = plant.gpAge(currentYear))
            return double(*age);
    }
    if (plant.fields().germYear)
        return double(currentYear - *plant.fields().germYear);
    return 1.0;
}

double TreeYield::calculateHoneyKgPerCopy(const GardenPlant &plant)
{
    const double nectar = double(plant.plant().nectar().value_or(0));
    const double area = plant.occupiedSpace().value_or(1.0);
    const double m = maturity(honeyAge(plant), double(plant.plant().fruits_after_years()));
    const double honey = nectar * nectar * nectar * honeyKgPerNectarCubedPerM2 * ratio(area, double(plant.fields().copies)) * m;
    return std::isfinite(honey) ? honey : 0.0;
}

double TreeYield::moneyFromHoneyPerCopy(const GardenPlant &plant)
{
    return calculateHoneyKgPerCopy(plant) * euroPerKgHoney;
}

double TreeYield::fruitPricePerKg(const GardenPlant &plant)
{
    if (plant.fields().harvestPricePerKg)
        return plant.fields().harvestPricePerKg->toDouble();
    if (plant.plant().price_per_kg())
        return plant.plant().price_per_kg()->toDouble();
    return defaultEuroPerKgFruit;
}

double TreeYield::moneyFromFruitsPerCopy(const GardenPlant &plant)
{
    return ratio(plant.yieldByArea().value_or(0.0), double(plant.fields().copies)) * fruitPricePerKg(plant);
}

} // namespace hortana::services
