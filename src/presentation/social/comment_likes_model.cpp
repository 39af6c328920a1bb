// The comment likes over the app's comment likes state.
#include "presentation/social/comment_likes_model.h"
#include "presentation/shared/shared_singleton.h"

#include "application/comments/comment_likes_cubit.h"

namespace hortana::presentation {

// Gives QML one shared view of the comment likes state. Reads and writes pass straight through to
// the state that likes() finds at that moment, and nothing is cached here but a revision counter.
// Without a state, reads give empty or zero values and writes do nothing.
CommentLikesModel &CommentLikesModel::instance()
{
    static auto *model = new CommentLikesModel();
    return *model;
}

CommentLikesModel *CommentLikesModel::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<CommentLikesModel>(engine);
}

void CommentLikesModel::install(std::shared_ptr<application::CommentLikesCubit> likes)
{
    auto &model = instance();
    // The state is swapped before touch(), so bindings woken by the signal already read the new
    // one.
    model.m_likes.install(std::move(likes));
    model.touch();
}

application::CommentLikesCubit *CommentLikesModel::likes() const
{
    return m_likes.get().get();
}

QString CommentLikesModel::userId() const
{
    const auto *state = likes();
    return state ? state->userId() : QString();
}

QVariantMap CommentLikesModel::stats(qint64 commentId) const
{
    const auto *state = likes();
    // Zero likes stand in both when no state exists and when the state has no entry for this
    // comment.
    const domain::CommentLikeStats figures =
        state ? state->state().stats.value(commentId, domain::CommentLikeStats{commentId, 0, false})
              : domain::CommentLikeStats{commentId, 0, false};
    return {{u"count"_qs, figures.likeCount}, {u"liked"_qs, figures.likedByMe}};
}

void CommentLikesModel::setStats(qint64 commentId, int count, bool liked)
{
    if (auto *state = likes())
        state->setStats(domain::CommentLikeStats{commentId, count, liked});
}

void CommentLikesModel::toggle(const QString &authorId, qint64 commentId)
{
    // The task is dropped; what it changes is read back through stats().
    if (auto *state = likes())
        (void)state->toggle(authorId, commentId);
}

} // namespace hortana::presentation
