// Where the statistics, events and plants of the plant statistics dialogs come from: the
// app's cloud and container by default, or what a host (a test scene) installs.
#pragma once

#include "domain/garden/recent_garden_event.h"
#include "domain/map/map_service_hosts.h"
#include "domain/plant/plant.h"

#include <QCoroTask>

#include <memory>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}
namespace hortana::domain {
class GetPlantByIdImpl;
}

namespace hortana::presentation {

struct PlantStatsSources
{
    // The ten-key usage record of a plant; throws on failure.
    std::function<QCoro::Task<domain::Json>(qint64 plantId)> stats;
    // Every row of the analytics view; throws on failure.
    std::function<QCoro::Task<QList<domain::Json>>()> topRows;
    // Newest first, at most `limit`; never fails (an empty list instead).
    std::function<QCoro::Task<QList<domain::RecentGardenEvent>>(qint64 plantId, int limit)> events;
    // The catalogue plant, or none when it cannot be loaded.
    std::function<QCoro::Task<std::optional<domain::Plant>>(qint64 plantId)> plant;
    // The hosts of the map services (the satellite tiles).
    domain::MapServiceHosts hosts;

    // The sources over a cloud client and the plant lookup (either may be null: no
    // statistics and no events, no plants).
    [[nodiscard]] static PlantStatsSources over(std::shared_ptr<infrastructure::CloudService> cloud,
                                                std::shared_ptr<domain::GetPlantByIdImpl> getPlantById,
                                                domain::MapServiceHosts hosts);
    // What every new view model takes: the installed sources, else the app's.
    [[nodiscard]] static PlantStatsSources current();
    static void install(std::optional<PlantStatsSources> sources);
};

} // namespace hortana::presentation
