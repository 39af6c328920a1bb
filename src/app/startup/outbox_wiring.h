// The outbox and its replayer in the container, and the replayer's start.
#pragma once

#include "app/di/service_locator.h"

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

// The replayer follows the container's connectivity service, replays through the
// repositories registered when it runs, and only for the session's user.
void registerOutbox(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud);
// The leaderboards' repository: unsent scores wait in the outbox.
void registerHighscores(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud);
void startOutboxReplayer(ServiceLocator &services);

} // namespace hortana::app
