// The search, community and reward state holders in the container: search,
// results and favourites, comments and likes, reports, badges, rewards, players, day plant.
#pragma once

#include "app/di/service_locator.h"

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

// Needs the cloud: without one nothing is registered.
void registerSearchCommunityRewardsState(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud);

} // namespace hortana::app
