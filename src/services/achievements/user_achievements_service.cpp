// The achievements client.
#include "services/achievements/user_achievements_service.h"

#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/json_object.h"
#include "domain/core/reply_values.h"
#include "services/rewards/reward_failure_log.h"

namespace hortana::services {

using domain::memberNumber;
using domain::memberText;
using domain::memberTrue;
using domain::truncatedNumber;

using Json = nlohmann::ordered_json;

// Calls the achievement procedures for the signed-in user and keeps the last fetched list in
// memory. fetchAll fills the cache, claim patches the claimed entry in it, and cachedSnapshot
// hands it out while it is fresh and the same user is signed in. Failures are logged and turned
// into 0 or an empty list. An empty clock is replaced by the system time, so time stamps and the
// cache's age come from one source.
UserAchievementsService::UserAchievementsService(infrastructure::CloudService &cloud, Clock clock)
    : m_cloud(cloud)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

QString UserAchievementsService::signedInUserId() const
{
    const auto session = m_cloud.auth().currentSession();
    return session ? session->user.id : QString();
}

QCoro::Task<qint64> UserAchievementsService::evaluate()
{
    if (signedInUserId().isEmpty())
        co_return 0;
    try {
        const Json reply = co_await m_cloud.rpc(u"evaluate_user_achievements"_qs);
        // Reached only when the call did not throw, so a failed evaluation leaves the earlier time
        // in place.
        m_lastEvaluation = m_clock();
        co_return truncatedNumber(reply).value_or(0);
    } catch (const std::exception &error) {
        logRewardFailure(u"UserAchievementsService.evaluate failed"_qs, error);
    }
    co_return 0;
}

QCoro::Task<QList<UserAchievement>> UserAchievementsService::fetchAll()
{
    // Taken before the wait, since the session can change while the reply is on its way.
    const QString userId = signedInUserId();
    if (userId.isEmpty())
        co_return QList<UserAchievement>();
    try {
        const Json reply = co_await m_cloud.rpc(u"get_user_achievement_status"_qs);
        // A reply of another shape gives an empty list but leaves the cache untouched.
        if (!reply.is_array())
            co_return QList<UserAchievement>();
        QList<UserAchievement> list;
        // One unreadable row throws out of the loop before the cache is assigned, so the previous
        // list stays whole.
        for (const Json &row : reply)
            list.append(UserAchievement::fromRow(row));
        // The reply belongs to the user who asked, also when the session changed meanwhile.
        m_cacheUser = userId;
        m_cache = list;
        m_cacheTime = m_clock();
        co_return list;
    } catch (const std::exception &error) {
        logRewardFailure(u"UserAchievementsService.fetchAll failed"_qs, error);
    }
    co_return QList<UserAchievement>();
}

QCoro::Task<qint64> UserAchievementsService::claim(QString achievementKey)
{
    const QString userId = signedInUserId();
    if (userId.isEmpty())
        co_return 0;
    try {
        const Json params = infrastructure::jsonParam("p_achievement_key", achievementKey);
        const Json reply = co_await m_cloud.rpc(u"claim_user_achievement"_qs, params);
        const qint64 granted = truncatedNumber(reply).value_or(0);
        // The cache may hold another user's list, or none; only the claimant's own is patched, and
        // only when something was granted.
        if (granted > 0 && m_cacheUser == userId)
            patchClaimed(achievementKey, granted);
        co_return granted;
    } catch (const std::exception &error) {
        logRewardFailure(u"UserAchievementsService.claim("_qs + achievementKey + u") failed"_qs, error);
    }
    co_return 0;
}

QCoro::Task<qint64> UserAchievementsService::unclaimedCount()
{
    if (signedInUserId().isEmpty())
        co_return 0;
    try {
        const Json reply = co_await m_cloud.rpc(u"has_unclaimed_achievements"_qs);
        co_return truncatedNumber(reply).value_or(0);
    } catch (const std::exception &error) {
        logRewardFailure(u"UserAchievementsService.unclaimedCount failed"_qs, error);
    }
    co_return 0;
}

std::optional<QList<UserAchievement>> UserAchievementsService::cachedSnapshot() const
{
    if (!m_cache || !m_cacheTime || m_cacheUser.isEmpty() || m_cacheUser != signedInUserId())
        return std::nullopt;
    // The limit is inclusive: an age of 300000 ms still returns the list, 300001 ms does not.
    if (m_cacheTime->msecsTo(m_clock()) > qint64(cacheSeconds) * 1000)
        return std::nullopt;
    return m_cache;
}

void UserAchievementsService::patchClaimed(const QString &key, qint64 mossbits)
{
    if (!m_cache)
        return;
    // Only the first entry with the key is changed. m_cacheTime stays as it is, so a claim does
    // not prolong the cache's life.
    for (UserAchievement &entry : *m_cache) {
        if (entry.achievementKey != key)
            continue;
        const QDateTime now = m_clock();
        // The amount actually granted replaces the one fetched with the list.
        entry.mossbits = mossbits;
        // An existing completion time is kept; otherwise both times are the same moment, and
        // readyToClaim turns false.
        if (!entry.completedAt)
            entry.completedAt = now;
        entry.claimedAt = now;
        return;
    }
}

} // namespace hortana::services
