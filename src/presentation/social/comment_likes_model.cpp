// The comment likes over the app's comment likes state.
#include "presentation/social/comment_likes_model.h"
#include "presentation/shared/shared_singleton.h"

#include "app/startup/app_startup.h"
#include "application/comments/comment_likes_cubit.h"

namespace hortana::presentation {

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
    model.m_installed = bool(likes);
    model.follow(std::move(likes));
    model.touch();
}

void CommentLikesModel::follow(std::shared_ptr<application::CommentLikesCubit> likes)
{
    disconnect(m_following);
    m_likes = std::move(likes);
    if (m_likes)
        m_following = connect(m_likes.get(), &application::CommentLikesCubit::stateChanged, this, &CommentLikesModel::touch);
}

application::CommentLikesCubit *CommentLikesModel::likes() const
{
    if (!m_installed) {
        // The container's state once the app has one; it is built after the first page may ask.
        app::AppStartup *startup = app::AppStartup::instance();
        std::shared_ptr<application::CommentLikesCubit> shared;
        if (startup && startup->services().isRegistered<application::CommentLikesCubit>())
            shared = startup->services().get<application::CommentLikesCubit>();
        if (shared != m_likes)
            const_cast<CommentLikesModel *>(this)->follow(std::move(shared));
    }
    return m_likes.get();
}

QString CommentLikesModel::userId() const
{
    const auto *state = likes();
    return state ? state->userId() : QString();
}

QVariantMap CommentLikesModel::stats(qint64 commentId) const
{
    const auto *state = likes();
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
    if (auto *state = likes())
        (void)state->toggle(authorId, commentId);
}

} // namespace hortana::presentation
