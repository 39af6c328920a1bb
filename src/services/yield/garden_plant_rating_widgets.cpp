// Firewood, energy, honey and fruit money of a garden plant, and their pictograms.
#include "services/yield/garden_plant_rating_widgets.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hortana::services {

using domain::GardenPlant;

namespace {

// Where a count of copies is 0 a per-copy figure has no value: show 0, never
// NaN or infinity.
double safeDivide(double numerator, double denominator)
{
    if (denominator == 0.0)
        return 0.0;
    const double result = numerator / denominator;
    return std::isfinite(result) ? result : 0.0;
}

double estimatedTrunkDiameterCm(double crownDiameter)
{
    return crownDiameter > 0.0 ? 1.6 * std::pow(crownDiameter, 1.15) : 0.0;
}

// The catalogue's mature height scaled by how far the crown has grown towards
// the catalogue width.
double estimatedHeight(const GardenPlant &gp, double crownDiameter)
{
    return safeDivide(crownDiameter, gp.plant().width().toDouble()) * gp.plant().height().toDouble();
}

double cylinder(double height, double trunkDiameterCm)
{
    const double radius = trunkDiameterCm / 200.0;
    return height * radius * radius * std::numbers::pi;
}

// Height × trunk radius² × π of the tree as it stands, or none without a crown.
std::optional<double> treeVolume(const GardenPlant &gp)
{
    const auto &f = gp.fields();
    if (!f.diameter)
        return std::nullopt;
    const double d = *f.diameter;
    const double height = f.height ? f.height->toDouble() : estimatedHeight(gp, d);
    const double trunk = f.trunkDiameter ? f.trunkDiameter->toDouble() : estimatedTrunkDiameterCm(d);
    const double volume = cylinder(height, trunk);
    return std::isfinite(volume) ? volume : 0.0;
}

double toMwh(const GardenPlant &gp, double firewood)
{
    return firewood * static_cast<double>(gp.plant().kwh_per_rm()) / 1000.0;
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

double GardenPlantRatingWidgets::calcTotalTreeAsFirewoodPerCopy(const GardenPlant &gp)
{
    return treeVolume(gp).value_or(0.0) * firewoodFactorPerCopy;
}

double GardenPlantRatingWidgets::calcTotalTreeAsFirewoodWithCopies(const GardenPlant &gp)
{
    return treeVolume(gp).value_or(0.0) * firewoodFactorWithCopies * static_cast<double>(gp.fields().copies);
}

double GardenPlantRatingWidgets::calcEnergyFromFirewoodPerCopy(const GardenPlant &gp)
{
    return toMwh(gp, calcTotalTreeAsFirewoodPerCopy(gp));
}

double GardenPlantRatingWidgets::calcEnergyFromFirewoodWithCopies(const GardenPlant &gp)
{
    return toMwh(gp, calcTotalTreeAsFirewoodWithCopies(gp));
}

double GardenPlantRatingWidgets::calcMoneyFromFirewoodEnergyPerCopy(const GardenPlant &gp)
{
    return calcEnergyFromFirewoodPerCopy(gp) * euroPerMwh;
}

double GardenPlantRatingWidgets::calcMoneyFromFirewoodEnergyWithCopies(const GardenPlant &gp)
{
    return calcEnergyFromFirewoodWithCopies(gp) * euroPerMwh;
}

double GardenPlantRatingWidgets::calculateHoneyKgPerCopy(const GardenPlant &gp)
{
    const double nectar = static_cast<double>(gp.plant().nectar().value_or(0));
    const double area = gp.occupiedSpace().value_or(1.0);
    // A joined record's stored age first, else this year minus the germ year.
    const double age = static_cast<double>(gp.gpAge().value_or(1));
    const double fruitsAfter = static_cast<double>(gp.plant().fruits_after_years());
    const double maturity = std::clamp(safeDivide(age - fruitsAfter + 1.0, fruitsAfter), 0.0, 1.0);
    const double honey = nectar * nectar * nectar * honeyKgPerNectarCubedPerSquareMetre *
                         safeDivide(area, static_cast<double>(gp.fields().copies)) * maturity;
    return std::isfinite(honey) ? honey : 0.0;
}

double GardenPlantRatingWidgets::calcMoneyFromHoneyPerCopy(const GardenPlant &gp)
{
    return calculateHoneyKgPerCopy(gp) * euroPerKgHoney;
}

double GardenPlantRatingWidgets::calcMoneyFromFruitsPerCopy(const GardenPlant &gp)
{
    double price = defaultEuroPerKgFruit;
    if (gp.fields().harvestPricePerKg)
        price = gp.fields().harvestPricePerKg->toDouble();
    else if (gp.plant().price_per_kg())
        price = gp.plant().price_per_kg()->toDouble();
    return safeDivide(gp.yieldByArea().value_or(0.0), static_cast<double>(gp.fields().copies)) * price;
}

std::optional<RatingPictogram> GardenPlantRatingWidgets::moneyIcon(const GardenPlant &gp)
{
    const double total =
        calcMoneyFromFruitsPerCopy(gp) + calcMoneyFromHoneyPerCopy(gp) + calcMoneyFromFirewoodEnergyPerCopy(gp);
    if (!(total > 0.0))
        return std::nullopt;
    return RatingPictogram{QStringLiteral("assets/images/moneyicon.png"), fixed(total, 0) + u"€"_qs,
                           QStringLiteral("tECONOMIC_VALUE")};
}

RatingPictogram GardenPlantRatingWidgets::firewoodIcon(const GardenPlant &gp)
{
    // Its own estimate: a missing crown counts as 1 m, and the plant's own
    // height and trunk diameter are not used.
    const double d = gp.fields().diameter.value_or(1.0);
    double energy = cylinder(estimatedHeight(gp, d), estimatedTrunkDiameterCm(d)) * firewoodFactorPerCopy *
                    static_cast<double>(gp.plant().kwh_per_rm()) / 1000.0;
    if (!std::isfinite(energy))
        energy = 0.0;
    return {QStringLiteral("assets/images/firewoodicon.png"), fixed(energy, 1) + u" MWh"_qs,
            QStringLiteral("tENERGY_VALUE")};
}

std::optional<RatingPictogram> GardenPlantRatingWidgets::honeyIcon(const GardenPlant &gp)
{
    const double honey = calculateHoneyKgPerCopy(gp);
    if (honey == 0.0)
        return std::nullopt;
    return RatingPictogram{QStringLiteral("assets/images/honeyicon.png"), honey > 0.01 ? fixed(honey, 2) : QString(),
                           QStringLiteral("tHONEY")};
}

std::optional<RatingPictogram> GardenPlantRatingWidgets::edibleYieldIcon(const GardenPlant &gp)
{
    const double yield = gp.yieldByArea().value_or(0.0);
    if (!(yield >= 1.0))
        return std::nullopt;
    return RatingPictogram{QStringLiteral("assets/images/fruit.png"),
                           fixed(safeDivide(yield, static_cast<double>(gp.fields().copies)), 0) + u"kg"_qs,
                           QStringLiteral("tEDIBLERATING")};
}

} // namespace hortana::services
