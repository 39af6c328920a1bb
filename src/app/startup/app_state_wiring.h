// The application state in the container: the repositories the blocs read and
// the long-lived blocs and cubits, with the app intents they run.
#pragma once

#include "app/di/service_locator.h"

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

// Needs the cloud: without one the state holders are not registered.
void registerAppState(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud);

} // namespace hortana::app
