// The app's group repository, preferences, garden and note blocs for the plant list.
#include "presentation/plant_list/plant_list_backend.h"

#include "infrastructure/preferences/key_value_store.h"

namespace hortana::presentation {

namespace {

std::optional<PlantListBackend> &installed()
{
    static std::optional<PlantListBackend> backend;
    return backend;
}

} // namespace

PlantListBackend PlantListBackend::current()
{
    if (installed())
        return *installed();
    PlantListBackend backend;
    backend.groupCubit = appService<application::GardenPlantGroupCubit>();
    // The repository lives as long as the cubit that holds it.
    if (backend.groupCubit && backend.groupCubit->repository())
        backend.groups = std::shared_ptr<domain::GardenPlantGroupRepository>(backend.groupCubit,
                                                                             backend.groupCubit->repository());
    backend.store = appService<infrastructure::KeyValueStore>();
    backend.gardens = appGardenBloc();
    backend.notes = appNoteBloc();
    return backend;
}

void PlantListBackend::install(std::optional<PlantListBackend> backend)
{
    installed() = std::move(backend);
}

} // namespace hortana::presentation
