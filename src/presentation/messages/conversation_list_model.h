// The signed-in user's conversations for the messages page, newest activity first: the
// other user's name ("Unknown" without one) and avatar (the greenhorn picture without one),
// the last message, its time as the list writes it, and the status mark.
#pragma once

#include "domain/core/result.h"
#include "infrastructure/models/message/message_model.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace hortana::presentation {

class ConversationListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "loaded" or "error".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)

public:
    enum Role {
        ConversationIdRole = Qt::UserRole + 1,
        OtherUserIdRole,
        NameRole,
        AvatarRole,
        LastMessageRole,
        TimeTextRole,
        UnreadCountRole,
        // "read", "sent", "unread" or "none": the four status marks.
        MarkRole,
        LastSeenRole,
    };

    struct Backend
    {
        std::function<QCoro::Task<domain::Result<QList<infrastructure::ConversationPreview>>>()> fetch;
        std::function<QDateTime()> now;
        // Avatars of this host are generated initials; empty: none are.
        QString placeholderAvatarHost;
        // Whether the cloud is reachable; unset: the app's connectivity status.
        std::function<bool()> online;
    };

    explicit ConversationListModel(QObject *parent = nullptr);
    static void install(std::optional<Backend> backend);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString errorText() const { return m_errorText; }

    // Loads the conversations, showing the loading state meanwhile.
    Q_INVOKABLE void load();
    // The time of a last message as the list writes it: "09:05" the same day, the short
    // weekday for one to six days, else the numeric date, in the formatting locale.
    [[nodiscard]] static QString timeText(const QDateTime &time, const QDateTime &now);
    [[nodiscard]] static QString avatarOf(const QString &address, const QString &placeholderHost);

signals:
    void statusChanged();

private:
    [[nodiscard]] const Backend &backend() const;
    void setStatus(const QString &status, const QString &error = {});
    friend QCoro::Task<> loadConversations(QPointer<ConversationListModel> self);

    QList<infrastructure::ConversationPreview> m_rows;
    QString m_status = u"loading"_qs;
    QString m_errorText;
    int m_generation = 0;
    mutable std::optional<Backend> m_appBackend;
};

} // namespace hortana::presentation
