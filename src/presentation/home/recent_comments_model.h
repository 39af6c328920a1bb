// The newest plant comments of the community as the home page's comments panel shows
// them, following the comment state; their authors from the user cache; and one comment's plant.
#pragma once

#include "application/comments/comment_bloc.h"
#include "application/user/user_cubit.h"
#include "domain/plant/plant.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

// "loaded", "loading", "error" or "other" for a comment state.
[[nodiscard]] QString commentStateName(const application::CommentState &state);
// Comments as their cards show them: {content, imageUrl, createdAt, userId, plantId}.
[[nodiscard]] QVariantList commentCardValues(const QList<domain::Comment> &comments,
                                             const std::function<QString(const QString &path)> &pictureUrl);
// A catalogue plant by id from the app's catalogue; none when it cannot be read.
[[nodiscard]] QCoro::Task<std::optional<domain::Plant>> catalogueEntry(qint64 plantId);

class RecentCommentsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loaded", "loading", "error" or "other".
    Q_PROPERTY(QString state READ state NOTIFY commentsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY commentsChanged)
    // {content, imageUrl, createdAt, userId, plantId} of each recent comment, newest first.
    Q_PROPERTY(QVariantList comments READ comments NOTIFY commentsChanged)
    // Bumped on each change of the user cache.
    Q_PROPERTY(int usersRevision READ usersRevision NOTIFY usersChanged)

public:
    struct Sources
    {
        application::CommentBloc *comments = nullptr;
        application::UserCacheCubit *users = nullptr;
        // The public address of a picture in the "comment-image" bucket.
        std::function<QString(const QString &path)> pictureUrl;
    };

    explicit RecentCommentsModel(QObject *parent = nullptr);
    static void setDefaultSources(std::optional<Sources> sources);

    [[nodiscard]] QString state() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] QVariantList comments() const;
    [[nodiscard]] int usersRevision() const { return m_usersRevision; }

    // Asks the comment state for the `limit` newest comments.
    Q_INVOKABLE void requestRecent(int limit);
    // The author as the card shows it: {known, nickname, avatarUrl, rankColor, rankGlow, rankText};
    // an id the cache does not hold yet is asked for.
    Q_INVOKABLE QVariantMap author(const QString &userId);
    // Logs a comments error as the panel shows it.
    Q_INVOKABLE void logError() const;

signals:
    void commentsChanged();
    void usersChanged();

private:
    Sources m_sources;
    int m_usersRevision = 0;
};

// The plant a comment is about, loaded once when created.
class CommentPlant : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 plantId READ plantId WRITE setPlantId NOTIFY plantChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY plantChanged)
    // The plant's card values (HomeViewModel), empty without a plant.
    Q_PROPERTY(QVariantMap plant READ plant NOTIFY plantChanged)

public:
    using Loader = std::function<QCoro::Task<std::optional<domain::Plant>>(qint64 plantId)>;

    explicit CommentPlant(QObject *parent = nullptr);
    static void setDefaultLoader(std::optional<Loader> loader);

    [[nodiscard]] qint64 plantId() const { return m_plantId; }
    void setPlantId(qint64 plantId);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantMap plant() const;

    // Opens the plant's details at its comments; nothing without a plant.
    Q_INVOKABLE void openDetails() const;

signals:
    void plantChanged();

private:
    friend QCoro::Task<> runCommentPlantLoad(QPointer<CommentPlant> self, qint64 plantId);

    Loader m_loader;
    qint64 m_plantId = 0;
    bool m_started = false;
    bool m_loading = true;
    std::optional<domain::Plant> m_plant;
};

} // namespace hortana::presentation
