// The statistics page's plant filter.
#include "presentation/dashboard/dashboard_plant_filter.h"

#include "services/statistics/season_slots.h"

#include <QSet>

#include <algorithm>

namespace hortana::presentation {

using domain::GardenPlant;

namespace {

// Narrows a list of garden plants to those that satisfy the entries of a filter map.
// applyDashboardFilters turns the two month entries into sets, then tests each plant entry by
// entry and drops it at the first one it fails. Entries therefore combine as AND, while the values
// inside one list entry combine as OR.
QSet<int> months(const QVariant &value)
{
    QSet<int> set;
    for (const QVariant &month : value.toList())
        set.insert(month.toInt());
    return set;
}

bool hasMonth(const std::optional<QString> &monthText, const QSet<int> &wanted)
{
    // No month chosen means no restriction, so even a plant without month data passes. Otherwise
    // one shared month is enough: wanted {4, 5} accepts a plant whose own list is 5 and 6.
    if (wanted.isEmpty())
        return true;
    const QList<int> own = services::SeasonSlots::parseSlotList(monthText);
    return std::any_of(own.begin(), own.end(), [&](int month) { return wanted.contains(month); });
}

} // namespace

QList<GardenPlant> applyDashboardFilters(const QList<GardenPlant> &plants, const QVariantMap &filters)
{
    if (filters.isEmpty())
        return plants;
    // Both sets are built once here, not again for each plant. An absent key gives an empty set,
    // which is then not consulted, because the loop visits just the keys present.
    const QSet<int> blossom = months(filters.value(u"blossom_months"_qs));
    const QSet<int> fruit = months(filters.value(u"fruit_months"_qs));
    const auto passes = [&](const GardenPlant &plant) {
        for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
            const QString &key = it.key();
            const GardenPlant::Fields &f = plant.fields();
            if (key == u"status") {
                if (!it.value().toStringList().contains(domain::PlantStatusExtension::name(f.plantStatus)))
                    return false;
            } else if (key == u"layer") {
                // A plant without a layer fails as soon as this entry exists. An empty list
                // rejects every plant here, as for status and type, unlike an empty month list.
                if (!f.layer || !it.value().toStringList().contains(domain::PlantLayerExtension::name(*f.layer)))
                    return false;
            } else if (key == u"type") {
                if (!it.value().toStringList().contains(plant.plant().growtype()))
                    return false;
            } else if (key == u"onlyWithGeoData") {
                // A value that is not a real bool, such as the text "true", restricts nothing.
                if (it.value().typeId() == QMetaType::Bool && it.value().toBool() && plant.geoLatLngPoints().isEmpty())
                    return false;
            } else if (key == u"blossom_months") {
                if (!hasMonth(plant.plant().blossom_months(), blossom))
                    return false;
            } else if (key == u"fruit_months") {
                if (!hasMonth(plant.plant().harvestmonth_fruit(), fruit))
                    return false;
            }
        }
        return true;
    };
    QList<GardenPlant> kept;
    std::copy_if(plants.begin(), plants.end(), std::back_inserter(kept), passes);
    return kept;
}

} // namespace hortana::presentation
