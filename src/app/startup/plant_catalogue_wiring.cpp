// Wiring of the plant catalogue store: repositories, their connectivity,
// the signed-in user and the catalogue's language marker.
#include "app/startup/plant_catalogue_wiring.h"

#include "app/connectivity/connectivity_cubit.h"
#include "application/preferences/user_preferences.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/repositories/day_plants/day_plants_multisource_repository_impl.h"
#include "infrastructure/repositories/day_plants/day_plants_repository_supabase_impl.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_multisource_repository_impl.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_local_impl.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_supabase_impl.h"
#include "infrastructure/repositories/plant/plant_multisource_repository_impl.h"
#include "infrastructure/repositories/tycoon/tycoon_plant_pool_repository_impl.h"

namespace hortana::app {

namespace {

using namespace hortana::infrastructure;

// The parts live as long as the repository handed out, and so do the database and the
// cloud client they refer to: a refresh still running when the container is torn down
// (the catalogue kept by a holder of its own, a read waiting for the catalogue) read a
// destroyed database, or sent its next request through a destroyed client, otherwise. The
// client is shut down by then: such a request fails at once.
struct PlantCatalogue
{
    PlantCatalogue(std::shared_ptr<CloudService> cloud, std::shared_ptr<db::LocalDriftDatabase> database,
                   std::function<bool()> online, PlantCacheLanguageMarker marker)
        : cloud(std::move(cloud))
        , database(std::move(database))
        , local(*this->database)
        , remote(*this->cloud)
        , repository(local, remote, std::move(online), std::move(marker))
    {
    }
    std::shared_ptr<CloudService> cloud;
    std::shared_ptr<db::LocalDriftDatabase> database;
    PlantRepositoryLocalImpl local;
    PlantRepositorySupabaseImpl remote;
    PlantMultisourceRepositoryImpl repository;
};

struct Favorites
{
    Favorites(std::shared_ptr<CloudService> cloud, std::shared_ptr<db::LocalDriftDatabase> database,
              std::function<bool()> online, std::function<QString()> userId)
        : cloud(std::move(cloud))
        , database(std::move(database))
        , local(*this->database, userId)
        , remote(*this->cloud, userId)
        , repository(std::move(online), local, remote, userId)
    {
    }
    std::shared_ptr<CloudService> cloud;
    std::shared_ptr<db::LocalDriftDatabase> database;
    FavoritePlantsRepositoryLocalImpl local;
    FavoritePlantsRepositorySupabaseImpl remote;
    FavoritePlantsMultisourceRepositoryImpl repository;
};

struct DayPlants
{
    DayPlants(std::shared_ptr<CloudService> cloud, std::shared_ptr<domain::PlantRepository> catalogue)
        : cloud(std::move(cloud)), plants(std::move(catalogue)), remote(*this->cloud, *plants), repository(remote)
    {
    }
    std::shared_ptr<CloudService> cloud;
    // The catalogue outlives the day plant that looks plants up in it.
    std::shared_ptr<domain::PlantRepository> plants;
    DayPlantsRepositorySupabaseImpl remote;
    DayPlantsMultisourceRepositoryImpl repository;
};

struct TycoonPlantPool
{
    explicit TycoonPlantPool(std::shared_ptr<domain::PlantRepository> catalogue)
        : plants(std::move(catalogue)), repository(*plants)
    {
    }
    // The catalogue outlives the pool that searches it.
    std::shared_ptr<domain::PlantRepository> plants;
    TycoonPlantPoolRepositoryImpl repository;
};

std::function<bool()> onlineFlag(const std::shared_ptr<ConnectivityCubit> &connectivity)
{
    return [connectivity] { return connectivity->state().internet; };
}

} // namespace

void registerPlantCatalogue(ServiceLocator &services, std::shared_ptr<CloudService> cloud)
{
    if (!cloud)
        return;
    services.registerLazySingleton<domain::PlantRepository>([cloud](ServiceLocator &sl) {
        std::shared_ptr<application::UserPreferences> preferences =
            sl.isRegistered<application::UserPreferences>() ? sl.get<application::UserPreferences>() : nullptr;
        PlantCacheLanguageMarker marker;
        if (preferences) {
            marker.read = [preferences] { return preferences->getCachedPlantsLanguage(); };
            marker.write = [preferences](QString code) {
                // Not awaited: the marker is written on its own.
                (void)preferences->setCachedPlantsLanguage(std::move(code));
            };
        }
        auto catalogue = std::make_shared<PlantCatalogue>(cloud, sl.get<db::LocalDriftDatabase>(),
                                                          onlineFlag(sl.get<ConnectivityCubit>()), std::move(marker));
        return std::shared_ptr<domain::PlantRepository>(catalogue, &catalogue->repository);
    });

    services.registerLazySingleton<domain::FavoritePlantsRepository>([cloud](ServiceLocator &sl) {
        auto userId = [cloud]() -> QString {
            const auto session = cloud->auth().currentSession();
            return session ? session->user.id : QString();
        };
        std::shared_ptr<ConnectivityCubit> connectivity = sl.get<ConnectivityCubit>();
        auto favorites = std::make_shared<Favorites>(cloud, sl.get<db::LocalDriftDatabase>(),
                                                     onlineFlag(connectivity), userId);
        FavoritePlantsMultisourceRepositoryImpl *repository = &favorites->repository;
        connectivity->listen(repository, [repository](const ConnectivityState &state) {
            repository->connectivityChanged(state.internet);
        });
        cloud->auth().subscribe(repository, [repository](const AuthState &) { repository->userChanged(); });
        return std::shared_ptr<domain::FavoritePlantsRepository>(favorites, repository);
    });

    services.registerLazySingleton<domain::DayPlantsRepository>([cloud](ServiceLocator &sl) {
        auto dayPlants = std::make_shared<DayPlants>(cloud, sl.get<domain::PlantRepository>());
        return std::shared_ptr<domain::DayPlantsRepository>(dayPlants, &dayPlants->repository);
    });

    services.registerLazySingleton<domain::TycoonPlantPoolRepository>([](ServiceLocator &sl) {
        auto pool = std::make_shared<TycoonPlantPool>(sl.get<domain::PlantRepository>());
        return std::shared_ptr<domain::TycoonPlantPoolRepository>(pool, &pool->repository);
    });
}

} // namespace hortana::app
