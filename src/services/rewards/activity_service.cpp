// The activity reward client.
#include "services/rewards/activity_service.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "services/rewards/reward_failure_log.h"

namespace hortana::services {

namespace {

using Json = nlohmann::ordered_json;

// All three parameters are sent each time; an absent reference or absent metadata goes out as JSON
// null instead of being left out.
Json awardParams(const QString &type, const std::optional<QString> &referenceId, const std::optional<Json> &metadata)
{
    Json params = Json::object();
    params["p_activity_type"] = type.toStdString();
    // Both branches are wrapped in Json because the conditional operator needs one common type.
    params["p_reference_id"] = referenceId ? Json(referenceId->toStdString()) : Json(nullptr);
    params["p_metadata"] = metadata ? *metadata : Json(nullptr);
    return params;
}

} // namespace

ActivityService::ActivityService(infrastructure::CloudService &cloud)
    : m_cloud(cloud)
{
}

// The arguments are taken by value since the coroutine can outlast the caller's expressions; its
// frame keeps its own copies across the wait.
QCoro::Task<ActivityResult> ActivityService::log(QString activityType, std::optional<QString> referenceId,
                                                 std::optional<nlohmann::ordered_json> metadata)
{
    // Without a session no call is made, and the caller gets "skipped" rather than "error".
    if (!m_cloud.auth().currentSession()) {
        domain::logger.debug(u"ActivityService: skipped "_qs + activityType);
        co_return ActivityResult::skipped();
    }
    try {
        const Json params = awardParams(activityType, referenceId, metadata);
        const Json reply = co_await m_cloud.rpc(u"award_activity"_qs, params);
        // An object, a null or an empty array counts as a failed call. The check also protects
        // front(), which must not be called on an empty array.
        if (!reply.is_array() || reply.empty()) {
            domain::logger.debug(u"ActivityService: unexpected reply for "_qs + activityType);
            co_return ActivityResult::error();
        }
        // Further rows of the reply, if there are any, are ignored.
        const ActivityResult result = ActivityResult::fromRow(reply.front());
        // The branches affect the log line only. A reply that is both awarded and capped is logged
        // as awarded, while the result returned still carries both flags.
        if (result.awarded)
            domain::logger.debug(u"ActivityService: %1 awarded %2 Mossbits, %3 XP"_qs.arg(activityType)
                                     .arg(result.mossbitsEarned)
                                     .arg(result.xpEarned));
        else if (result.capReached)
            domain::logger.debug(u"ActivityService: limit reached for "_qs + activityType);
        else
            domain::logger.debug(u"ActivityService: not rewarded: "_qs + result.reason);
        co_return result;
    } catch (const std::exception &error) {
        // A procedure the back end lacks is logged here as a mere diagnostic; either way control
        // then falls through to the error result below.
        logRewardFailure(u"ActivityService: "_qs + activityType + u" RPC failed"_qs, error);
    }
    co_return ActivityResult::error();
}

} // namespace hortana::services
