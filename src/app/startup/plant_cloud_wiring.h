// The cloud-only parts of the plant catalogue in the container: photo
// identification, the plant resolver, the animal catalogue and kept animals.
#pragma once

#include "app/di/service_locator.h"

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

// Nothing is registered without a cloud. Each is built on first use.
void registerPlantCloudServices(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud);

} // namespace hortana::app
