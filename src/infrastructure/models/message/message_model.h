// A direct message row and one line of the conversation list.
#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::infrastructure {

struct MessageModel
{
    QString id;
    QString senderId;
    QString text;
    QDateTime createdAt;
    std::optional<QDateTime> readAt;
    // What the message is about ("type" and per type its keys), passed through.
    std::optional<nlohmann::ordered_json> linkedEntities;
    bool pinned = false;
    bool isEdited = false;

    // Throws MapReadError for a missing required value or a time that does not parse.
    [[nodiscard]] static MessageModel fromMap(const nlohmann::ordered_json &map);
};

struct ConversationPreview
{
    QString conversationId;
    QString otherUserId;
    QString otherUserName;
    QString otherUserAvatar;
    QString lastMessage;
    QDateTime lastMessageTime;
    qint64 unreadCount = 0;
    // Unread messages to the signed-in user, and the last one is not theirs.
    bool isUnread = false;
    bool lastMessageIsMine = false;
    // Only when the last message is the signed-in user's; false otherwise.
    bool lastMessageReadByOther = false;
    std::optional<QDateTime> otherUserLastSeen;

    // A conversation_overview row seen by `currentUserId`; throws MapReadError
    // for a missing required value.
    [[nodiscard]] static ConversationPreview fromMap(const nlohmann::ordered_json &map, const QString &currentUserId);
};

} // namespace hortana::infrastructure
