// Wiring of the outbox: container registrations and the replayer's connectivity.
#include "app/startup/outbox_wiring.h"

#include "app/connectivity/connectivity_service.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"
#include "infrastructure/repositories/highscore/relate_highscore_repository_supabase_impl.h"
#include "services/outbox/outbox_replayer.h"
#include "services/rewards/activity_service.h"

namespace hortana::app {

namespace {

// Gives a function that looks the service up when called, or returns null if it is not registered
// by then. It keeps a reference to the locator, which must outlive the function.
template <class T>
std::function<std::shared_ptr<T>()> lookup(ServiceLocator &services)
{
    return [&services]() -> std::shared_ptr<T> { return services.isRegistered<T>() ? services.get<T>() : nullptr; };
}

} // namespace

void registerOutbox(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud)
{
    // Names the signed-in user at the time of each call, and nobody when there is no cloud or no
    // session. The outbox and the replayer share this one callback, so they agree on the account.
    auto sessionUser = [cloud]() -> std::optional<QString> {
        if (!cloud)
            return std::nullopt;
        const auto session = cloud->auth().currentSession();
        return session ? std::optional(session->user.id) : std::nullopt;
    };
    services.registerLazySingleton<infrastructure::OutboxRepository>([sessionUser](ServiceLocator &sl) {
        return std::make_shared<infrastructure::OutboxRepository>(*sl.get<infrastructure::db::LocalDriftDatabase>(),
                                                                  sessionUser);
    });
    // The replayer gets connectivity as plain callbacks, each owning a share of the service.
    services.registerLazySingleton<services::OutboxReplayer>([sessionUser](ServiceLocator &sl) {
        std::shared_ptr<ConnectivityService> connectivity = sl.get<ConnectivityService>();
        services::ReplayConnectivity replay;
        replay.isOnline = [connectivity] { return connectivity->status() == ConnectionStatus::online; };
        replay.probe = [connectivity] { return connectivity->probe(); };
        // Reduces the connection status to a bool: `online` is true and every other status is
        // false, the same rule as in `isOnline`.
        replay.listen = [connectivity](QObject *context, std::function<void(bool)> listener) {
            return connectivity->listenStatus(
                context, [listener](ConnectionStatus status) { listener(status == ConnectionStatus::online); });
        };
        // The targets are lookups, not objects. Creating the replayer therefore creates none of
        // the repositories, and registerOutbox can run before they are registered. A target still
        // missing at replay time comes back as null.
        infrastructure::OutboxTargets targets;
        targets.gardens = lookup<domain::GardenRepository>(sl);
        targets.highscores = lookup<domain::RelateHighscoreRepository>(sl);
        targets.notes = lookup<domain::NoteRepository>(sl);
        targets.groups = lookup<infrastructure::GardenPlantGroupRepositoryImpl>(sl);
        return std::make_shared<services::OutboxReplayer>(sl.get<infrastructure::OutboxRepository>(), replay,
                                                          targets, sessionUser);
    });
}

// Needs a cloud, unlike registerOutbox, which registers its parts without one. If this returns
// early, the replayer's `highscores` lookup finds nothing registered here.
void registerHighscores(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud)
{
    if (!cloud)
        return;
    services.registerLazySingleton<domain::RelateHighscoreRepository>([cloud](ServiceLocator &sl) {
        using Repository = infrastructure::RelateHighscoreRepositorySupabaseImpl;
        std::shared_ptr<ConnectivityService> connectivity = sl.get<ConnectivityService>();
        // Not registered in the container: the `recordActivity` callback holds the shared pointer,
        // so the service lives as long as the repository's offline part.
        auto activity = std::make_shared<services::ActivityService>(*cloud);
        Repository::Offline offline;
        offline.isOnline = [connectivity] { return connectivity->status() == ConnectionStatus::online; };
        // The container holds the outbox as long as the repository.
        offline.outbox = sl.get<infrastructure::OutboxRepository>().get();
        offline.recordActivity = [activity](QString type, std::optional<QString> reference, nlohmann::ordered_json metadata) {
            // Not awaited: the task finishes on its own.
            (void)activity->log(std::move(type), std::move(reference), std::move(metadata));
        };
        // `Repository::Clock()` passes a default-constructed clock just to reach the third
        // parameter.
        return std::shared_ptr<domain::RelateHighscoreRepository>(
            std::make_shared<Repository>(*cloud, Repository::Clock(), std::move(offline)));
    });
}

// Starts the replayer, creating it first if needed. Where registerOutbox has not run, nothing
// happens.
void startOutboxReplayer(ServiceLocator &services)
{
    if (services.isRegistered<services::OutboxReplayer>())
        services.get<services::OutboxReplayer>()->start();
}

} // namespace hortana::app
