// The number of the signed-in user's unread messages in the cloud.
#pragma once

#include <QCoroTask>

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

// 0 without a session; throws what the cloud throws.
[[nodiscard]] QCoro::Task<int> unreadMessages(std::shared_ptr<infrastructure::CloudService> cloud);

} // namespace hortana::app
