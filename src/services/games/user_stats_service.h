// Counters of the signed-in user's row that the games raise.
#pragma once

#include "infrastructure/cloud/cloud_service.h"

#include <QCoroTask>

#include <memory>

namespace hortana::services {

class UserStatsService final
{
public:
    explicit UserStatsService(infrastructure::CloudService &cloud) : m_cloud(cloud) {}

    // One more played game for the signed-in user; nothing without one. A failure is only
    // logged: the game's own result stands either way.
    QCoro::Task<> incrementPlayedGames();

private:
    infrastructure::CloudService &m_cloud;
};

// The same through the app's cloud client, as a finished game calls it without waiting;
// its failures are logged at debug level only.
void incrementPlayedGames(std::shared_ptr<infrastructure::CloudService> cloud);

} // namespace hortana::services
