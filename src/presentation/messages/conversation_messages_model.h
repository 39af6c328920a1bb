// One conversation's messages for its page, newest first (row 0 stands at the bottom): the
// first page, older pages on demand, the change stream's whole list merged by id, the
// draft kept per conversation, the read marking shortly after opening, and sending with a
// local copy that gives way to the stored message, or returns its text when it failed.
#pragma once

#include "domain/core/result.h"
#include "infrastructure/cloud/cloud_change_stream.h"
#include "infrastructure/models/message/message_model.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

class ConversationMessagesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY conversationChanged)
    Q_PROPERTY(QString otherUserId READ otherUserId WRITE setOtherUserId NOTIFY conversationChanged)
    // The signed-in user.
    Q_PROPERTY(QString userId READ userId NOTIFY conversationChanged)
    // The input's text; every change is stored at once as the conversation's draft.
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY loadingChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY loadingChanged)
    // Set by the page when new messages arrive while it stands far from the newest.
    Q_PROPERTY(bool hasNewMessages READ hasNewMessages WRITE setHasNewMessages NOTIFY hasNewMessagesChanged)
    // The conversation's pinned messages, newest first: [{id, content}].
    Q_PROPERTY(QVariantList pinnedMessages READ pinnedMessages NOTIFY pinnedChanged)
    // Which of them the banner shows.
    Q_PROPERTY(int pinnedIndex READ pinnedIndex NOTIFY pinnedChanged)

public:
    enum Role {
        MessageIdRole = Qt::UserRole + 1,
        SenderIdRole,
        ContentRole,
        OwnRole,
        // "HH:mm" in local time.
        TimeTextRole,
        IsReadRole,
        PinnedRole,
        IsEditedRole,
        // A local copy whose send has not answered yet, or failed.
        PendingRole,
        FailedRole,
        // The date divider above the message: "" (none), "today", "yesterday", "days" or "date".
        DividerKindRole,
        DividerDaysRole,
        // The "yMMMMd" date in the app's language, for the "date" divider.
        DividerDateRole,
        LinkedEntitiesRole,
    };

    struct Backend
    {
        std::function<QString()> userId;
        std::function<QCoro::Task<domain::Result<QList<infrastructure::MessageModel>>>(
            QString conversationId, std::optional<QDateTime> before)>
            fetchPage;
        std::function<std::unique_ptr<infrastructure::CloudChangeStream>(QString conversationId)> stream;
        std::function<QList<infrastructure::MessageModel>(const nlohmann::ordered_json &rows)> messagesOf;
        std::function<QCoro::Task<domain::UnitResult>(QString conversationId)> markRead;
        std::function<QCoro::Task<domain::Result<QList<infrastructure::MessageModel>>>(QString conversationId)>
            fetchPinned;
        std::function<QCoro::Task<domain::Result<std::optional<infrastructure::MessageModel>>>(QString receiverId,
                                                                                              QString text)>
            send;
        std::function<std::optional<QString>(const QString &key)> readDraft;
        std::function<void(const QString &key, const QString &text)> writeDraft;
        std::function<void(const QString &key)> removeDraft;
        std::function<QDateTime()> now;
        // The navigation's badge counts read again; leaving the page waits for it.
        std::function<QCoro::Task<>()> refreshBadges;
        std::shared_ptr<app::Scheduler> scheduler;
        // The app's language, for the dividers' dates.
        std::function<QString()> language;
    };

    explicit ConversationMessagesModel(QObject *parent = nullptr);
    ~ConversationMessagesModel() override;

    // Scenes and tests; none: the app's services.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString conversationId() const { return m_conversationId; }
    void setConversationId(const QString &id);
    [[nodiscard]] QString otherUserId() const { return m_otherUserId; }
    void setOtherUserId(const QString &id);
    [[nodiscard]] QString userId() const;
    [[nodiscard]] QString draft() const { return m_draft; }
    void setDraft(const QString &text);
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] bool isLoadingMore() const { return m_loadingMore; }
    [[nodiscard]] bool hasNewMessages() const { return m_hasNewMessages; }
    void setHasNewMessages(bool value);
    [[nodiscard]] QVariantList pinnedMessages() const;
    [[nodiscard]] int pinnedIndex() const { return m_pinnedIndex; }

    // Puts the draft back, loads the first page, follows the change stream and marks the
    // conversation read 300 ms later.
    Q_INVOKABLE void start();
    // The page before the oldest message held; one at a time, none after an empty one.
    Q_INVOKABLE void loadOlder();
    // Sends the draft trimmed; false (and the draft stays) when it is blank or nobody is
    // signed in.
    Q_INVOKABLE bool send();
    // The banner's tap: finds the shown pinned message (loading up to five older pages for
    // it), answers with located(row) when it is held, and moves the banner to the next one.
    Q_INVOKABLE void showNextPinned();
    // Leaving the page: the badge counts are read again first, then left() lets it close.
    Q_INVOKABLE void leave();

signals:
    void conversationChanged();
    void draftChanged();
    void loadingChanged();
    void hasNewMessagesChanged();
    // The first page is in: the page jumps to the newest message.
    void firstPageLoaded();
    // A change-stream event brought messages not held before.
    void newMessagesArrived();
    void sendFailed();
    void pinnedChanged();
    // The row of a message the page scrolls to.
    void located(int row);
    void left();

private:
    struct Row
    {
        infrastructure::MessageModel message;
        // A local copy: the key it is held by until the stored message replaces it.
        QString localKey;
        bool failed = false;
        [[nodiscard]] QString key() const { return localKey.isEmpty() ? message.id : localKey; }
    };

    [[nodiscard]] const Backend &backend() const;
    [[nodiscard]] QString draftKey() const { return u"draft_message_"_qs + m_conversationId; }
    void applyEvent(const QList<infrastructure::MessageModel> &event);
    // Makes the rows `next` (newest first) with the fewest row signals.
    void replaceRows(QList<Row> next);
    void setLoadingMore(bool loading);
    void settleSent(const QString &localKey, const std::optional<infrastructure::MessageModel> &stored);
    void failSent(const QString &localKey, const QString &text);
    [[nodiscard]] int rowOfKey(const QString &key) const;

    friend QCoro::Task<> loadFirstPage(QPointer<ConversationMessagesModel> self);
    friend QCoro::Task<> loadOlderPage(QPointer<ConversationMessagesModel> self);
    friend QCoro::Task<> markRead(QPointer<ConversationMessagesModel> self);
    friend QCoro::Task<> leavePage(QPointer<ConversationMessagesModel> self);
    friend QCoro::Task<> loadPinned(QPointer<ConversationMessagesModel> self);
    friend QCoro::Task<> locate(QPointer<ConversationMessagesModel> self, QString messageId);
    friend QCoro::Task<> sendLocalCopy(QPointer<ConversationMessagesModel> self, QString localKey, QString text);

    QString m_conversationId;
    QString m_otherUserId;
    QString m_draft;
    QList<Row> m_rows;
    bool m_hasMore = true;
    bool m_loadingMore = false;
    bool m_hasNewMessages = false;
    bool m_started = false;
    int m_localCount = 0;
    int m_readTicket = 0;
    QList<infrastructure::MessageModel> m_pinned;
    int m_pinnedIndex = 0;
    bool m_leaving = false;
    std::unique_ptr<infrastructure::CloudChangeStream> m_stream;
    mutable std::optional<Backend> m_appBackend;
};

} // namespace hortana::presentation
