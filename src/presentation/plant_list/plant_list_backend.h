// What the plant list, its sheets and the group page reach of the app: the group
// repository the group cubit holds, the preferences store, the garden bloc and the note
// bloc, with a seam a scene fills instead.
#pragma once

#include "application/garden/garden_plant_group_cubit.h"
#include "domain/repositories/garden_plant_group_repository.h"
#include "presentation/core/app_state_access.h"

#include <memory>
#include <optional>

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::presentation {

struct PlantListBackend
{
    std::shared_ptr<domain::GardenPlantGroupRepository> groups;
    std::shared_ptr<application::GardenPlantGroupCubit> groupCubit;
    std::shared_ptr<infrastructure::KeyValueStore> store;
    GardenBlocAccess gardens;
    NoteBlocAccess notes;

    // The installed one, else the app's.
    [[nodiscard]] static PlantListBackend current();
    // For scenes; none goes back to the app's.
    static void install(std::optional<PlantListBackend> backend);
};

} // namespace hortana::presentation
