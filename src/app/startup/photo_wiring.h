// Wiring of the photo services: the note photo folder, uploads, the
// identification contribution, drone photos, offline preparation and the
// plant image cache, all under the app's documents folder.
#pragma once

#include "app/di/service_locator.h"

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

void registerPhotoServices(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud,
                           const QString &documentsDir);

} // namespace hortana::app
