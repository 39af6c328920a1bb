// Firewood, energy, honey and fruit money of a garden plant, and their pictograms.
#include "services/yield/garden_plant_rating_widgets.h"

#include "services/statistics/tree_yield.h"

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

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

// The figures themselves are the statistics' own; the pictograms only show them.
double GardenPlantRatingWidgets::calcTotalTreeAsFirewoodPerCopy(const GardenPlant &gp)
{
    return TreeYield::calcTotalTreeAsFirewoodPerCopy(gp);
}

double GardenPlantRatingWidgets::calcTotalTreeAsFirewoodWithCopies(const GardenPlant &gp)
{
    return TreeYield::calcTotalTreeAsFirewoodWithCopies(gp);
}

double GardenPlantRatingWidgets::calcEnergyFromFirewoodPerCopy(const GardenPlant &gp)
{
    return TreeYield::calcEnergyFromFirewoodPerCopy(gp);
}

double GardenPlantRatingWidgets::calcEnergyFromFirewoodWithCopies(const GardenPlant &gp)
{
    return TreeYield::calcEnergyFromFirewoodWithCopies(gp);
}

double GardenPlantRatingWidgets::calcMoneyFromFirewoodEnergyPerCopy(const GardenPlant &gp)
{
    return TreeYield::calcMoneyFromFirewoodEnergyPerCopy(gp);
}

double GardenPlantRatingWidgets::calcMoneyFromFirewoodEnergyWithCopies(const GardenPlant &gp)
{
    return TreeYield::calcMoneyFromFirewoodEnergyWithCopies(gp);
}

double GardenPlantRatingWidgets::calculateHoneyKgPerCopy(const GardenPlant &gp)
{
    return TreeYield::calculateHoneyKgPerCopy(gp);
}

double GardenPlantRatingWidgets::calcMoneyFromHoneyPerCopy(const GardenPlant &gp)
{
    return TreeYield::moneyFromHoneyPerCopy(gp);
}

double GardenPlantRatingWidgets::calcMoneyFromFruitsPerCopy(const GardenPlant &gp)
{
    return TreeYield::moneyFromFruitsPerCopy(gp);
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
