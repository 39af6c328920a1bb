// The market and comment badge counts since the user's seen times, and marking them seen.
#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

// "market" or "comments": rows created after the seen time; 0 without a
// session or a seen time. Throws what the cloud throws.
[[nodiscard]] QCoro::Task<int> badgeCount(std::shared_ptr<infrastructure::CloudService> cloud, QString key);
// Sets the signed-in user's "market_seen_at" or "comments_seen_at" to now.
[[nodiscard]] QCoro::Task<> markBadgeSeen(std::shared_ptr<infrastructure::CloudService> cloud, QString column);

} // namespace hortana::app
