// The map page's plant filters and future mode.
#include "presentation/garden_map/garden_map_filters.h"

#include "domain/garden/garden_simulation.h"

namespace hortana::presentation {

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
    for (int n : numbers) {
        if (wanted.contains(n))
            return true;
    }
    return false;
}

} // namespace

QList<int> GardenMapFilters::monthNumbers(const std::optional<QString> &text)
{
    QList<int> numbers;
    if (!text)
        return numbers;
    for (const QString &piece : text->split(u',')) {
        bool ok = false;
        const int n = piece.trimmed().toInt(&ok);
        if (ok)
            numbers.append(n);
    }
    return numbers;
}

bool GardenMapFilters::passes(const GardenPlant &plant, const QVariantMap &filters)
{
    for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
        const QString &key = it.key();
        bool pass = true;
        if (key == u"layer") {
            const auto layer = plant.fields().layer;
            pass = layer && it->toStringList().contains(domain::PlantLayerExtension::name(*layer));
        } else if (key == u"status") {
            pass = it->toStringList().contains(domain::PlantStatusExtension::name(plant.fields().plantStatus));
        } else if (key == u"type") {
            pass = it->toStringList().contains(plant.plant().growtype());
        } else if (key == u"onlyWithGeoData") {
            pass = !it->toBool() || !plant.geoLatLngPoints().isEmpty();
        } else if (key == u"blossom_months") {
            const QList<int> wanted = integers(*it);
            pass = wanted.isEmpty() || anyIn(monthNumbers(plant.plant().blossom_months()), wanted);
        } else if (key == u"fruit_months") {
            const QList<int> wanted = integers(*it);
            pass = wanted.isEmpty() || anyIn(monthNumbers(plant.plant().harvestmonth_fruit()), wanted);
        }
        if (!pass)
            return false;
    }
    return true;
}

domain::Garden GardenMapFilters::gardenToDisplay(const domain::Garden &current, bool futureMode, int years,
                                                 const QVariantMap &filters, const domain::TextLookup &texts)
{
    domain::Garden garden = futureMode ? domain::GardenSimulation(current, years).toSimulatedGarden(texts) : current;
    if (filters.isEmpty())
        return garden;
    QList<GardenPlant> kept;
    for (const GardenPlant &plant : garden.gardenPlants()) {
        if (passes(plant, filters))
            kept.append(plant);
    }
    domain::Garden::Changes changes;
    changes.gardenPlants = std::move(kept);
    return garden.copyWith(changes);
}

} // namespace hortana::presentation
