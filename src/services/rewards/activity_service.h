// Reports single activities (a game played, a garden liked, a plant
// discovered, a comment posted) to the back end, which decides the reward.
#pragma once

#include "services/rewards/activity_result.h"

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

class ActivityService final
{
public:
    explicit ActivityService(infrastructure::CloudService &cloud);

    // Never throws: skipped without a signed-in user, error on a failed call.
    [[nodiscard]] QCoro::Task<ActivityResult> log(QString activityType, std::optional<QString> referenceId = {},
                                                  std::optional<nlohmann::ordered_json> metadata = {});

private:
    infrastructure::CloudService &m_cloud;
};

} // namespace hortana::services
