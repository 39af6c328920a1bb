// The garden plant page's figures.
#include "presentation/garden_plant/garden_plant_figures.h"

#include "domain/core/number_text.h"
#include "domain/garden/garden_plant_enums.h"
#include "domain/plant/growth_model.h"
#include "services/statistics/tree_yield.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hortana::presentation::gardenplant {

using domain::GardenPlant;
using domain::GrowthModel;
using domain::Plant;
using domain::PlantStatus;

// Tells whether a season list names the phase. Commas, semicolons and whitespace all separate, so
// "3, 4;5" holds 4. Pieces that are not whole numbers are skipped, and an absent or blank list
// holds nothing.
bool seasonListHolds(const std::optional<QString> &list, int phase)
{
    if (!list || list->trimmed().isEmpty())
        return false;
    // Static, so the expression is compiled once and not on every call.
    static const QRegularExpression separators(QStringLiteral("[,\\s;]+"));
    for (const QString &piece : list->split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = piece.trimmed().toInt(&ok);
        if (ok && value == phase)
            return true;
    }
    return false;
}

// Reads the slots for the calendar in list order. Only commas separate here, values outside 0 to 9
// are left out and repeats are dropped: "3, 4,4,12" gives 3 and 4.
QList<int> calendarSlots(const std::optional<QString> &list)
{
    QList<int> phases;
    if (!list)
        return phases;
    for (const QString &piece : list->split(u',')) {
        bool ok = false;
        const int value = piece.trimmed().toInt(&ok);
        if (ok && value >= 0 && value <= 9 && !phases.contains(value))
            phases.append(value);
    }
    return phases;
}

QList<SeasonStatusLine> seasonStatusLines(const Plant &plant, int phase)
{
    QList<SeasonStatusLine> lines;
    const bool blossom = seasonListHolds(plant.blossom_months(), phase);
    const bool fruit = seasonListHolds(plant.harvestmonth_fruit(), phase);
    const bool leaves = seasonListHolds(plant.harvestmonth_leafs(), phase);
    const bool sap = seasonListHolds(plant.harvestmonth_plantjuice(), phase);
    const bool care = seasonListHolds(plant.harvestmonth_other(), phase);
    // Fruit counts as harvest only with an edibility rating above 5; exactly 5 or no rating leaves
    // it out. The fruiting line below appears either way.
    const bool edibleFruit = fruit && plant.edibility_rating_zd() && plant.edibility_rating_zd()->toDouble() > 5;
    if (blossom)
        lines.append({{QStringLiteral("🌸 "), QStringLiteral("tCURRENTLY_BLOOMING")}, QStringLiteral("#E91E63")});
    if (fruit)
        lines.append({{QStringLiteral("🍎 "), QStringLiteral("tCURRENTLY_FRUITING")}, QStringLiteral("#FF9800")});
    if (leaves || sap || edibleFruit) {
        // The line stays in pieces so that keys can be translated one by one. Leaves and sap
        // together give the mark, tREADY_FOR_HARVEST, " (", tLEAVES, ", ", tSAP and ")".
        QStringList parts{QStringLiteral("🌿 "), QStringLiteral("tREADY_FOR_HARVEST"), QStringLiteral(" (")};
        QStringList names;
        if (leaves)
            names << QStringLiteral("tLEAVES");
        if (sap)
            names << QStringLiteral("tSAP");
        if (edibleFruit)
            names << QStringLiteral("tFRUIT");
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i > 0)
                parts << QStringLiteral(", ");
            parts << names[i];
        }
        parts << QStringLiteral(")");
        lines.append({parts, QStringLiteral("#4CAF50")});
    }
    if (care)
        lines.append({{QStringLiteral("✂️ "), QStringLiteral("tBEST_TIME_FOR_PRUNING")}, QStringLiteral("#2196F3")});
    return lines;
}

std::optional<qint64> plantAge(const GardenPlant &gp, int currentYear)
{
    return gp.gpAge(currentYear);
}

double estimatedTrunkCm(double crownDiameter)
{
    // Written as a negated comparison so that NaN gives 0 as well as zero and negative values. A
    // crown of 1 gives 1.6 and one of 4 about 7.9.
    if (!(crownDiameter > 0.0))
        return 0.0;
    return 1.6 * std::pow(crownDiameter, 1.15);
}

QString shortestText(double value)
{
    return domain::numberText(value);
}

