// The leaderboards' rows for the score page and the home page.
#include "presentation/games/leaderboard_model.h"

#include "domain/repositories/relate_highscore_repository.h"
#include "presentation/core/app_state_access.h"
#include "services/statistics/user_rank_progress.h"

#include <QColor>
#include <QPointer>

namespace hortana::presentation {

namespace {

// Reads the weekly and all-time quiz scores through two replaceable functions and turns them into
// maps for QML. A model copies the installed backend, or the app's own, while it is constructed,
// so install() has to come before that to affect it. A request raises its list's generation, marks
// the list pending and starts a coroutine, whose answer is stored unless a newer request for the
// same list has begun. Rows already held stay visible while their list is pending.
std::optional<LeaderboardModel::Backend> &installedLeaderboardBackend()
{
    static std::optional<LeaderboardModel::Backend> backend;
    return backend;
}

// A coroutine that takes its pointer by value, so the pointer lives in the coroutine's own frame
// while the read is suspended. Locking it holds the repository until the read ends; a repository
// already gone gives an empty list.
QCoro::Task<QList<domain::UserScore>> readWith(std::weak_ptr<domain::RelateHighscoreRepository> weak, bool weekly)
{
    const auto repository = weak.lock();
    if (!repository)
        co_return {};
    // Each co_await in a statement of its own: this compiler frees the result of an awaited
    // branch of a conditional expression twice.
    if (weekly)
        co_return co_await repository->getRelateHighscoreThisWeek();
    co_return co_await repository->getRelateHighscoreAllTime();
}

LeaderboardModel::Backend appLeaderboardBackend()
{
    const std::weak_ptr<domain::RelateHighscoreRepository> repository = appService<domain::RelateHighscoreRepository>();
    return {[repository] { return readWith(repository, true); }, [repository] { return readWith(repository, false); }};
}

QVariantList rowsOf(const QList<domain::UserScore> &scores)
{
    QVariantList rows;
    for (const domain::UserScore &score : scores)
        rows << LeaderboardModel::row(score);
    return rows;
}

// Runs one list's read and hands over its rows unless a newer read has started or the
// model has gone.
QCoro::Task<> readInto(QPointer<LeaderboardModel> model, std::function<QCoro::Task<QList<domain::UserScore>>()> read,
                       std::function<void(LeaderboardModel *, QVariantList)> done)
{
    // Stays empty when the backend has no function for this list, so the list still leaves its
    // pending state.
    QList<domain::UserScore> scores;
    if (read)
        scores = co_await read();
    if (model)
        done(model, rowsOf(scores));
}

} // namespace

void LeaderboardModel::install(std::optional<Backend> backend)
{
    installedLeaderboardBackend() = std::move(backend);
}

LeaderboardModel::LeaderboardModel(QObject *parent)
    : QObject(parent)
    , m_backend(std::make_shared<const Backend>(installedLeaderboardBackend() ? *installedLeaderboardBackend()
                                                                              : appLeaderboardBackend()))
{
}

QVariantMap LeaderboardModel::row(const domain::UserScore &score)
{
    // The podium ring and glow follow score.rank(), while ringColor and ringGlow are worked out
    // from usageTime. A score without a rank gets noRankColor and no podium glow.
    const std::optional<domain::UserRank> rank = score.rank();
    const QColor podiumRing = QColor::fromRgba(rank ? services::colorForRank(*rank) : services::noRankColor);
    return {{u"userId"_qs, score.userId},
            {u"nickname"_qs, score.nickname},
            {u"avatarUrl"_qs, score.avatarUrl},
            {u"points"_qs, score.points},
            {u"gameType"_qs, score.gameType},
            {u"rankEmoji"_qs, score.rankEmoji()},
            {u"hasRank"_qs, rank.has_value()},
            {u"podiumRingColor"_qs, podiumRing},
            {u"podiumGlow"_qs, rank && rank->name == u"LEGEND"},
            {u"ringColor"_qs, QColor::fromRgba(services::getUserRankColor(score.usageTime))},
            {u"ringGlow"_qs, services::rankHasGlow(score.usageTime)}};
}

void LeaderboardModel::load()
{
    read(true);
    read(false);
}

void LeaderboardModel::loadWeekly()
{
    read(true);
}

void LeaderboardModel::read(bool weekly)
{
    // The two lists count separately, so loadWeekly() does not discard an all-time read on its
    // way. If load() takes weekly generation 1 and loadWeekly() then takes 2, the answer carrying
    // 1 is dropped and the list stays pending until the answer carrying 2.
    const int generation = ++(weekly ? m_weeklyGeneration : m_allTimeGeneration);
    (weekly ? m_weeklyPending : m_allTimePending) = true;
    emit changed();
    (void)readInto(this, weekly ? m_backend->weekly : m_backend->allTime,
                   [weekly, generation](LeaderboardModel *model, QVariantList rows) {
                       if (generation != (weekly ? model->m_weeklyGeneration : model->m_allTimeGeneration))
                           return;
                       (weekly ? model->m_weekly : model->m_allTime) = std::move(rows);
                       (weekly ? model->m_weeklyPending : model->m_allTimePending) = false;
                       emit model->changed();
                   });
}

} // namespace hortana::presentation
