// Route arguments of the plant list pages.
#include "presentation/plant_list/plant_list_routes.h"

#include "domain/core/logger.h"
#include "presentation/garden/garden_detail_page_state.h"

namespace hortana::presentation {

// Builds the argument maps for navigation; groupManagementArgs starts from gardenArgs, so both
// carry the garden under the same key. A null handle gives an empty garden map, and an empty id
// list, instead of a missing key.
QVariantMap PlantListRoutes::gardenArgs(GardenHandle *garden)
{
    return {{u"garden"_qs, garden ? gardenRouteMap(garden->garden()) : QVariantMap()}};
}

QVariantMap PlantListRoutes::groupManagementArgs(GardenHandle *garden)
{
    QVariantList ids;
    if (garden) {
        for (const domain::GardenPlant &plant : garden->garden().gardenPlants()) {
            // Plants without an id are left out, so the list can be shorter than the garden.
            if (plant.id())
                ids.append(QVariant::fromValue(*plant.id()));
        }
        domain::logger.debug(u"Navigate to GroupManagementPage for Garden ID: %1"_qs.arg(garden->gardenId()));
    }
    QVariantMap args = gardenArgs(garden);
    args.insert(u"gardenPlants"_qs, ids);
    return args;
}

} // namespace hortana::presentation
