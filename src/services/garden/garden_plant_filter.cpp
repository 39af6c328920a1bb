// The plant filter of the garden map and the statistics page.
#include "services/garden/garden_plant_filter.h"

#include "services/statistics/season_slots.h"

#include <algorithm>

namespace hortana::services {

using domain::GardenPlant;

namespace {

QList<int> integers(const QVariant &value)
{
    QList<int> list;
    for (const QVariant &entry : value.toList()) {
        bool ok = false;
        const int n = entry.toInt(&ok);
        if (ok)
            list.append(n);
    }
    return list;
}

bool anyIn(const QList<int> &numbers, const QList<int> &wanted)
{
    return std::any_of(numbers.begin(), numbers.end(), [&wanted](int n) { return wanted.contains(n); });
}

bool hasSlot(const std::optional<QString> &text, const QVariant &value)
{
    const QList<int> wanted = integers(value);
    return wanted.isEmpty() || anyIn(SeasonSlots::parseSlotList(text), wanted);
}

} // namespace

bool GardenPlantFilter::passes(const GardenPlant &plant, const QVariantMap &filters)
{
    const GardenPlant::Fields &f = plant.fields();
    for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
        const QString &key = it.key();
        bool pass = true;
        if (key == u"layer") {
            pass = f.layer && it->toStringList().contains(domain::PlantLayerExtension::name(*f.layer));
        } else if (key == u"status") {
            pass = it->toStringList().contains(domain::PlantStatusExtension::name(f.plantStatus));
        } else if (key == u"type") {
            pass = it->toStringList().contains(plant.plant().growtype());
        } else if (key == u"onlyWithGeoData") {
            const bool on = it->typeId() == QMetaType::Bool && it->toBool();
            pass = !on || !plant.geoLatLngPoints().isEmpty();
        } else if (key == u"blossom_months") {
            pass = hasSlot(plant.plant().blossom_months(), *it);
        } else if (key == u"fruit_months") {
            pass = hasSlot(plant.plant().harvestmonth_fruit(), *it);
        }
        if (!pass)
            return false;
    }
    return true;
}

QList<GardenPlant> GardenPlantFilter::apply(const QList<GardenPlant> &plants, const QVariantMap &filters)
{
    if (filters.isEmpty())
        return plants;
    QList<GardenPlant> kept;
    std::copy_if(plants.begin(), plants.end(), std::back_inserter(kept),
                 [&filters](const GardenPlant &plant) { return passes(plant, filters); });
    return kept;
}

} // namespace hortana::services
