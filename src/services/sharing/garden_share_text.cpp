// The summary text of a shared garden.
#include "services/sharing/garden_share_text.h"

#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/nutrient_shares.h"

#include <algorithm>
#include <cmath>

namespace hortana::services {

GardenShareFigures GardenShareFigures::of(const domain::Garden &garden)
{
    GardenShareFigures figures;
    // Figures are added up because two groups feed the herbs: 3 copies in "PP" and 2 in "PA" give
    // 5. Copies of a group not named here are left out of the counts.
    for (const auto &[group, copies] : GardenPlantStatsService::getCountPerCategory(garden)) {
        if (group == u"B")
            figures.trees += copies;
        else if (group == u"S")
            figures.shrubs += copies;
        else if (group == u"PP" || group == u"PA")
            figures.herbs += copies;
        else if (group == u"K")
            figures.climbers += copies;
    }
    figures.coveredArea = GardenPlantStatsService::getTotalArea(garden);
    // A garden without a size shares like one below 1 m² instead of failing.
    const qint64 size = garden.fields().size.value_or(0);
    // 12.5 m² on a garden of 50 m² gives "25.0". The share is not capped, so 60 m² on the same
    // garden gives "120.0". The size test also keeps the division away from zero.
    figures.areaShare = size < 1 ? u"0"_qs : QString::number(figures.coveredArea / double(size) * 100.0, 'f', 1);
    double calories = 0.0;
    for (const domain::GardenPlant &plant : garden.gardenPlants())
        calories += plant.totalCalories();
    // Relates the calories of all plants to the need from the nutrient table: half of the need
    // gives 50.
    const double percent = calories * 100.0 / nutrientNeed(Nutrient::calories).need;
    // The finite check comes before the conversion to int, which is undefined for NaN. An infinite
    // share, as from a need of 0, becomes 0 and not 100; finite values are held within 0 to 100
    // and rounded, so 41.5 becomes 42.
    figures.calorieShare = std::isfinite(percent) ? int(std::round(std::clamp(percent, 0.0, 100.0))) : 0;
    return figures;
}

QString GardenShareText::summary(const domain::Garden &garden, const Translate &translate, const QString &webAddress)
{
    const GardenShareFigures f = GardenShareFigures::of(garden);
    QStringList lines;
    lines << translate(u"tIN_MY_GARDEN"_qs) + u' ' + garden.name() + u' ' + translate(u"tI_HAVE"_qs) + u':';
    // All eight texts go into one arg() call, which replaces the markers in a single pass. With
    // chained calls a "%2" inside a translation would be filled in as well.
    lines << u"🌳 %1 %2, 🌿 %3 %4, 🌱 %5 %6, 🌾 %7 %8"_qs.arg(
        QString::number(f.trees), translate(u"tTREES"_qs), QString::number(f.shrubs), translate(u"tSHRUBS"_qs),
        QString::number(f.herbs), translate(u"tHERBS"_qs), QString::number(f.climbers), translate(u"tCLIMBERS"_qs));
    lines << QString();
    // The area is rounded to whole square metres, 12.57 becoming "13", while the share keeps the
    // one decimal it was formatted with.
    lines << translate(u"tTHESE_PLANTS_COVER"_qs) + u' ' + QString::number(f.coveredArea, 'f', 0) + u" m² ("_qs
                 + f.areaShare + u"% "_qs + translate(u"tOF_TOTAL_AREA"_qs) + u")."_qs;
    lines << QString();
    lines << translate(u"tTHEY_PROVIDE"_qs) + u' ' + QString::number(f.calorieShare) + u"% "_qs
                 + translate(u"tOF_YOUR_ANNUAL_KCAL_NEEDS"_qs) + u'.';
    lines << QString();
    lines << translate(u"tWHAT_CAN_YOUR_GARDEN_DO"_qs) + u'?';
    lines << translate(u"tCHECK_OUT_HORTANA"_qs) + u" 👉 "_qs + webAddress;
    // join() puts breaks between the lines only, so the closing one is added by hand.
    return lines.join(u'\n') + u'\n';
}

} // namespace hortana::services
