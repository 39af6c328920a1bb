// The like figures of comments and reviews as QML sees them: the app's one
// comment likes state, so that a like given on one page shows on every page
// that shows the same comment. Filled by the list that shows them, toggled at
// once and put back when the write fails.
#pragma once

#include "presentation/shared/followed_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <memory>

namespace hortana::application {
class CommentLikesCubit;
}

namespace hortana::presentation {

class CommentLikesModel final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CommentLikes)
    QML_SINGLETON
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    // Grows with every change, so that bindings over stats() follow them.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static CommentLikesModel &instance();
    static CommentLikesModel *create(QQmlEngine *, QJSEngine *engine);
    // The likes state a test scene shows instead of the app's; null goes back to the app's.
    static void install(std::shared_ptr<application::CommentLikesCubit> likes);

    [[nodiscard]] QString userId() const;
    [[nodiscard]] int revision() const { return m_revision; }
    // {count, liked}; a comment without figures has 0 likes, not liked.
    Q_INVOKABLE QVariantMap stats(qint64 commentId) const;
    Q_INVOKABLE void setStats(qint64 commentId, int count, bool liked);
    // Nothing without a user, for one's own comment or while its write runs.
    Q_INVOKABLE void toggle(const QString &authorId, qint64 commentId);

signals:
    void changed();

private:
    // Not default-constructible from outside: QML would build an instance of its own
    // instead of asking create() for the shared one.
    CommentLikesModel() = default;
    void touch()
    {
        ++m_revision;
        emit changed();
    }
    // The installed state, else the app container's; null without either.
    [[nodiscard]] application::CommentLikesCubit *likes() const;

    int m_revision = 0;
    mutable FollowedState<application::CommentLikesCubit> m_likes{this, [this] { touch(); }};
};

} // namespace hortana::presentation
