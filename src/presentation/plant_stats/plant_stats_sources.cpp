// The app's sources of the plant statistics dialogs.
#include "presentation/plant_stats/plant_stats_sources.h"

#include "app/startup/app_startup.h"
#include "domain/usecases/get_plant_by_id_impl.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/plant_stats/plant_stats.h"
#include "infrastructure/repositories/garden_events/recent_garden_events_repository.h"
#include "services/map/map_service_settings.h"

#include <stdexcept>

namespace hortana::presentation {

namespace {

// Supplies the functions through which the dialogs' models fetch their data. current() hands out
// the installed set if there is one, and otherwise builds a set from the running app's services
// through over(). Its closures start the small coroutines below, which take their shared pointers
// by value so that the service outlives each wait. The installed set is one static value for the
// whole process, created at first use.
std::optional<PlantStatsSources> &installed()
{
    static std::optional<PlantStatsSources> sources;
    return sources;
}

using Cloud = std::shared_ptr<infrastructure::CloudService>;

// The cloud is passed on by reference, so the pointer in this coroutine's frame is what keeps it
// alive during the fetch. A missing cloud throws inside the coroutine and therefore reaches the
// caller at its co_await, not at the call.
QCoro::Task<domain::Json> statsFrom(Cloud cloud, qint64 plantId)
{
    if (!cloud)
        throw std::runtime_error("no cloud");
    auto task = infrastructure::fetchPlantStats(*cloud, plantId);
    domain::Json stats = co_await std::move(task);
    co_return stats;
}

QCoro::Task<QList<domain::Json>> rowsFrom(Cloud cloud)
{
    if (!cloud)
        throw std::runtime_error("no cloud");
    auto task = infrastructure::fetchTopPlantStats(*cloud);
    QList<domain::Json> rows = co_await std::move(task);
    co_return rows;
}

QCoro::Task<QList<domain::RecentGardenEvent>> eventsFrom(Cloud cloud, qint64 plantId, int limit)
{
    if (!cloud)
        co_return {};
    // Lives in the coroutine frame, so it is still there when the awaited load resumes.
    infrastructure::RecentGardenEventsRepository repository(*cloud);
    auto task = repository.loadRecentEventsForPlant(plantId, limit);
    QList<domain::RecentGardenEvent> events = co_await std::move(task);
    co_return events;
}

// A missing lookup and a lookup without a result both end as nullopt, so the caller cannot tell
// them apart.
QCoro::Task<std::optional<domain::Plant>> plantFrom(std::shared_ptr<domain::GetPlantByIdImpl> getPlantById,
                                                    qint64 plantId)
{
    if (!getPlantById)
        co_return std::nullopt;
    auto task = getPlantById->call(plantId);
    const auto result = co_await std::move(task);
    if (!result)
        co_return std::nullopt;
    domain::Plant plant = *result;
    co_return plant;
}

// Asks the container anew on each call. Without a running startup, or with a service not
// registered, the pointer stays null and the coroutines above deal with that.
PlantStatsSources appSources()
{
    Cloud cloud;
    std::shared_ptr<domain::GetPlantByIdImpl> getPlantById;
    if (app::AppStartup *startup = app::AppStartup::instance()) {
        auto &services = startup->services();
        if (services.isRegistered<infrastructure::CloudService>())
            cloud = services.get<infrastructure::CloudService>();
        if (services.isRegistered<domain::GetPlantByIdImpl>())
            getPlantById = services.get<domain::GetPlantByIdImpl>();
    }
    return PlantStatsSources::over(cloud, getPlantById, services::MapServiceSettings::loadHosts({}));
}

} // namespace

PlantStatsSources PlantStatsSources::over(Cloud cloud, std::shared_ptr<domain::GetPlantByIdImpl> getPlantById,
                                          domain::MapServiceHosts hosts)
{
    PlantStatsSources sources;
    // The closures call free coroutine functions and are not coroutines themselves: a coroutine
    // lambda would read its captures from the closure, which may be gone after a suspension.
    sources.stats = [cloud](qint64 plantId) { return statsFrom(cloud, plantId); };
    sources.topRows = [cloud] { return rowsFrom(cloud); };
    sources.events = [cloud](qint64 plantId, int limit) { return eventsFrom(cloud, plantId, limit); };
    sources.plant = [getPlantById](qint64 plantId) { return plantFrom(getPlantById, plantId); };
    sources.hosts = std::move(hosts);
    return sources;
}

PlantStatsSources PlantStatsSources::current()
{
    // Returned as a copy, so a later install() does not change the sources a running load has
    // taken.
    return installed() ? *installed() : appSources();
}

void PlantStatsSources::install(std::optional<PlantStatsSources> sources)
{
    // Passing nullopt removes the installed set, and current() falls back to the app's services.
    installed() = std::move(sources);
}

} // namespace hortana::presentation
