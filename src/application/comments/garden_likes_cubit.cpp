// Garden likes.
#include "application/comments/garden_likes_cubit.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::application {

bool GardenLikesState::operator==(const GardenLikesState &other) const
{
    if (stats.size() != other.stats.size())
        return false;
    for (auto it = stats.cbegin(); it != stats.cend(); ++it) {
        const auto found = other.stats.constFind(it.key());
        if (found == other.stats.cend() || found->likeCount != it->likeCount || found->likedByMe != it->likedByMe
            || found->isOwnGarden != it->isOwnGarden)
            return false;
    }
    return true;
}

GardenLikesCubit::GardenLikesCubit(Dependencies dependencies, QObject *parent)
    : Cubit(GardenLikesState{}, parent)
    , m_deps(std::move(dependencies))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(batchDelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { (void)flush(); });
}

void GardenLikesCubit::registerGarden(qint64 gardenId, int likeCount)
{
    if (state().stats.contains(gardenId) || m_waiting.contains(gardenId))
        return;
    m_waiting.insert(gardenId, likeCount);
    m_timer.start();
}

QCoro::Task<> GardenLikesCubit::flush()
{
    if (m_waiting.isEmpty())
        co_return;
    const QHash<qint64, int> batch = std::exchange(m_waiting, {});
    QPointer<GardenLikesCubit> self(this);
    const domain::Result<domain::GardenLikeLoad> loaded = co_await m_deps.likes->loadFor(batch.keys());
    if (!self)
        co_return;
    if (!loaded) {
        domain::logger.error(u"Failed to load garden_likes stats"_qs, failureName(loaded.error()));
        co_return;
    }
    GardenLikesState next = state();
    for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
        if (next.stats.contains(it.key()))
            continue;
        next.stats.insert(it.key(), domain::GardenLikeStats{it.key(), *it, loaded->likedIds.contains(it.key()),
                                                            loaded->ownedIds.contains(it.key())});
    }
    emitState(std::move(next));
}

QCoro::Task<std::optional<bool>> GardenLikesCubit::toggle(qint64 gardenId, int knownCount)
{
    if (userId().isEmpty() || m_running.contains(gardenId))
        co_return std::nullopt;
    const domain::GardenLikeStats before =
        state().stats.value(gardenId, domain::GardenLikeStats{gardenId, knownCount, false, false});
    if (before.isOwnGarden)
        co_return std::nullopt;
    m_running.insert(gardenId);
    const bool like = !before.likedByMe;
    GardenLikesState next = state();
    next.stats.insert(gardenId, before.copyWith(std::max(0, before.likeCount + (like ? 1 : -1)), like));
    emitState(std::move(next));

    QPointer<GardenLikesCubit> self(this);
    // g++ 12 miscompiles a co_await inside a conditional expression.
    domain::UnitResult written = domain::unit;
    if (like)
        written = co_await m_deps.likes->like(gardenId);
    else
        written = co_await m_deps.likes->unlike(gardenId);
    if (!self)
        co_return std::nullopt;
    m_running.remove(gardenId);
    if (!written) {
        domain::logger.error(u"toggle garden like failed for "_qs + QString::number(gardenId),
                             failureName(written.error()));
        GardenLikesState restored = state();
        restored.stats.insert(gardenId, before);
        emitState(std::move(restored));
        co_return std::nullopt;
    }
    if (like) {
        if (m_deps.logActivity)
            m_deps.logActivity(u"garden_liked"_qs, QString::number(gardenId));
        if (m_deps.bumpAchievements)
            m_deps.bumpAchievements();
    }
    co_return like;
}

} // namespace hortana::application
