// The dashboard's way to the app's garden bloc, area cache and search results.
#include "presentation/dashboard/dashboard_backend.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "application/preferences/user_preferences.h"
#include "application/search/result_cubit.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "services/statistics/garden_planning_visibility_service.h"
#include "presentation/core/app_state_access.h"
#include "services/statistics/garden_area_cache.h"

namespace hortana::presentation {

namespace {

// Gives the dashboard one set of functions through which it reaches app services, and lets another
// set take its place. Callers ask dashboardBackend for it; an installed backend wins over the
// app's, which is built on first need and then kept. The app's functions look their service up at
// the time of the call, so the backend can be built before the services exist. Where a looked-up
// service is tested and absent, the call does nothing or falls back to a plain value.
std::optional<DashboardBackend> &installed()
{
    static std::optional<DashboardBackend> backend;
    return backend;
}

DashboardBackend appBackend()
{
    DashboardBackend backend;
    backend.sendGarden = [](application::GardenEvent event) {
        const GardenBlocAccess gardens = appGardenBloc();
        gardens.send(std::move(event));
    };
    backend.referenceArea = [](const domain::Garden &garden) {
        const auto cache = appService<services::GardenAreaCache>();
        if (cache)
            return cache->referenceArea(garden);
        // Without a cache the garden's own size stands in, or 0 if it has none. The cast makes
        // both returns a double, which the lambda's deduced return type needs.
        return double(garden.fields().size.value_or(0));
    };
    backend.selectPlant = [](const domain::Plant &plant) {
        if (const auto results = appService<application::ResultCubit>())
            results->selectPlant(plant);
    };
    backend.hidePlanning = []() -> QCoro::Task<void> {
        // With no store the task still completes, so a caller awaiting it is not held up. The
        // result of hide is dropped on purpose.
        if (const auto store = appService<infrastructure::KeyValueStore>())
            (void)co_await services::GardenPlanningVisibilityService(*store).hide();
    };
    backend.setMainGardenId = [](QString id) -> QCoro::Task<void> {
        if (const auto preferences = appService<application::UserPreferences>())
            co_await preferences->setMainGardenId(std::move(id));
    };
    backend.snack = [](const QString &key) {
        // Without a queue the message is lost, not kept for later. The key is translated now, so
        // the bar holds finished text.
        if (const auto queue = SnackBars::queue()) {
            app::SnackBar bar;
            bar.text = app::translated(key);
            bar.durationMs = 2000;
            queue->show(bar);
        }
    };
    backend.navigate = [](const QVariantMap &destination) { NavigationDestinations::activate(destination); };
    return backend;
}

} // namespace

const DashboardBackend &dashboardBackend()
{
    // The installed backend replaces the app's as a whole. A function left unset in it stays empty
    // and is not filled from the app's, so callers must test before calling.
    if (installed())
        return *installed();
    static const DashboardBackend app = appBackend();
    return app;
}

void installDashboardBackend(std::optional<DashboardBackend> backend)
{
    // Changes the stored object in place, so a reference got earlier from dashboardBackend must
    // not be kept across this call; fetch it anew for each use.
    installed() = std::move(backend);
}

} // namespace hortana::presentation
