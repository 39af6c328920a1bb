// Wiring of the navigation's shared parts.
#include "app/startup/navigation_wiring.h"

#include "app/navigation/app_feedback_sender.h"
#include "app/navigation/error_report_sender.h"
#include "app/navigation/garden_session_coordinator.h"
#include "app/navigation/global_limit_listener.h"
#include "app/navigation/reconnect_refresh_listener.h"
#include "app/onboarding/onboarding_target_registry.h"
#include "app/connectivity/connectivity_service.h"
#include "application/comments/comment_bloc.h"
#include "application/note/note_bloc.h"
#include "app/navigation/snack_bar_queue.h"
#include "application/garden/garden_bloc.h"
#include "application/user/user_cubit.h"
#include "domain/repositories/garden_repository.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::app {

namespace {

// The wait does not keep the repository: its end, at the app's close, ends the wait.
QCoro::Task<bool> initialSyncOf(std::shared_ptr<domain::GardenRepository> gardens)
{
    // Without a repository there is no sync to wait for, so the answer is true at once.
    if (!gardens)
        co_return true;
    // The order is the point here: the task is taken first, then this function's share of the
    // repository is dropped, and only then does the wait begin. Awaiting before the reset would
    // keep the repository alive in the coroutine frame.
    QCoro::Task<bool> synced = gardens->initialSync();
    gardens.reset();
    const bool ended = co_await std::move(synced);
    co_return ended;
}

} // namespace

// Must run after registerAppState: the garden session parts are registered only if GardenBloc and
// UserCubit are already there. The queue, the target registry and the two senders do not depend on
// them.
void registerNavigation(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud,
                        const AppConfig &config)
{
    services.registerLazySingleton<SnackBarQueue>([](ServiceLocator &) { return std::make_shared<SnackBarQueue>(); });
    services.registerLazySingleton<OnboardingTargetRegistry>(
        [](ServiceLocator &) { return std::make_shared<OnboardingTargetRegistry>(); });
    // Cloud and config are captured by value, since the factory can run long after the caller's
    // `config` reference has ended.
    services.registerLazySingleton<ErrorReportSender>([cloud, config](ServiceLocator &) {
        return std::make_shared<ErrorReportSender>(cloud, config.supportUserId, config.anonymousReporterId);
    });
    services.registerLazySingleton<AppFeedbackSender>(
        [cloud](ServiceLocator &) { return std::make_shared<AppFeedbackSender>(cloud); });
    // This return also leaves out both listeners below, not just the coordinator.
    // startGardenSession relies on that and tests for the coordinator alone.
    if (!services.isRegistered<application::GardenBloc>() || !services.isRegistered<application::UserCubit>())
        return;
    services.registerLazySingleton<GardenSessionCoordinator>([](ServiceLocator &sl) {
        std::shared_ptr<application::UserCubit> user = sl.get<application::UserCubit>();
        ServiceLocator *locator = &sl;
        GardenSessionCoordinator::Dependencies deps;
        deps.currentUserId = [user] { return user->state().id; };
        // Narrows the user state to its id before passing it on. Whether the id differs from the
        // last one is not checked here.
        deps.listenUser = [user](QObject *context, std::function<void(const QString &)> listener) {
            user->listen(context, [listener](const application::UserState &state) { listener(state.id); });
        };
        // Finds the garden bloc afresh on each call and gives nothing when it is unregistered,
        // null or closed, so the coordinator does not add events to a closed bloc. The two
        // returned actions own a share of the bloc they were made for.
        deps.gardens = [locator]() -> std::optional<GardenSessionCoordinator::Gardens> {
            if (!locator->isRegistered<application::GardenBloc>())
                return std::nullopt;
            std::shared_ptr<application::GardenBloc> bloc = locator->get<application::GardenBloc>();
            if (!bloc || bloc->isClosed())
                return std::nullopt;
            GardenSessionCoordinator::Gardens gardens;
            gardens.reset = [bloc] { bloc->add(application::ResetGardensEvent{}); };
            gardens.watchOwn = [bloc] {
                bloc->add(application::WatchAllGardensEvent{domain::GardenAccessScope::own, std::nullopt});
            };
            return gardens;
        };
        // Looks the repository up per call; a missing one is passed as null, which initialSyncOf
        // treats as already synced.
        deps.initialSync = [locator] {
            return initialSyncOf(locator->isRegistered<domain::GardenRepository>()
                                     ? locator->get<domain::GardenRepository>()
                                     : nullptr);
        };
        return std::make_shared<GardenSessionCoordinator>(std::move(deps));
    });
    services.registerLazySingleton<GlobalLimitListener>([](ServiceLocator &sl) {
        std::shared_ptr<application::GardenBloc> bloc = sl.get<application::GardenBloc>();
        std::shared_ptr<SnackBarQueue> queue = sl.get<SnackBarQueue>();
        auto listener = std::make_shared<GlobalLimitListener>(*bloc, *queue);
        // The listener refers to both: they stay as long as it does.
        return std::shared_ptr<GlobalLimitListener>(listener.get(), [listener, bloc, queue](auto *) mutable {
            // Destroys the listener while the deleter still holds the bloc and the queue it refers
            // to.
            listener.reset();
        });
    });
    // Comments and connectivity are required here, while the note bloc may be missing and is then
    // passed as null. The caller therefore checks for CommentBloc and ConnectivityService before
    // asking for this listener.
    services.registerLazySingleton<ReconnectRefreshListener>([cloud](ServiceLocator &sl) {
        std::shared_ptr<ConnectivityService> connectivity = sl.get<ConnectivityService>();
        std::shared_ptr<application::CommentBloc> comments = sl.get<application::CommentBloc>();
        std::shared_ptr<application::NoteBloc> notes =
            sl.isRegistered<application::NoteBloc>() ? sl.get<application::NoteBloc>() : nullptr;
        auto listener = std::make_shared<ReconnectRefreshListener>(*connectivity, *comments, notes.get());
        if (cloud) {
            // Sets the user from the current session first and subscribes to changes afterwards,
            // so the listener knows its user even if no auth change follows. No session is passed
            // on as an empty id.
            const auto session = cloud->auth().currentSession();
            listener->userChanged(session ? session->user.id : QString());
            // The listener is handed over as the subscription's context, and the callback captures
            // it raw so that the subscription does not own its own listener.
            cloud->auth().subscribe(listener.get(), [raw = listener.get()](const infrastructure::AuthState &state) {
                raw->userChanged(state.session ? state.session->user.id : QString());
            });
        }
        return std::shared_ptr<ReconnectRefreshListener>(listener.get(),
                                                         [listener, connectivity, comments, notes](auto *) mutable {
                                                             listener.reset();
                                                         });
    });
}

// Runs in a fixed order: the limit listener is created by merely asking for it, the reconnect
// listener is started if its needs are met, and the coordinator comes last.
void startGardenSession(ServiceLocator &services)
{
    if (!services.isRegistered<GardenSessionCoordinator>())
        return;
    (void)services.get<GlobalLimitListener>();
    // The listener's factory fetches both services without testing for them, so they are tested
    // here before it is created.
    if (services.isRegistered<ReconnectRefreshListener>() && services.isRegistered<application::CommentBloc>() &&
        services.isRegistered<ConnectivityService>())
        services.get<ReconnectRefreshListener>()->start();
    // Started after the listeners, so they are in place before the coordinator can add garden
    // events to the bloc.
    services.get<GardenSessionCoordinator>()->start();
}

} // namespace hortana::app
