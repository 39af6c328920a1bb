// The planning panels' figures for QML.
#include "presentation/panels/panel_figures.h"

#include "presentation/core/app_state_access.h"
#include "services/statistics/garden_area_cache.h"
#include "services/statistics/planning_panel_figures.h"

namespace hortana::presentation {

namespace planning = services::planning;

namespace {

// The app's cache, or an empty one (a scene without start-up): the garden's size and its
// plants alone then give the areas.
std::shared_ptr<services::GardenAreaCache> areaCache()
{
    // This lookup runs on each call, so the app's cache wins as soon as appService() yields one,
    // even after the fallback has been used.
    if (auto cache = appService<services::GardenAreaCache>())
        return cache;
    // Built once, on the first call that finds no app cache, and shared by later such calls.
    static const auto empty = std::make_shared<services::GardenAreaCache>();
    return empty;
}

// Keys as QML reads them. selfSufficiency() returns them at the top level of its map, yieldOf()
// nests one such map per source.
QVariantMap nutrients(const planning::NutrientSums &sums)
{
    return {{u"calories"_qs, sums.calories},
            {u"carbohydrates"_qs, sums.carbohydrates},
            {u"fat"_qs, sums.fat},
            {u"protein"_qs, sums.protein}};
}

// QColor's constructor from a QRgb ignores the alpha byte, fromRgba() keeps it: 0xFFF44336 becomes
// red 244, green 67, blue 54, fully opaque.
QColor argb(quint32 colour)
{
    return QColor::fromRgba(colour);
}

// A function-local static, so the reference that gardenOf() passes on stays valid after the call.
const domain::Garden &emptyGarden()
{
    static const domain::Garden garden{domain::Garden::Fields{}};
    return garden;
}

// With a null handle the figures are computed from the empty garden, so a QML binding that runs
// before a garden is set still gets a map with the usual keys.
const domain::Garden &gardenOf(GardenHandle *handle)
{
    return handle ? handle->garden() : emptyGarden();
}

} // namespace

QVariantMap PanelFigures::selfSufficiency(GardenHandle *garden, GardenPlantSet *plants)
{
    // A given plant set wins even when it is empty: the result then has hasPlants false and does
    // not fall back to the garden. With neither argument the list is empty too.
    const QList<domain::GardenPlant> counted =
        plants ? plants->plants() : garden ? planning::livingPlants(garden->garden()) : QList<domain::GardenPlant>();
    QVariantMap map = nutrients(planning::fruitNutrients(counted));
    map.insert(u"hasPlants"_qs, !counted.isEmpty());
    return map;
}

// Shapes the yield figures for QML: amounts and areas at the top level, one nutrient map per
// source, and one bar per nutrient with ready-made percent texts and the weights of its fruit and
// milk parts.
QVariantMap PanelFigures::yieldOf(GardenHandle *handle)
{
    const domain::Garden &garden = gardenOf(handle);
    // Held in a local so that both area queries below go to the same cache and it lives through
    // them.
    const auto cache = areaCache();
    const auto figures =
        planning::YieldFigures::of(garden, cache->referenceArea(garden), cache->remainingMeadowFor(garden));
    // One bar's input. `need` is the amount that counts as 100 % and the divisor below, so it must
    // not be zero; fruit, milk and need of a row share one unit.
    struct Row
    {
        const char *key;
        quint32 colour;
        double need;
        double fruit;
        double milk;
    };
    QVariantList bars;
    // The order of the rows is the order of the bars in the result.
    for (const Row &row : {Row{"calories", 0xFFF44336, 730000, figures.fruit.calories, figures.milk.calories},
                           Row{"carbohydrates", 0xFFFF9800, 91000, figures.fruit.carbohydrates, figures.milk.carbohydrates},
                           Row{"fat", 0xFF4CAF50, 29000, figures.fruit.fat, figures.milk.fat},
                           Row{"protein", 0xFF2196F3, 18000, figures.fruit.protein, figures.milk.protein}}) {
        // The weights come from the raw amounts, not from the percentages, so `need` has no
        // influence on them.
        const auto [fruitWeight, milkWeight] = planning::dualBarWeights(row.fruit, row.milk);
        // Percentages are not capped here: 365000 fruit calories against a need of 730000 read
        // "50%", 1095000 read "150%".
        bars.append(QVariantMap{{u"key"_qs, QString::fromLatin1(row.key)},
                                {u"colour"_qs, argb(row.colour)},
                                {u"need"_qs, row.need},
                                {u"fruitPercent"_qs, planning::fixed(row.fruit / row.need * 100.0, 0) + u"%"_qs},
                                {u"milkPercent"_qs, planning::fixed(row.milk / row.need * 100.0, 0) + u"%"_qs},
                                {u"fruitWeight"_qs, fruitWeight},
                                {u"milkWeight"_qs, milkWeight}});
    }
    return {{u"hasPlants"_qs, figures.hasPlants},
            {u"fruitKg"_qs, figures.fruitKg},
            {u"milkLitres"_qs, figures.milkLitres},
            {u"honeyKg"_qs, figures.honeyKg},
            {u"occupiedArea"_qs, figures.occupiedArea},
            {u"remainingArea"_qs, figures.remainingArea},
            {u"fruit"_qs, nutrients(figures.fruit)},
            {u"milk"_qs, nutrients(figures.milk)},
            {u"honey"_qs, nutrients(figures.honey)},
            {u"total"_qs, nutrients(figures.total)},
            {u"bars"_qs, bars}};
}

// `animals` is the one figure that does not come from the garden; the caller supplies it.
QVariantMap PanelFigures::moneyOf(GardenHandle *handle, double animals)
{
    const domain::Garden &garden = gardenOf(handle);
    // The temporary shared pointer lives until the end of the full expression, so the cache
    // outlasts the area query.
    const auto figures = planning::MoneyFigures::of(garden, areaCache()->remainingMeadowFor(garden));
    QVariantList segments;
    // The same `animals` value goes to segments() here and to total() below; different values
    // would let the segments and the total drift apart.
    for (const planning::MoneySegment &part : figures.segments(animals)) {
        segments.append(QVariantMap{{u"mark"_qs, part.mark},
                                    {u"labelKey"_qs, part.labelKey},
                                    {u"colour"_qs, argb(part.colour)},
                                    {u"value"_qs, part.value},
                                    {u"share"_qs, part.share},
                                    {u"weight"_qs, part.weight}});
    }
    return {{u"hasPlants"_qs, figures.hasPlants}, {u"total"_qs, figures.total(animals)}, {u"segments"_qs, segments}};
}

// The entries of `colours` have the keys that FlowerChart::setShares() expects, with `colour`
// already a QColor as its paint() reads it.
QVariantMap PanelFigures::flowerHoneyOf(GardenHandle *handle)
{
    const domain::Garden &garden = gardenOf(handle);
    const auto figures = planning::FlowerHoneyFigures::of(garden, areaCache()->referenceArea(garden));
    QVariantList colours;
    for (const planning::ColourShare &share : figures.colours)
        colours.append(QVariantMap{{u"colour"_qs, argb(share.colour)}, {u"share"_qs, share.share}});
    return {{u"colours"_qs, colours},
            {u"insectShare"_qs, figures.insectShare},
            {u"windShare"_qs, figures.windShare},
            {u"honeyKg"_qs, figures.honeyKg},
            {u"occupiedArea"_qs, figures.occupiedArea},
            {u"referenceArea"_qs, figures.referenceArea}};
}

// Like flowerHoneyOf(), this uses the reference area alone; the remaining meadow plays no part.
QVariantMap PanelFigures::firewoodOf(GardenHandle *handle)
{
    const domain::Garden &garden = gardenOf(handle);
    const auto figures = planning::FirewoodFigures::of(garden, areaCache()->referenceArea(garden));
    return {{u"hasPlants"_qs, figures.hasPlants},
            {u"stockRm"_qs, figures.stockRm},
            {u"energyMwh"_qs, figures.energyMwh},
            {u"growthMwh"_qs, figures.growthMwh},
            {u"occupiedArea"_qs, figures.occupiedArea},
            {u"referenceArea"_qs, figures.referenceArea}};
}

double PanelFigures::fillFraction(double value, double maximum)
{
    // The namespace is needed: an unqualified call would find this method itself and recurse
    // without end. The same holds for the three methods below.
    return planning::fillFraction(value, maximum);
}

QColor PanelFigures::valueBarColour(double share)
{
    // The service returns a plain ARGB number, which argb() turns into the QColor that QML can
    // bind to.
    return argb(planning::valueBarColour(share));
}

QColor PanelFigures::occupiedBarColour(double fraction)
{
    return argb(planning::occupiedBarColour(fraction));
}

QString PanelFigures::fixed(double value, int decimals)
{
    // yieldOf() formats its percentages with the same function, so texts made in QML match them.
    return planning::fixed(value, decimals);
}

} // namespace hortana::presentation
