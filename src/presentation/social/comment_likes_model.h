// The like figures of comments and reviews: filled by the list that shows
// them, toggled at once and put back when the write fails.
#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QVariantMap>

#include <functional>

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
    struct Stats
    {
        int count = 0;
        bool liked = false;
    };
    struct Backend
    {
        std::function<QString()> userId;
        // Inserts or deletes the user's like of the comment; throws on failure.
        std::function<QCoro::Task<>(qint64 commentId, bool like)> write;
    };

    static CommentLikesModel &instance();
    static CommentLikesModel *create(QQmlEngine *, QJSEngine *engine);
    static void install(Backend backend);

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
    int m_revision = 0;
    Backend &backend();
    friend QCoro::Task<> writeCommentLike(QPointer<CommentLikesModel> self, qint64 commentId, Stats previous,
                                          bool like);

    Backend m_backend;
    bool m_hasBackend = false;
    QHash<qint64, Stats> m_stats;
    QSet<qint64> m_running;
};

} // namespace hortana::presentation
