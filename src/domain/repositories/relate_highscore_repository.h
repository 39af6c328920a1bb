// High scores of the relate game; none of its operations fails.
#pragma once

#include "domain/community/user_score.h"

#include <QCoroTask>

#include <QList>

#include <optional>

namespace hortana::domain {

class RelateHighscoreRepository
{
public:
    virtual ~RelateHighscoreRepository() = default;

    // Best first, at most 20.
    [[nodiscard]] virtual QCoro::Task<QList<UserScore>> getRelateHighscoreAllTime() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<UserScore>> getRelateHighscoreThisWeek() = 0;
    // True when the score was written or queued for later.
    [[nodiscard]] virtual QCoro::Task<bool> updateRelateHighscore(qint64 points, std::optional<QString> gameType) = 0;
};

} // namespace hortana::domain
