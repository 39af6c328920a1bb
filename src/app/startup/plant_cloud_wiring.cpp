// Wiring of the cloud-only plant catalogue services.
#include "app/startup/plant_cloud_wiring.h"

#include "app/connectivity/connectivity_cubit.h"
#include "domain/repositories/plant_ai_repository.h"
#include "domain/usecases/identify_plant_use_case.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/plant_ai/plant_ai_fetcher.h"
#include "infrastructure/mappers/plant_ai/plant_ai_mapper.h"
#include "infrastructure/repositories/animal/animal_repository_supabase_impl.h"
#include "infrastructure/repositories/garden_animal/garden_animal_repository_supabase_impl.h"
#include "infrastructure/repositories/plant_extended/plant_extended_repository_supabase_impl.h"
#include "infrastructure/repositories/plant_identification/plant_identification_repository_impl.h"

namespace hortana::app {

namespace {

// A free coroutine with parameters by value: its frame owns the fetcher and both strings until the
// resolver has answered, whatever happens to the repository that asked.
QCoro::Task<std::optional<domain::Json>> resolve(std::shared_ptr<infrastructure::PlantAIFetcher> fetcher, QString input,
                                                 QString languageCode)
{
    // An empty optional from the fetcher is passed on unchanged, so the caller still sees that
    // there was no answer.
    std::optional<domain::Json> answer = co_await fetcher->fetchFromResolver(std::move(input), std::move(languageCode));
    co_return answer;
}

} // namespace

// The factories look their dependencies up when they run, so the order of the registrations here
// is free. ConnectivityCubit is not registered here and has to be in the container before the
// identification repository is first requested.
void registerPlantCloudServices(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud)
{
    using namespace infrastructure;
    // Several factories dereference the cloud when they run, so a null one has to stop here and
    // not at the first request.
    if (!cloud)
        return;
    services.registerLazySingleton<SupabasePlantNETApi>(
        [cloud](ServiceLocator &) { return std::make_shared<SupabasePlantNETApi>(*cloud); });
    services.registerLazySingleton<domain::PlantIdentificationRepository>([](ServiceLocator &sl) {
        std::shared_ptr<SupabasePlantNETApi> api = sl.get<SupabasePlantNETApi>();
        // The closure shares the cubit and reads its state at each call, so the repository sees
        // the connection as it is then, not as it was when the repository was built.
        std::shared_ptr<ConnectivityCubit> connectivity = sl.get<ConnectivityCubit>();
        // The container keeps the API for the whole process.
        return std::shared_ptr<domain::PlantIdentificationRepository>(std::make_shared<PlantIdentificationRepositoryImpl>(
            *api, [connectivity] { return connectivity->state().internet; }));
    });
    // This use case and the quota one below get the same repository instance from the container.
    services.registerLazySingleton<domain::IdentifyPlantUseCase>([](ServiceLocator &sl) {
        return std::make_shared<domain::IdentifyPlantUseCaseImpl>(sl.get<domain::PlantIdentificationRepository>());
    });
    services.registerLazySingleton<domain::GetPlantnetQuotaUseCase>([](ServiceLocator &sl) {
        return std::make_shared<domain::GetPlantnetQuotaUseCaseImpl>(sl.get<domain::PlantIdentificationRepository>());
    });
    services.registerLazySingleton<PlantAIFetcher>(
        [cloud](ServiceLocator &) { return std::make_shared<PlantAIFetcher>(*cloud); });
    services.registerLazySingleton<domain::PlantExtendedRepository>([cloud](ServiceLocator &) {
        return std::shared_ptr<domain::PlantExtendedRepository>(std::make_shared<PlantExtendedRepositorySupabaseImpl>(*cloud));
    });
    // The repository is put together from two functions: one fetches the resolver's JSON, the
    // other turns it into a plant. The fetcher is looked up once, when the repository is built,
    // and the first function keeps it.
    services.registerLazySingleton<domain::PlantAIRepository>([](ServiceLocator &sl) {
        std::shared_ptr<PlantAIFetcher> fetcher = sl.get<PlantAIFetcher>();
        return std::make_shared<domain::PlantAIRepository>(
            [fetcher](QString input, QString languageCode) {
                // This lambda is no coroutine itself. A coroutine lambda would find its captures
                // in the closure, which may be destroyed while the request is still running;
                // resolve() gets its own copy of the fetcher in its frame.
                return resolve(fetcher, std::move(input), std::move(languageCode));
            },
            [](const domain::Json &plant) { return PlantAIMapper::mapToPlant(plant); });
    });
    services.registerLazySingleton<domain::AnimalRepository>([cloud](ServiceLocator &) {
        return std::shared_ptr<domain::AnimalRepository>(std::make_shared<AnimalRepositorySupabaseImpl>(*cloud));
    });
    services.registerLazySingleton<domain::GardenAnimalRepository>([cloud](ServiceLocator &) {
        return std::shared_ptr<domain::GardenAnimalRepository>(
            std::make_shared<GardenAnimalRepositorySupabaseImpl>(*cloud));
    });
}

} // namespace hortana::app
