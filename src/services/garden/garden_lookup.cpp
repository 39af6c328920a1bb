// Lookups over the loaded gardens and counters over garden plants.
#include "services/garden/garden_lookup.h"

#include "domain/core/logger.h"

#include <QSet>

#include <stdexcept>

namespace hortana::services {

using domain::Garden;
using domain::GardenPlant;
using domain::logger;

namespace {

bool idMatches(const std::optional<qint64> &id, const QString &text)
{
    return id && QString::number(*id) == text;
}

template <typename Field>
std::optional<QString> lookupField(const LoadedGardens &loaded, const std::optional<QString> &gardenId,
                                   const std::optional<QString> &gardenPlantId, Field field)
{
    if (!loaded || loaded->isEmpty())
        return std::nullopt;
    return field(resolveGardenAndPlant(gardenId, gardenPlantId, *loaded));
}

} // namespace

GardenHelperResult resolveGardenAndPlant(const std::optional<QString> &gardenId,
                                         const std::optional<QString> &gardenPlantId, const QList<Garden> &gardens)
{
    if (gardens.isEmpty())
        throw std::invalid_argument("No gardens available");
    const Garden *garden = &gardens.first();
    if (gardenId) {
        for (const Garden &candidate : gardens) {
            if (idMatches(candidate.id(), *gardenId)) {
                garden = &candidate;
                break;
            }
        }
    }
    GardenHelperResult result;
    result.gardenName = garden->name();
    if (!gardenPlantId)
        return result;
    for (const GardenPlant &plant : garden->gardenPlants()) {
        if (idMatches(plant.id(), *gardenPlantId)) {
            result.gardenPlant = plant;
            result.plantLatin = plant.plant().name_latin();
            result.variant = plant.fields().variant;
            break;
        }
    }
    return result;
}

std::optional<QString> getGardenName(const LoadedGardens &loaded, const std::optional<QString> &gardenId)
{
    return lookupField(loaded, gardenId, std::nullopt,
                       [](const GardenHelperResult &r) { return std::optional<QString>(r.gardenName); });
}

std::optional<QString> getGardenPlantLatinName(const LoadedGardens &loaded, const std::optional<QString> &gardenId,
                                               const std::optional<QString> &gardenPlantId)
{
    return lookupField(loaded, gardenId, gardenPlantId, [](const GardenHelperResult &r) { return r.plantLatin; });
}

std::optional<QString> getGardenPlantVariant(const LoadedGardens &loaded, const std::optional<QString> &gardenId,
                                             const std::optional<QString> &gardenPlantId)
{
    return lookupField(loaded, gardenId, gardenPlantId, [](const GardenHelperResult &r) { return r.variant; });
}

std::optional<Garden> getGardenOf(const LoadedGardens &loaded, const GardenPlant &gardenPlant)
{
    if (!loaded)
        return std::nullopt;
    for (const Garden &garden : *loaded) {
        if (garden.id() == gardenPlant.gardenId())
            return garden;
    }
    logger.debug(QStringLiteral("Garden %1 not found for GardenPlant %2")
                     .arg(gardenPlant.gardenId())
                     .arg(gardenPlant.id() ? QString::number(*gardenPlant.id()) : u"null"_qs));
    return std::nullopt;
}

GardenContextResult resolveByGardenPlantId(const LoadedGardens &loaded, qint64 gardenPlantId)
{
    if (!loaded)
        return {};
    logger.debug(QStringLiteral("Searching GP %1 in %2 gardens").arg(gardenPlantId).arg(loaded->size()));
    for (const Garden &garden : *loaded) {
        for (const GardenPlant &plant : garden.gardenPlants()) {
            if (plant.id() != gardenPlantId)
                continue;
            logger.debug(QStringLiteral("Resolved GP %1 in garden %2").arg(gardenPlantId).arg(garden.name()));
            return {garden, plant, garden.name(), plant.plant().name_latin(), plant.fields().variant};
        }
    }
    return {};
}

int getLocalLayerCount(const QList<GardenPlant> &gardenPlants)
{
    QSet<int> layers;
    for (const GardenPlant &plant : gardenPlants) {
        if (plant.fields().layer)
            layers.insert(static_cast<int>(*plant.fields().layer));
    }
    return static_cast<int>(layers.size());
}

int getLocalSpeciesCount(const QList<GardenPlant> &gardenPlants)
{
    QSet<qint64> species;
    for (const GardenPlant &plant : gardenPlants)
        species.insert(plant.plant().plantId());
    return static_cast<int>(species.size());
}

} // namespace hortana::services
