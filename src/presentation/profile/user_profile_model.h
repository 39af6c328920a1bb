// The public page of a user: the user, loaded once per page and user id, the user's
// public gardens (none asked for without a nickname) and the user's comments in a
// comment state of the page's own.
#pragma once

#include "application/comments/comment_bloc.h"
#include "domain/community/public_garden_with_user.h"
#include "domain/core/result.h"
#include "domain/user/custom_user.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class UserProfileModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    // "loading", "error" or "loaded".
    Q_PROPERTY(QString state READ state NOTIFY userChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY userChanged)
    // {id, nickname, displayName, avatarUrl, rankColor, rankGlow, rankText, interests, bio}.
    Q_PROPERTY(QVariantMap user READ user NOTIFY userChanged)
    Q_PROPERTY(bool ownProfile READ ownProfile NOTIFY userChanged)
    Q_PROPERTY(bool gardensLoading READ gardensLoading NOTIFY gardensChanged)
    Q_PROPERTY(QVariantList gardens READ gardens NOTIFY gardensChanged)
    // The comment state's kind and the user's comments ({content, imageUrl, createdAt, userId, plantId}).
    Q_PROPERTY(QString commentsState READ commentsState NOTIFY commentsChanged)
    Q_PROPERTY(QVariantList comments READ comments NOTIFY commentsChanged)
    Q_PROPERTY(int loadCount READ loadCount NOTIFY userChanged)

public:
    struct Sources
    {
        std::function<QCoro::Task<domain::Result<domain::CustomUser>>(QString userId)> user;
        std::function<QCoro::Task<QList<domain::PublicGardenWithUser>>(QString nickname)> gardens;
        std::function<std::shared_ptr<application::CommentBloc>()> comments;
        std::function<QString()> signedInId;
        std::function<QString(const QString &path)> pictureUrl;
    };

    explicit UserProfileModel(QObject *parent = nullptr);
    ~UserProfileModel() override;
    static void setDefaultSources(std::optional<Sources> sources);

    // The nickname, else first and last name joined by a blank (missing parts empty).
    [[nodiscard]] static QString displayName(const domain::CustomUser &user);

    [[nodiscard]] QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    [[nodiscard]] QString state() const { return m_state; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QVariantMap user() const;
    [[nodiscard]] bool ownProfile() const;
    [[nodiscard]] bool gardensLoading() const { return m_gardensLoading; }
    [[nodiscard]] QVariantList gardens() const;
    [[nodiscard]] QString commentsState() const;
    [[nodiscard]] QVariantList comments() const;
    [[nodiscard]] int loadCount() const { return m_loadCount; }

    // Logs a comments error as the page shows it.
    Q_INVOKABLE void logCommentsError() const;

signals:
    void userIdChanged();
    void userChanged();
    void gardensChanged();
    void commentsChanged();

private:
    friend QCoro::Task<> runProfileLoad(QPointer<UserProfileModel> self, QString userId);
    friend QCoro::Task<> runProfileGardens(QPointer<UserProfileModel> self, QString nickname);
    void startComments();

    Sources m_sources;
    QString m_userId;
    QString m_state = QStringLiteral("loading");
    QString m_errorText;
    std::optional<domain::CustomUser> m_user;
    bool m_gardensLoading = true;
    QList<domain::PublicGardenWithUser> m_gardens;
    std::shared_ptr<application::CommentBloc> m_comments;
    int m_loadCount = 0;
};

} // namespace hortana::presentation
