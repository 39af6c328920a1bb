// The card of a client's own app account: the linked user's public profile, linking a
// user found by e-mail and unlinking, each stored at once on the client's row; and the
// names a profile shows in the card's preview and in the message sheet.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <memory>

namespace hortana::presentation {

struct ClientRecordsBackend;

// The preview of a user row: the title ("" stands for "tAPP_USER") and the subtitle ("" for
// none). A nickname of blanks counts as none; the full name is the non-blank first and last
// names joined by a blank.
struct LinkedUserPreview
{
    QString title;
    QString subtitle;
    bool operator==(const LinkedUserPreview &) const = default;
};
[[nodiscard]] LinkedUserPreview linkedUserPreview(const QVariantMap &row);
// The name the message sheet is opened with: the nickname as stored when there is one, else
// the full name; "" stands for "tAPP_USER" (also without a profile).
[[nodiscard]] QString linkedUserMessageName(const QVariantMap &row);

class LinkedAppUserModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString clientId MEMBER m_clientId NOTIFY changed)
    // The link the card knows: the client's when the card was made, then its own.
    Q_PROPERTY(QString linkedUserId READ linkedUserId NOTIFY changed)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    Q_PROPERTY(QVariantMap profile READ profile NOTIFY changed)
    Q_PROPERTY(bool loadingProfile READ loadingProfile NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The first 8 characters of the linked id, for a user without a profile.
    Q_PROPERTY(QString shortId READ shortId NOTIFY changed)
    Q_PROPERTY(QString previewTitle READ previewTitle NOTIFY changed)
    Q_PROPERTY(QString previewSubtitle READ previewSubtitle NOTIFY changed)
    Q_PROPERTY(QString messageName READ messageName NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)

public:
    explicit LinkedAppUserModel(QObject *parent = nullptr);

    [[nodiscard]] QString linkedUserId() const { return m_linkedUserId; }
    [[nodiscard]] bool hasProfile() const { return !m_profile.isEmpty(); }
    [[nodiscard]] QVariantMap profile() const { return m_profile; }
    [[nodiscard]] bool loadingProfile() const { return m_loadingProfile; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString shortId() const { return m_linkedUserId.left(8); }
    [[nodiscard]] QString previewTitle() const { return linkedUserPreview(m_profile).title; }
    [[nodiscard]] QString previewSubtitle() const { return linkedUserPreview(m_profile).subtitle; }
    [[nodiscard]] QString messageName() const { return linkedUserMessageName(m_profile); }
    [[nodiscard]] QString avatarUrl() const { return m_profile.value(u"avatar_url"_qs).toString(); }

    // The link the client had when the page opened; its profile is read.
    Q_INVOKABLE void start(const QString &linkedUserId);
    // Stores the link to `userId` ("" unlinks) on the client's row.
    Q_INVOKABLE void link(const QString &userId);

signals:
    void changed();
    void notice(const QString &key);

private:
    static QCoro::Task<> runFetch(QPointer<LinkedAppUserModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                  QString clientId);
    static QCoro::Task<> runLink(QPointer<LinkedAppUserModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                 QString clientId, QString userId);

    std::shared_ptr<const ClientRecordsBackend> m_backend;
    QString m_clientId;
    QString m_linkedUserId;
    QVariantMap m_profile;
    bool m_loadingProfile = false;
    bool m_busy = false;
};

// The connect dialog's search: the user whose account e-mail is the trimmed text.
class ConnectUserSearch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(bool hasFound READ hasFound NOTIFY changed)
    Q_PROPERTY(QVariantMap found READ found NOTIFY changed)
    Q_PROPERTY(QString foundTitle READ foundTitle NOTIFY changed)
    Q_PROPERTY(QString foundSubtitle READ foundSubtitle NOTIFY changed)
    // A translation key under the field, or "".
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY changed)

public:
    explicit ConnectUserSearch(QObject *parent = nullptr);

    [[nodiscard]] bool searching() const { return m_searching; }
    [[nodiscard]] bool hasFound() const { return !m_found.isEmpty(); }
    [[nodiscard]] QVariantMap found() const { return m_found; }
    [[nodiscard]] QString foundTitle() const { return linkedUserPreview(m_found).title; }
    [[nodiscard]] QString foundSubtitle() const { return linkedUserPreview(m_found).subtitle; }
    [[nodiscard]] QString errorKey() const { return m_errorKey; }

    // Blanks alone search nothing.
    Q_INVOKABLE void search(const QString &email);

private:
    static QCoro::Task<> runSearch(QPointer<ConnectUserSearch> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                   QString email);

signals:
    void changed();

private:
    std::shared_ptr<const ClientRecordsBackend> m_backend;
    bool m_searching = false;
    QVariantMap m_found;
    QString m_errorKey;
};

} // namespace hortana::presentation
