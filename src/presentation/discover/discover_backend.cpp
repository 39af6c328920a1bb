// The app's side of the swipe page.
#include "presentation/discover/discover_backend.h"

#include "app/navigation/scheduler.h"
#include "application/user/user_cubit.h"
#include "services/rewards/activity_service.h"

namespace hortana::presentation {

namespace {

// Gives the swipe page its services and callbacks, either the set that install() placed in the
// static below or a new one built from the app on each call. The callbacks hold the app's services
// weakly, so a backend that is kept does not prolong their life: once a service is gone, logging
// does nothing and isAdmin answers false.
std::optional<DiscoverBackend> &installed()
{
    static std::optional<DiscoverBackend> backend;
    return backend;
}

} // namespace

DiscoverBackend DiscoverBackend::current()
{
    if (installed())
        return *installed();
    DiscoverBackend backend;
    backend.gardens = appGardenBloc();
    backend.recommendations = appRecommendations();
    backend.scheduler = std::make_shared<app::QtScheduler>();
    const std::weak_ptr<services::ActivityService> activity = appService<services::ActivityService>();
    backend.logActivity = [activity](QString type, QString reference) {
        if (const auto service = activity.lock())
            // Not awaited: the task finishes on its own and handles its own failures.
            (void)service->log(std::move(type), std::move(reference));
    };
    backend.now = [] { return QDateTime::currentDateTime(); };
    const std::weak_ptr<application::UserCubit> users = appService<application::UserCubit>();
    // The user is read at each call, so a sign-in, sign-out or change of role counts without
    // building a new backend.
    backend.isAdmin = [users] {
        const auto cubit = users.lock();
        const std::optional<domain::CustomUser> user = cubit ? cubit->state().user : std::nullopt;
        return user && user->role == u"admin";
    };
    return backend;
}

void DiscoverBackend::install(std::optional<DiscoverBackend> backend)
{
    installed() = std::move(backend);
}

} // namespace hortana::presentation
