// The dashboard's way to the app's garden bloc, area cache and search results.
#include "presentation/dashboard/dashboard_backend.h"

#include "application/search/result_cubit.h"
#include "presentation/core/app_state_access.h"
#include "services/statistics/garden_area_cache.h"

namespace hortana::presentation {

namespace {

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
        return double(garden.fields().size.value_or(0));
    };
    backend.selectPlant = [](const domain::Plant &plant) {
        if (const auto results = appService<application::ResultCubit>())
            results->selectPlant(plant);
    };
    return backend;
}

} // namespace

const DashboardBackend &dashboardBackend()
{
    if (installed())
        return *installed();
    static const DashboardBackend app = appBackend();
    return app;
}

void installDashboardBackend(std::optional<DashboardBackend> backend)
{
    installed() = std::move(backend);
}

} // namespace hortana::presentation
