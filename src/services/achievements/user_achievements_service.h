// The client of the achievement procedures: evaluate progress, fetch the
// status list (kept five minutes for the achievements page), claim one and
// count the unclaimed ones. The cache belongs to the user it was fetched for.
#pragma once

#include "services/achievements/user_achievement.h"

#include <QCoroTask>

#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

class UserAchievementsService final
{
public:
    using Clock = std::function<QDateTime()>;
    static constexpr int cacheSeconds = 300;

    explicit UserAchievementsService(infrastructure::CloudService &cloud, Clock clock = {});

    // Each never throws and gives 0 or an empty list without a session or on failure.
    [[nodiscard]] QCoro::Task<qint64> evaluate();
    [[nodiscard]] QCoro::Task<QList<UserAchievement>> fetchAll();
    [[nodiscard]] QCoro::Task<qint64> claim(QString achievementKey);
    [[nodiscard]] QCoro::Task<qint64> unclaimedCount();

    // The signed-in user's list fetched at most 300 seconds ago, else none.
    [[nodiscard]] std::optional<QList<UserAchievement>> cachedSnapshot() const;
    [[nodiscard]] const std::optional<QDateTime> &lastEvaluation() const { return m_lastEvaluation; }

private:
    [[nodiscard]] QString signedInUserId() const;
    void patchClaimed(const QString &key, qint64 mossbits);

    infrastructure::CloudService &m_cloud;
    Clock m_clock;
    QString m_cacheUser;
    std::optional<QList<UserAchievement>> m_cache;
    std::optional<QDateTime> m_cacheTime;
    std::optional<QDateTime> m_lastEvaluation;
};

} // namespace hortana::services
