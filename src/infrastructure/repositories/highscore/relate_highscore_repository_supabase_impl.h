// The games' leaderboards: saving the signed-in player's score and reading
// the weekly and all-time top 20.
#pragma once

#include "domain/repositories/relate_highscore_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"

#include <QDateTime>

#include <functional>

namespace hortana::infrastructure {

class RelateHighscoreRepositorySupabaseImpl final : public domain::RelateHighscoreRepository
{
public:
    using Clock = std::function<QDateTime()>;

    // `clock` gives the current time (the system's when empty).
    RelateHighscoreRepositorySupabaseImpl(CloudService &cloud, Clock clock = {});

    [[nodiscard]] QCoro::Task<QList<domain::UserScore>> getRelateHighscoreAllTime() override;
    [[nodiscard]] QCoro::Task<QList<domain::UserScore>> getRelateHighscoreThisWeek() override;
    // The player is the signed-in user; false without a session or when the
    // cloud write fails.
    [[nodiscard]] QCoro::Task<bool> updateRelateHighscore(qint64 points, std::optional<QString> gameType) override;

    // Monday 00:00 local time of the week holding `now`, as UTC ISO-8601 text.
    [[nodiscard]] static QString weekStartIso(const QDateTime &now);

private:
    [[nodiscard]] QCoro::Task<> writeScore(QString playerId, qint64 points, QString gameType);
    [[nodiscard]] QCoro::Task<QList<domain::UserScore>> readList(QString table, bool weekly);

    CloudService &m_cloud;
    UserBlockSupabaseDataSource m_blocks;
    Clock m_clock;
};

} // namespace hortana::infrastructure