// Builds the width curve with one point per year from 0 to maxAge, both included, so an age of 60
// gives 61 points. Unusable limits return early, before `valid` is set, so callers should check
// it.
GrowthCurve growthCurve(qint64 maxAge, double maxWidth, qint64 growrate, const QString &layer)
{
    GrowthCurve curve;
    if (maxAge <= 0 || !(maxWidth > 0.0) || !std::isfinite(maxWidth))
        return curve;
    const double T = double(maxAge);
    curve.maxAge = T;
    curve.maxWidth = maxWidth;
    curve.speedFactor = GrowthModel::speedFactorFromGrowrate(growrate);
    curve.rate = curve.speedFactor * std::log(1.0 + T) / T;
    // A rate of 0 makes the inflection unbounded: it takes the range's upper end, a
    // negative rate its lower end, without a division by zero.
    const double twoThirds = T - T / 3.0;
    if (growrate == 0)
        curve.rawInflection = std::numeric_limits<double>::infinity();
    else
        curve.rawInflection = twoThirds * (0.3 / double(growrate));
    // The bounds depend on the layer, and other or empty names keep 0 to 10. A raw value of 12
    // stays 12 in layer A but becomes 10 in layer C; a raw 4 becomes 5 in layer A.
    double low = 0.0;
    double high = 10.0;
    if (layer == u"A" || layer == u"B") {
        low = 5.0;
        high = 50.0;
    } else if (layer == u"C" || layer == u"D" || layer == u"K") {
        low = 3.0;
        high = 10.0;
    }
    curve.inflection = std::clamp(curve.rawInflection, low, high);
    for (qint64 i = 0; i <= maxAge; ++i)
        curve.points.append(QPointF(double(i), GrowthModel::gompertz(double(i), maxWidth, curve.rate,
                                                                     curve.inflection, T)));
    curve.valid = true;
    return curve;
}

GrowthCurve growthCurveFor(const GardenPlant &gp, int currentYear)
{
    const std::optional<qint64> age = plantAge(gp, currentYear);
    const std::optional<double> diameter = gp.fields().diameter;
    // Without both an age and a measured diameter there is no present point to mark, so no curve
    // is built at all.
    if (!age || !diameter)
        return {};
    const QString layer = gp.fields().layer ? domain::PlantLayerExtension::name(*gp.fields().layer) : QString();
    GrowthCurve curve = growthCurve(gp.plant().age_max(), gp.plant().width().toDouble(), gp.plant().growrate(), layer);
    curve.presentAge = double(*age);
    curve.presentDiameter = *diameter;
    return curve;
}

double curveTop(const GrowthCurve &curve)
{
    // Starts from the maximum width and rises if a point lies above it, so the whole curve fits
    // the drawing height.
    double top = curve.maxWidth;
    for (const QPointF &p : curve.points)
        top = std::max(top, p.y());
    return top;
}

QPointF curvePosition(const GrowthCurve &curve, double age, double value, double w, double h)
{
    const double top = curveTop(curve);
    if (!(curve.maxAge > 0.0) || !(top > 0.0))
        return {};
    // Screen y grows downwards, so the height is subtracted from h. With a maximum age of 50, a
    // top of 10 and an area of 200 by 100, age 25 and value 4 land at (100, 60).
    return {age / curve.maxAge * w, h - value / top * h};
}

bool firewoodProjects(const GardenPlant &gp)
{
    const PlantStatus status = gp.fields().plantStatus;
    return status == PlantStatus::planted || status == PlantStatus::idea_of_removal || status == PlantStatus::inpot;
}

