// The like state of the public gardens on screen as QML sees it: the app's one
// garden likes state, so that a like given on one page shows on every other.
// Buttons register their garden, and every garden registered within 60 ms of
// the previous one is loaded in one batch; toggles change at once and are put
// back on a failure.
#pragma once

#include "presentation/shared/followed_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <memory>

namespace hortana::application {
class GardenLikesCubit;
}

namespace hortana::presentation {

class GardenLikesModel final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GardenLikes)
    QML_SINGLETON
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    // Grows with every change, so that bindings over stats() follow them.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static GardenLikesModel &instance();
    static GardenLikesModel *create(QQmlEngine *, QJSEngine *engine);
    // The likes state a test scene shows instead of the app's; null goes back to the app's.
    static void install(std::shared_ptr<application::GardenLikesCubit> likes);

    [[nodiscard]] QString userId() const;
    [[nodiscard]] int revision() const { return m_revision; }
    // Joins the next batch unless the garden is known or already waiting.
    Q_INVOKABLE void registerGarden(qint64 gardenId, int likesCount);
    // {count, liked, owned}; unknown gardens give `likesCount`, not liked, not owned.
    Q_INVOKABLE QVariantMap stats(qint64 gardenId, int likesCount) const;
    // Answers through toggled(gardenId, liked) when the write went through;
    // `likesCount` stands for a garden not loaded yet.
    Q_INVOKABLE void toggle(qint64 gardenId, int likesCount = 0);

signals:
    void changed();
    void toggled(qint64 gardenId, bool liked);

private:
    // Not default-constructible from outside: QML would build an instance of its own
    // instead of asking create() for the shared one.
    GardenLikesModel() = default;
    void touch()
    {
        ++m_revision;
        emit changed();
    }
    // The installed state, else the app container's; null without either.
    [[nodiscard]] application::GardenLikesCubit *likes() const;
    friend QCoro::Task<> toggleGardenLike(QPointer<GardenLikesModel> self,
                                          std::shared_ptr<application::GardenLikesCubit> likes, qint64 gardenId,
                                          int likesCount);

    int m_revision = 0;
    mutable FollowedState<application::GardenLikesCubit> m_likes{this, [this] { touch(); }};
};

} // namespace hortana::presentation
