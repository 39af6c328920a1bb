// Direct messages in the cloud table "messages" and the signed-in user's
// conversation list from the view "conversation_overview". Callers pass the
// conversation id (ConversationIdHelper). Without a session the reads are
// empty and the writes do nothing.
#pragma once

#include "domain/core/result.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/blocked_users/blocked_users_helper.h"
#include "infrastructure/models/message/message_model.h"

#include <QList>

#include <optional>

namespace hortana::infrastructure {

class MessageRepository final
{
public:
    explicit MessageRepository(CloudService &cloud) : m_cloud(cloud), m_blocked(cloud) {}

    // Newest first, without the conversations with users the signed-in user blocked.
    [[nodiscard]] QCoro::Task<domain::Result<QList<ConversationPreview>>> fetchConversations();
    // No request for an empty id.
    [[nodiscard]] QCoro::Task<domain::Result<QList<MessageModel>>> fetchPinnedMessages(QString conversationId);
    [[nodiscard]] QCoro::Task<domain::UnitResult> sendMessage(QString conversationId, QString text,
                                                              QString receiverId,
                                                              std::optional<nlohmann::ordered_json> linkedEntities);
    // Only the signed-in user's own messages change.
    [[nodiscard]] QCoro::Task<domain::UnitResult> editMessage(QString messageId, QString newText);
    [[nodiscard]] QCoro::Task<domain::UnitResult> deleteMessage(QString messageId);
    // Either user of the conversation may pin; both see the flag.
    [[nodiscard]] QCoro::Task<domain::UnitResult> togglePin(QString messageId, bool pinned);

private:
    [[nodiscard]] std::optional<QString> sessionUserId() const;

    CloudService &m_cloud;
    BlockedUsersHelper m_blocked;
};

} // namespace hortana::infrastructure
