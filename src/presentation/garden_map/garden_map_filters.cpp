// The map page's plant filters and future mode.
#include "presentation/garden_map/garden_map_filters.h"

#include "domain/garden/garden_simulation.h"
#include "services/garden/garden_plant_filter.h"

namespace hortana::presentation {

// Simulates first and filters second, so the filters judge the plants as they will be after those
// years. `years` counts only in future mode, and an empty filter map returns the garden with all
// its plants.
domain::Garden GardenMapFilters::gardenToDisplay(const domain::Garden &current, bool futureMode, int years,
                                                 const QVariantMap &filters, const domain::TextLookup &texts)
{
    domain::Garden garden = futureMode ? domain::GardenSimulation(current, years).toSimulatedGarden(texts) : current;
    if (filters.isEmpty())
        return garden;
    domain::Garden::Changes changes;
    changes.gardenPlants = services::GardenPlantFilter::apply(garden.gardenPlants(), filters);
    return garden.copyWith(changes);
}

} // namespace hortana::presentation
