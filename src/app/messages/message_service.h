// Direct messages of one conversation over the cloud table "messages": its pages, its live
// list, marking it read and sending into it. The conversation list and the edits, deletes
// and pins are MessageRepository's.
#pragma once

#include "domain/core/result.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/models/message/message_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {

class MessageService final
{
public:
    static constexpr int pageSize = 20;

    // `refreshBadge` runs after messages were marked read.
    MessageService(infrastructure::CloudService &cloud, std::function<void()> refreshBadge)
        : m_cloud(cloud), m_refreshBadge(std::move(refreshBadge))
    {
    }

    // Up to 20 messages, newest first, only those created before `beforeDate` when given;
    // none for the empty id.
    [[nodiscard]] QCoro::Task<domain::Result<QList<infrastructure::MessageModel>>>
    fetchMessagesPage(QString conversationId, std::optional<QDateTime> beforeDate = std::nullopt);
    // Every event is the conversation's whole list; nullptr for the empty id. Read the
    // events with messagesOf().
    [[nodiscard]] std::unique_ptr<infrastructure::CloudChangeStream> streamMessages(const QString &conversationId);
    // A stream event's rows as messages, newest first; rows that do not read are left out.
    [[nodiscard]] static QList<infrastructure::MessageModel> messagesOf(const nlohmann::ordered_json &rows);
    // Sets the read time of the conversation's messages to the signed-in user that have
    // none, then refreshes the badge; nothing when there are none.
    [[nodiscard]] QCoro::Task<domain::UnitResult> markConversationAsRead(QString conversationId);
    // The stored message; none without a signed-in user.
    [[nodiscard]] QCoro::Task<domain::Result<std::optional<infrastructure::MessageModel>>>
    sendMessage(QString receiverId, QString text);

private:
    [[nodiscard]] std::optional<QString> sessionUserId() const;

    infrastructure::CloudService &m_cloud;
    std::function<void()> m_refreshBadge;
};

} // namespace hortana::app
