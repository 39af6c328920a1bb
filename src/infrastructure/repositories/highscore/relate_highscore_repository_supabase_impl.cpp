// The games' leaderboards: saving the signed-in player's score (queued in the
// outbox while offline or when the cloud write fails) and reading the weekly
// and all-time top 20.
#include "infrastructure/repositories/highscore/relate_highscore_repository_supabase_impl.h"


#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/repositories/outbox/pending_operation.h"

#include <QSet>

namespace hortana::infrastructure {

using domain::Json;
using domain::UserScore;

namespace {

const QString AllTimeTable = QStringLiteral("relate_highscore_all_time");
const QString WeeklyTable = QStringLiteral("relate_highscore_this_week");
// Other players are read through their public columns only, under the key "users".
const QString ListSelect =
    QStringLiteral("user_id, points, game_type, users:users_public(nickname, avatar_url, usage_time)");
constexpr int ListLength = 20;

Json scoreChange(qint64 points, const QString &gameType, const std::string &time)
{
    return Json{{"points", points}, {"game_type", gameType.toStdString()}, {"timestamp", time}};
}

// The weekly row keeps the game type it was first written with.
Json weeklyChange(qint64 points, const std::string &time)
{
    return Json{{"points", points}, {"timestamp", time}};
}

qint64 storedPoints(const Json &row)
{
    return domain::readInt(row, "points");
}

Json pointsMetadata(qint64 points)
{
    Json metadata = Json::object();
    metadata["points"] = points;
    return metadata;
}

} // namespace

RelateHighscoreRepositorySupabaseImpl::RelateHighscoreRepositorySupabaseImpl(CloudService &cloud, Clock clock,
                                                                             Offline offline)
    : m_cloud(cloud)
    , m_blocks(cloud)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
    , m_offline(std::move(offline))
{
}

QString RelateHighscoreRepositorySupabaseImpl::weekStartIso(const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    const QDate monday = local.date().addDays(1 - local.date().dayOfWeek());
    return domain::DbTime::iso(QDateTime(monday, QTime(0, 0), Qt::LocalTime));
}

QCoro::Task<bool> RelateHighscoreRepositorySupabaseImpl::updateRelateHighscore(qint64 points,
                                                                              std::optional<QString> gameType)
{
    if (m_offline.isOnline && !m_offline.isOnline())
        co_return co_await queue(points, gameType, u"Failed to queue offline highscore: "_qs);
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    // The player is always the signed-in user: without one there is nobody to score for.
    if (!session || session->user.id.isEmpty())
        co_return false;
    bool written = false;
    try {
        co_await writeScore(session->user.id, points, gameType.value_or(QString()));
        written = true;
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to save highscore"_qs, QString::fromUtf8(error.what()));
    }
    if (!written)
        co_return co_await queue(points, gameType, u"Highscore queue fallback failed: "_qs);
    if (m_offline.recordActivity)
        m_offline.recordActivity(u"game_played"_qs, gameType, pointsMetadata(points));
    co_return true;
}

QCoro::Task<bool> RelateHighscoreRepositorySupabaseImpl::queue(qint64 points, std::optional<QString> gameType,
                                                               QString logPrefix)
{
    QString failure = u"no outbox"_qs;
    if (m_offline.outbox) {
        try {
            auto operation = std::make_shared<const PendingUpdateHighscoreOperation>(points, gameType, m_clock());
            (void)co_await m_offline.outbox->enqueue(operation);
            co_return true;
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    domain::logger.error(logPrefix + failure);
    co_return false;
}

QCoro::Task<> RelateHighscoreRepositorySupabaseImpl::writeScore(QString playerId, qint64 points, QString gameType)
{
    const QDateTime now = m_clock();
    const QString weekStart = weekStartIso(now);
    const std::string nowIso = domain::DbTime::iso(now).toStdString();

    const std::optional<Json> best = co_await m_cloud.maybeSingle(
        CloudQuery::from(AllTimeTable).select(u"points"_qs).eq(u"user_id"_qs, playerId));
    const Json scoreRow = scoreChange(points, gameType, nowIso);
    if (!best) {
        Json row = scoreRow;
        row["user_id"] = playerId.toStdString();
        co_await m_cloud.execute(CloudQuery::from(AllTimeTable).insert(row));
    } else if (storedPoints(*best) < points) {
        co_await m_cloud.execute(CloudQuery::from(AllTimeTable).update(scoreRow).eq(u"user_id"_qs, playerId));
    }

    const std::optional<Json> weekly = co_await m_cloud.maybeSingle(
        CloudQuery::from(WeeklyTable).select(u"points, timestamp"_qs).eq(u"user_id"_qs, playerId));
    if (!weekly) {
        Json row = scoreRow;
        row["user_id"] = playerId.toStdString();
        co_await m_cloud.execute(CloudQuery::from(WeeklyTable).insert(row));
        co_return;
    }
    const std::optional<QDateTime> written = domain::parseIsoDateTime(domain::readText(*weekly, "timestamp"));
    const std::optional<QDateTime> start = domain::parseIsoDateTime(weekStart);
    const bool thisWeek = written && start && *written >= *start;
    if (thisWeek && storedPoints(*weekly) >= points)
        co_return;
    co_await m_cloud.execute(CloudQuery::from(WeeklyTable)
                                 .update(weeklyChange(points, nowIso))
                                 .eq(u"user_id"_qs, playerId));
}

QCoro::Task<QList<UserScore>> RelateHighscoreRepositorySupabaseImpl::getRelateHighscoreThisWeek()
{
    co_return co_await readList(WeeklyTable, true);
}

QCoro::Task<QList<UserScore>> RelateHighscoreRepositorySupabaseImpl::getRelateHighscoreAllTime()
{
    co_return co_await readList(AllTimeTable, false);
}

QCoro::Task<QList<UserScore>> RelateHighscoreRepositorySupabaseImpl::readList(QString table, bool weekly)
{
    try {
        CloudQuery query = CloudQuery::from(table).select(ListSelect);
        if (weekly)
            query.gte(u"timestamp"_qs, weekStartIso(m_clock()));
        const Json rows = co_await m_cloud.list(query.order(u"points"_qs, false).limit(ListLength));
        const QStringList blockedList = co_await m_blocks.getBlockedUserIds();
        const QSet<QString> blocked(blockedList.begin(), blockedList.end());
        QList<UserScore> scores;
        for (const Json &row : rows) {
            const Json user = row.contains("users") && row["users"].is_object() ? row["users"] : Json::object();
            UserScore score{
                .userId = domain::readText(row, "user_id"),
                .nickname = domain::readOptText(user, "nickname").value_or(u"Unknown"_qs),
                .avatarUrl = domain::readOptText(user, "avatar_url").value_or(QString()),
                .points = domain::readInt(row, "points"),
                .usageTime = domain::readInt(user, "usage_time"),
                .gameType = domain::readOptText(row, "game_type").value_or(QString()),
            };
            if (!blocked.contains(score.userId))
                scores.append(score);
        }
        co_return scores;
    } catch (const std::exception &) {
        co_return {};
    }
}

} // namespace hortana::infrastructure
