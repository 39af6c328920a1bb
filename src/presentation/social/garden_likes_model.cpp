// The garden likes over the app's garden likes state.
#include "presentation/social/garden_likes_model.h"
#include "presentation/shared/shared_singleton.h"

#include "application/comments/garden_likes_cubit.h"

namespace hortana::presentation {

// Presents a shared garden likes state to QML and holds no like figures of its own. Reads go
// through likes() to the state, while toggle() starts this coroutine, which waits for the write
// and then emits the result. Changes reach bindings through the revision that touch() raises.
QCoro::Task<> toggleGardenLike(QPointer<GardenLikesModel> self, std::shared_ptr<application::GardenLikesCubit> likes,
                               qint64 gardenId, int likesCount)
{
    // The model may be destroyed during the wait, so the QPointer is tested afterwards. An empty
    // result emits nothing.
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
    model.m_likes.install(std::move(likes));
    // Bindings that read the revision evaluate again and pick up the new state.
    model.touch();
}

application::GardenLikesCubit *GardenLikesModel::likes() const
{
    // A borrowed pointer, null without a state; callers test it and do not keep it.
    return m_likes.get().get();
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
    // For a garden not in the state, stats(12, 5) gives count 5, not liked and not owned.
    const domain::GardenLikeStats figures = state ? state->state().stats.value(gardenId, unknown) : unknown;
    return {{u"count"_qs, figures.likeCount}, {u"liked"_qs, figures.likedByMe}, {u"owned"_qs, figures.isOwnGarden}};
}

void GardenLikesModel::toggle(qint64 gardenId, int likesCount)
{
    // The write holds the state alive even if the app's is replaced meanwhile.
    if (const std::shared_ptr<application::GardenLikesCubit> &state = m_likes.get())
        (void)toggleGardenLike(QPointer<GardenLikesModel>(this), state, gardenId, likesCount);
}

} // namespace hortana::presentation
