// The garden likes over the app's garden likes state.
#include "presentation/social/garden_likes_model.h"
#include "presentation/shared/shared_singleton.h"

#include "app/startup/app_startup.h"
#include "application/comments/garden_likes_cubit.h"

namespace hortana::presentation {

QCoro::Task<> toggleGardenLike(QPointer<GardenLikesModel> self, std::shared_ptr<application::GardenLikesCubit> likes,
                               qint64 gardenId, int likesCount)
{
    const std::optional<bool> liked = co_await likes->toggle(gardenId, likesCount);
    if (self && liked)
        emit self->toggled(gardenId, *liked);
}

GardenLikesModel &GardenLikesModel::instance()
{
    static auto *model = new GardenLikesModel();
    return *model;
}

GardenLikesModel *GardenLikesModel::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<GardenLikesModel>(engine);
}

void GardenLikesModel::install(std::shared_ptr<application::GardenLikesCubit> likes)
{
    auto &model = instance();
    model.m_installed = bool(likes);
    model.follow(std::move(likes));
    model.touch();
}

void GardenLikesModel::follow(std::shared_ptr<application::GardenLikesCubit> likes)
{
    disconnect(m_following);
    m_likes = std::move(likes);
    if (m_likes)
        m_following = connect(m_likes.get(), &application::GardenLikesCubit::stateChanged, this, &GardenLikesModel::touch);
}

application::GardenLikesCubit *GardenLikesModel::likes() const
{
    if (!m_installed) {
        // The container's state once the app has one; it is built after the first page may ask.
        app::AppStartup *startup = app::AppStartup::instance();
        std::shared_ptr<application::GardenLikesCubit> shared;
        if (startup && startup->services().isRegistered<application::GardenLikesCubit>())
            shared = startup->services().get<application::GardenLikesCubit>();
        if (shared != m_likes)
            const_cast<GardenLikesModel *>(this)->follow(std::move(shared));
    }
    return m_likes.get();
}

QString GardenLikesModel::userId() const
{
    const auto *state = likes();
    return state ? state->userId() : QString();
}

void GardenLikesModel::registerGarden(qint64 gardenId, int likesCount)
{
    if (auto *state = likes())
        state->registerGarden(gardenId, likesCount);
}

QVariantMap GardenLikesModel::stats(qint64 gardenId, int likesCount) const
{
    const auto *state = likes();
    const domain::GardenLikeStats unknown{gardenId, likesCount, false, false};
    const domain::GardenLikeStats figures = state ? state->state().stats.value(gardenId, unknown) : unknown;
    return {{u"count"_qs, figures.likeCount}, {u"liked"_qs, figures.likedByMe}, {u"owned"_qs, figures.isOwnGarden}};
}

void GardenLikesModel::toggle(qint64 gardenId, int likesCount)
{
    // The write holds the state alive even if the app's is replaced meanwhile.
    if (likes())
        (void)toggleGardenLike(QPointer<GardenLikesModel>(this), m_likes, gardenId, likesCount);
}

} // namespace hortana::presentation
