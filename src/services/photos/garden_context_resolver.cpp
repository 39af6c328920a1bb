// Finding a note's garden context.
#include "services/photos/garden_context_resolver.h"

namespace hortana::services {

// Turns the text ids stored with a note into the garden and plant they name, by comparing them
// with the decimal form of the loaded ids.
GardenContextResult GardenContextResolver::resolve(const std::optional<QList<domain::Garden>> &loadedGardens,
                                                   const std::optional<QString> &gardenId,
                                                   const std::optional<QString> &gardenPlantId)
{
    GardenContextResult result;
    // The emptiness test must come before front() below.
    if (!loadedGardens || !gardenId || loadedGardens->isEmpty())
        return result;
    const domain::Garden *garden = &loadedGardens->front();
    for (const domain::Garden &g : *loadedGardens) {
        if (g.id() && QString::number(*g.id()) == *gardenId) {
            garden = &g;
            break;
        }
    }
    result.garden = *garden;
    result.gardenName = garden->name();
    // The search covers only the garden chosen above, which may be the fallback. An unknown plant
    // id keeps the garden and leaves the plant fields unset.
    if (gardenPlantId) {
        for (const domain::GardenPlant &plant : garden->gardenPlants()) {
            if (plant.id() && QString::number(*plant.id()) == *gardenPlantId) {
                result.gardenPlant = plant;
                result.plantLatin = plant.plant().name_latin();
                result.variant = plant.fields().variant;
                break;
            }
        }
    }
    return result;
}

} // namespace hortana::services