namespace {

int maxAgeOf(const GardenPlant &gp)
{
    // The lower limit of 1 keeps later clamps from 1 to this age valid, since std::clamp needs
    // ordered bounds. The upper one limits the slider and makes the cast to int lossless.
    return int(std::clamp<qint64>(gp.plant().age_max(), 1, 5000));
}

int presentAgeOf(const GardenPlant &gp, int currentYear)
{
    const std::optional<qint64> age = plantAge(gp, currentYear);
    // An unknown age counts as 1. The value is limited only to the range of int, so it may lie
    // below 1 or above the maximum age; firewoodStartAge() narrows it.
    return age ? int(std::clamp<qint64>(*age, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) : 1;
}

// A copy of the plant as it would be at `age`. The width is tied to the diameter measured at the
// present age, while the height comes from the growth model alone. The original is not changed.
GardenPlant sizedAt(const GardenPlant &gp, const domain::GrowthParams &params, int presentAge, int age,
                    double measured)
{
    GardenPlant::Changes changes;
    changes.diameter = GrowthModel::anchoredWidth(presentAge, params, age, measured);
    changes.height = domain::Number(GrowthModel::heightAtAge(age, params));
    return gp.copyWith(changes);
}

} // namespace

int firewoodStartAge(const GardenPlant &gp, int currentYear)
{
    // A plant of 120 years with a maximum of 80 starts at 80, and one with age 0 starts at 1.
    return std::clamp(presentAgeOf(gp, currentYear), 1, maxAgeOf(gp));
}

FirewoodProjection projectFirewood(const GardenPlant &gp, int selectedAge, int currentYear)
{
    FirewoodProjection p;
    p.maxAge = maxAgeOf(gp);
    p.presentAge = presentAgeOf(gp, currentYear);
    p.selectedAge = std::clamp(selectedAge, 1, p.maxAge);
    // One step per year up to 100 years, then a fixed 100 steps: 80 years give 80 and 400 years
    // give 100.
    p.sliderDivisions = p.maxAge <= 100 ? p.maxAge : 100;
    const Plant &plant = gp.plant();
    // The first letter of the category text serves as the layer for the growth parameters.
    const domain::GrowthParams params = GrowthModel::fromPlant(
        plant.growrate(), plant.getCategoryTxt().left(1), plant.height().toDouble(), plant.age_max(),
        plant.width().toDouble());
    const double measured = gp.fields().diameter.value_or(1.0);
    const GardenPlant atAge = sizedAt(gp, params, p.presentAge, p.selectedAge, measured);
    // The following year is held at the maximum age. At that age both copies are the same and the
    // yearly growth is 0.
    const GardenPlant nextYear = sizedAt(gp, params, p.presentAge, std::clamp(p.selectedAge + 1, 1, p.maxAge), measured);
    p.firewood = services::TreeYield::calcTotalTreeAsFirewoodWithCopies(atAge);
    p.energyMwh = services::TreeYield::calcEnergyFromFirewoodWithCopies(atAge);
    // The growth is the energy gained in one year and never goes below 0, even if the later copy
    // yields less.
    p.yearlyGrowthMwh = std::max(0.0, services::TreeYield::calcEnergyFromFirewoodWithCopies(nextYear) - p.energyMwh);
    return p;
}

QStringList firewoodAgeLine(int selectedAge, int presentAge)
{
    // The sign is written apart from the number. Age 30 against a present 25 reads "+ 5", 20 reads
    // "- 5", and equal ages read "- 0".
    const QString delta = presentAge < selectedAge ? u"+ "_qs + QString::number(selectedAge - presentAge)
                                                   : u"- "_qs + QString::number(presentAge - selectedAge);
    return {u"tAGE"_qs, u": "_qs, QString::number(selectedAge), u" ("_qs, delta, u" "_qs, u"tYEARS"_qs, u")"_qs};
}

MapInfoFigures mapInfoFigures(const GardenPlant &gp, int currentYear)
{
    MapInfoFigures f;
    const auto &fields = gp.fields();
    const Plant &plant = gp.plant();
    // A measured trunk wins over the estimate. With no crown diameter either, a crown of 1 is
    // assumed, which gives 1.6.
    f.trunkCm = fields.trunkDiameter ? fields.trunkDiameter->toDouble() : estimatedTrunkCm(fields.diameter.value_or(1.0));
    if (fields.height) {
        f.height = fields.height->toDouble();
    } else if (fields.diameter && plant.width().toDouble() > 0.0) {
        // Scales the catalogue height by how far the crown has grown: 3 of a full width of 6 and a
        // height of 10 give 5. The width check above prevents a division by zero.
        f.height = *fields.diameter / plant.width().toDouble() * plant.height().toDouble();
    }
    f.hasCopies = fields.copies > 1;
    const std::optional<domain::Number> cataloguePrice = plant.price_per_kg();
    // moneyPrice is always the rounded catalogue price, so 2.5 becomes 3, while shownPrice keeps
    // the decimals and prefers the plant's own harvest price. Both fall back to 4.
    f.moneyPrice = cataloguePrice ? std::round(cataloguePrice->toDouble()) : 4.0;
    f.shownPrice = fields.harvestPricePerKg ? fields.harvestPricePerKg->toDouble()
                                            : (cataloguePrice ? cataloguePrice->toDouble() : 4.0);
    // The age is filled in only when the catalogue plant or a germination year is present;
    // otherwise f.age keeps its initial value.
    if (gp.isWithPlant() || fields.germYear)
        f.age = gp.gpAge(currentYear);
    return f;
}

} // namespace hortana::presentation::gardenplant
