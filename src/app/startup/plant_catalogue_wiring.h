// The plant catalogue's repositories in the container: the plant catalogue,
// the favourites and the plant of the day.
#pragma once

#include "app/di/service_locator.h"

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

// Each is built on its first request and kept for the process. Without a
// cloud nothing is registered.
void registerPlantCatalogue(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud);

} // namespace hortana::app
