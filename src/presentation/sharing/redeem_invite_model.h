// The redeem page's state: the invite a code was looked up for, and accepting it. Only
// the newest look-up's answer is shown, and accepting sends the code of the invite shown.
#pragma once

#include "domain/core/map_reader.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>
#include <optional>

namespace hortana::presentation {

struct InviteBackend;

class RedeemInviteModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(bool accepting READ accepting NOTIFY changed)
    Q_PROPERTY(bool hasInvite READ hasInvite NOTIFY changed)
    // "" for none: the page shows "—".
    Q_PROPERTY(QString gardenName READ gardenName NOTIFY changed)
    // "" for none: the page names the inviter by "tAPP_USER".
    Q_PROPERTY(QString inviterName READ inviterName NOTIFY changed)
    Q_PROPERTY(QString role READ role NOTIFY changed)
    // The end of validity as the cloud sent it (not in local time), "yMd".
    Q_PROPERTY(QString expiresText READ expiresText NOTIFY changed)
    // Read against the clock each time it is asked.
    Q_PROPERTY(bool expired READ expired NOTIFY changed)
    Q_PROPERTY(bool used READ used NOTIFY changed)
    // A translation key under the field, or "".
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY changed)

public:
    explicit RedeemInviteModel(QObject *parent = nullptr);

    [[nodiscard]] bool searching() const { return m_searching; }
    [[nodiscard]] bool accepting() const { return m_accepting; }
    [[nodiscard]] bool hasInvite() const { return m_invite.has_value(); }
    [[nodiscard]] QString gardenName() const;
    [[nodiscard]] QString inviterName() const;
    [[nodiscard]] QString role() const;
    [[nodiscard]] QString expiresText() const;
    [[nodiscard]] bool expired() const;
    [[nodiscard]] bool used() const;
    [[nodiscard]] QString errorKey() const { return m_errorKey; }

    // Looks the trimmed code up; blanks alone start nothing.
    Q_INVOKABLE void search(const QString &code);
    // The field changed: the invite shown no longer belongs to it, and a look-up still
    // running is no longer waited for.
    Q_INVOKABLE void fieldEdited();
    Q_INVOKABLE void accept();

signals:
    void changed();
    void notice(const QString &key);
    // Accepted: the garden opens, as the user's own for the role "owner".
    void accepted(qint64 gardenId, bool owning);

private:
    [[nodiscard]] QString text(const char *key) const;
    [[nodiscard]] std::optional<QDateTime> expiresAt() const;
    static QCoro::Task<> runSearch(QPointer<RedeemInviteModel> self, std::shared_ptr<const InviteBackend> backend,
                                   quint64 search, QString code);
    static QCoro::Task<> runAccept(QPointer<RedeemInviteModel> self, std::shared_ptr<const InviteBackend> backend,
                                   QString code);

    std::shared_ptr<const InviteBackend> m_backend;
    quint64 m_search = 0;
    bool m_searching = false;
    bool m_accepting = false;
    std::optional<domain::Json> m_invite;
    QString m_inviteCode;
    QString m_errorKey;
};

} // namespace hortana::presentation
