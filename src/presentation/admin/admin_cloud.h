// The cloud client the admin tools read through: the app's, or a test scene's.
#pragma once

#include "infrastructure/cloud/cloud_query.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

using AdminCloudProvider = std::function<std::shared_ptr<infrastructure::CloudService>()>;

// A test scene's cloud; none: the app's own again.
void installAdminCloud(std::optional<AdminCloudProvider> provider);
// None without a start-up or a registered cloud.
[[nodiscard]] std::shared_ptr<infrastructure::CloudService> adminCloud();

// The rows a read of the admin tools answered, or why there are none.
struct AdminRows
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    QString failure;
};
// Runs `query` on adminCloud(); a missing cloud or a refused read is a failure.
[[nodiscard]] QCoro::Task<AdminRows> readAdminRows(infrastructure::CloudQuery query);

} // namespace hortana::presentation
