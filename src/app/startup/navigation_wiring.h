// The navigation's shared parts in the container: the snack bar queue, the
// error report and app rating senders, the garden session coordinator and the
// global garden listener, and their start with the UI root.
#pragma once

#include "app/config/app_config.h"
#include "app/di/service_locator.h"

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

void registerNavigation(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud,
                        const AppConfig &config);
// Creates and starts the coordinator and the listener (once; needs the app state).
void startGardenSession(ServiceLocator &services);

} // namespace hortana::app
