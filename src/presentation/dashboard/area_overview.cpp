// The area overview's rows and the occupation bars.
#include "presentation/dashboard/area_overview.h"

#include "domain/map_layers/draw_mode_type.h"
#include "services/statistics/plant_grouping.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hortana::presentation {

namespace {

// Turns area figures into maps of ready-formatted text, colours and gaps that QML can show
// directly. The overview lists the layers first, then a divider and the totals for plants and free
// ground. The occupation bars divide one occupied area by two different maxima, the full-grown
// area and a reference area given by the caller. The functions keep no state, so a result depends
// on the arguments and the services they call.
QString squareMetres(double area)
{
    // Rounds to whole metres, so 12.6 becomes "13 m²".
    return QString::number(area, 'f', 0) + u" m²"_qs;
}

QVariantMap totalRow(const QString &key, double area)
{
    return {{u"kind"_qs, u"total"_qs}, {u"labelKey"_qs, key}, {u"value"_qs, squareMetres(area)}, {u"gapAfter"_qs, 6}};
}

QVariantMap plantRow(const QString &key, const QString &icon, const QColor &color, double area, int gapAfter)
{
    return {{u"kind"_qs, u"area"_qs}, {u"labelKey"_qs, key}, {u"icon"_qs, icon}, {u"iconColor"_qs, color},
            {u"value"_qs, squareMetres(area)}, {u"error"_qs, false}, {u"gapAfter"_qs, gapAfter}};
}

} // namespace

QVariantList areaOverviewRows(const services::GardenAreaSummary &summary)
{
    if (summary.isEmpty())
        return {};
    QVariantList rows;
    using domain::LayerSettingsDefaults;
    for (const services::LayerAreaEntry &entry : summary.layerEntries()) {
        // A layer with its own title fills label and leaves labelKey empty; otherwise it is the
        // other way round, so a row never carries both.
        const bool own = entry.title.has_value();
        // Area that blocks planting is shown as a deduction: 12.4 gives "-12 m²" with error set.
        rows.append(QVariantMap{
            {u"kind"_qs, u"area"_qs},
            {u"label"_qs, own ? *entry.title : QString()},
            {u"labelKey"_qs, own ? QString() : LayerSettingsDefaults::titleKey(entry.type)},
            {u"icon"_qs, LayerSettingsDefaults::icon(entry.type)},
            {u"iconColor"_qs, QColor::fromRgba(LayerSettingsDefaults::color(entry.type))},
            {u"value"_qs, (entry.blocksPlanting ? u"-"_qs : QString()) + squareMetres(entry.area)},
            {u"error"_qs, entry.blocksPlanting},
            {u"gapAfter"_qs, 0},
        });
    }
    // The divider parts layers from totals, so it is left out when there are no layers above it.
    if (!summary.layerEntries().isEmpty())
        rows.append(QVariantMap{{u"kind"_qs, u"divider"_qs}, {u"gapAfter"_qs, 6}});
    rows.append(totalRow(u"tPLANTABLE_SPACE"_qs, summary.plantableArea()));
    rows.append(plantRow(u"tPLANTS_TOTAL_AREA"_qs, u"spa"_qs, QColor(0xFF4CAF50), summary.plantsTotalArea(), 0));
    rows.append(plantRow(u"tPLANTS_GROUND_AREA"_qs, u"grass"_qs, QColor(0xFF009688), summary.plantsGroundArea(), 6));
    rows.append(totalRow(u"tREMAINING_MEADOW"_qs, summary.remainingMeadow()));
    return rows;
}

QVariantMap occupationBar(double value, double maximum)
{
    // A maximum of zero or less gives 0 instead of a division, and an overfull bar stops at 1. For
    // example 30 of 40 gives 0.75, "75.0%" and band 1.
    const double fraction = maximum > 0.0 ? std::clamp(value / maximum, 0.0, 1.0) : 0.0;
    // The limits belong to the upper band: 0.5 is band 1 and 0.8 is band 2. The unrounded fraction
    // decides, so 0.4999 reads "50.0%" but is still band 0.
    const int band = fraction < 0.5 ? 0 : fraction < 0.8 ? 1 : 2;
    return {{u"fraction"_qs, fraction},
            {u"label"_qs, QString::number(fraction * 100.0, 'f', 1) + u'%'},
            {u"band"_qs, band}};
}

double fullGrownArea(const QList<domain::GardenPlant> &plants)
{
    double sum = 0.0;
    for (const domain::GardenPlant &plant : plants) {
        const double width = plant.plant().width().toDouble();
        // Plants without a positive width add nothing. A width of 2 with 3 copies adds π × 1 × 1 ×
        // 3, about 9.42.
        if (width > 0.0)
            sum += std::numbers::pi * (width / 2.0) * (width / 2.0) * double(plant.fields().copies);
    }
    return sum;
}

QVariantList occupationBars(const QList<domain::GardenPlant> &plants, double referenceArea)
{
    const double occupied = services::calculateTotalOccupiedSpace(plants);
    const double fullGrown = fullGrownArea(plants);
    // With 5 occupied, 20 full-grown and a reference of 10, the first bar shows "25.0%" in band 0
    // and the second "50.0%" in band 1.
    QVariantMap first = occupationBar(occupied, fullGrown);
    first[u"descriptionKey"_qs] = u"tOF_MAX_OCCUPATION"_qs;
    first[u"amount"_qs] = QString::number(fullGrown, 'f', 0);
    QVariantMap second = occupationBar(occupied, referenceArea);
    second[u"descriptionKey"_qs] = u"tPLANTABLE_SPACE"_qs;
    second[u"amount"_qs] = QString::number(referenceArea, 'f', 0);
    return {first, second};
}

} // namespace hortana::presentation
