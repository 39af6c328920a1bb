// The games' leaderboards: saving the signed-in player's score (queued in the
// outbox while offline or when the cloud write fails) and reading the weekly
// and all-time top 20.
#pragma once

#include "domain/repositories/relate_highscore_repository.h"
#include "domain/core/map_reader.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"

#include <QDateTime>

#include <functional>

namespace hortana::infrastructure {

// What saving a score needs beyond the cloud. Without `isOnline` the cloud counts
// as reachable; without an outbox a score that cannot be sent is lost (false).
struct RelateHighscoreOffline
{
    std::function<bool()> isOnline;      // the connectivity status is online, without probing
    OutboxRepository *outbox = nullptr;  // where unsent scores wait
    // Records an activity without waiting: type, reference, metadata.
    std::function<void(QString, std::optional<QString>, domain::Json)> recordActivity;
};

class RelateHighscoreRepositorySupabaseImpl final : public domain::RelateHighscoreRepository
{
public:
    using Clock = std::function<QDateTime()>;

    using Offline = RelateHighscoreOffline;

    // `clock` gives the current time (the system's when empty).
    RelateHighscoreRepositorySupabaseImpl(CloudService &cloud, Clock clock = {}, Offline offline = {});

    [[nodiscard]] QCoro::Task<QList<domain::UserScore>> getRelateHighscoreAllTime() override;
    [[nodiscard]] QCoro::Task<QList<domain::UserScore>> getRelateHighscoreThisWeek() override;
    // The player is the signed-in user. Offline, or when a cloud request fails,
    // the score is queued in the outbox; false only when it is neither written nor queued.
    [[nodiscard]] QCoro::Task<bool> updateRelateHighscore(qint64 points, std::optional<QString> gameType) override;

    // Monday 00:00 local time of the week holding `now`, as UTC ISO-8601 text.
    [[nodiscard]] static QString weekStartIso(const QDateTime &now);

private:
    [[nodiscard]] QCoro::Task<> writeScore(QString playerId, qint64 points, QString gameType);
    // Queues the score; false (and `logPrefix` + the error logged) when that fails too.
    [[nodiscard]] QCoro::Task<bool> queue(qint64 points, std::optional<QString> gameType, QString logPrefix);
    [[nodiscard]] QCoro::Task<QList<domain::UserScore>> readList(QString table, bool weekly);

    CloudService &m_cloud;
    UserBlockSupabaseDataSource m_blocks;
    Clock m_clock;
    Offline m_offline;
};

} // namespace hortana::infrastructure
