// Comment likes.
#include "application/comments/comment_likes_cubit.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::application {

bool CommentLikesState::operator==(const CommentLikesState &other) const
{
    if (currentUserId != other.currentUserId || stats.size() != other.stats.size())
        return false;
    for (auto it = stats.cbegin(); it != stats.cend(); ++it) {
        const auto found = other.stats.constFind(it.key());
        if (found == other.stats.cend() || found->likeCount != it->likeCount || found->likedByMe != it->likedByMe)
            return false;
    }
    return true;
}

CommentLikesCubit::CommentLikesCubit(domain::CommentLikeRepository *likes, std::function<QString()> userId,
                                     QObject *parent)
    : Cubit(CommentLikesState{}, parent)
    , m_likes(likes)
    , m_userId(std::move(userId))
{
}

void CommentLikesCubit::setStats(domain::CommentLikeStats figures)
{
    if (m_running.contains(figures.commentId))
        return;
    CommentLikesState next = state();
    next.stats.insert(figures.commentId, figures);
    emitState(std::move(next));
}

QCoro::Task<> CommentLikesCubit::ensureLoaded(QList<qint64> commentIds)
{
    QList<qint64> missing;
    for (const qint64 id : commentIds) {
        if (!state().stats.contains(id) && !missing.contains(id))
            missing.append(id);
    }
    if (missing.isEmpty())
        co_return;
    QPointer<CommentLikesCubit> self(this);
    const domain::Result<QHash<qint64, domain::CommentLikeStats>> loaded = co_await m_likes->getStatsForComments(missing);
    if (!self)
        co_return;
    if (!loaded) {
        domain::logger.error(u"Failed to load comment_likes stats"_qs, failureName(loaded.error()));
        co_return;
    }
    CommentLikesState next = state();
    next.currentUserId = m_userId ? m_userId() : QString();
    for (auto it = loaded->cbegin(); it != loaded->cend(); ++it) {
        if (!next.stats.contains(it.key()))
            next.stats.insert(it.key(), *it);
    }
    emitState(std::move(next));
}

QCoro::Task<> CommentLikesCubit::toggle(QString authorId, qint64 commentId)
{
    const QString userId = m_userId ? m_userId() : QString();
    if (userId.isEmpty() || authorId == userId || m_running.contains(commentId))
        co_return;
    m_running.insert(commentId);
    const domain::CommentLikeStats before = state().stats.value(commentId, domain::CommentLikeStats{commentId, 0, false});
    const bool like = !before.likedByMe;
    CommentLikesState next = state();
    next.currentUserId = userId;
    next.stats.insert(commentId, before.copyWith(std::max(0, before.likeCount + (like ? 1 : -1)), like));
    emitState(std::move(next));

    QPointer<CommentLikesCubit> self(this);
    // g++ 12 miscompiles a co_await inside a conditional expression.
    domain::UnitResult written = domain::unit;
    if (like)
        written = co_await m_likes->like(commentId);
    else
        written = co_await m_likes->unlike(commentId);
    if (!self)
        co_return;
    if (!written) {
        domain::logger.error(u"toggle like failed for "_qs + QString::number(commentId), failureName(written.error()));
        CommentLikesState restored = state();
        restored.stats.insert(commentId, before);
        emitState(std::move(restored));
    }
    m_running.remove(commentId);
}

} // namespace hortana::application
