// A direct message row and one line of the conversation list.
#include "infrastructure/models/message/message_model.h"

#include "domain/core/iso_date_time.h"
#include "domain/records/record_readers.h"

namespace hortana::infrastructure {

using domain::Json;

// Reads a message row and a conversation row into plain structs, with one static reader for each
// and no shared state. Required values throw when they are missing, while optional ones fall back
// to a default or stay empty. The conversation reader also needs the current user's id, because
// several flags depend on who sent the last message.
MessageModel MessageModel::fromMap(const Json &map)
{
    domain::requireObject(map, "message");
    MessageModel message;
    message.id = domain::requireText(map, "id");
    message.senderId = domain::requireText(map, "sender_id");
    (void)domain::requireText(map, "receiver_id");
    message.text = domain::requireText(map, "content");
    message.createdAt = domain::requireDateTime(map, "created_at");
    // An unread message has no value here. Once there is one it must parse, or the row fails.
    if (domain::presentValue(map, "read_at"))
        message.readAt = domain::requireDateTime(map, "read_at");
    // Anything but an object is ignored, and the field stays empty.
    if (const Json *linked = domain::presentValue(map, "linked_entities"); linked && linked->is_object())
        message.linkedEntities = *linked;
    (void)domain::readOptText(map, "attachments");
    message.pinned = domain::readBool(map, "pinned");
    message.isEdited = domain::readBool(map, "is_edited");
    return message;
}

ConversationPreview ConversationPreview::fromMap(const Json &map, const QString &currentUserId)
{
    domain::requireObject(map, "conversation");
    ConversationPreview preview;
    // The sender is not kept in the preview; it only serves the comparison below.
    const QString senderId = domain::requireText(map, "sender_id");
    preview.conversationId = domain::requireText(map, "conversation_id");
    preview.otherUserId = domain::requireText(map, "other_user_id");
    preview.otherUserName = domain::readOptText(map, "other_user_name").value_or(u"Unknown"_qs);
    preview.otherUserAvatar = domain::readOptText(map, "other_user_avatar").value_or(QString());
    preview.lastMessage = domain::requireText(map, "last_message");
    preview.lastMessageTime = domain::requireDateTime(map, "last_message_time");
    preview.unreadCount = domain::requireInt(map, "unread_count");
    // Set before the next two flags, which both read it. With an unread count of 3 and an own last
    // message, isUnread is still false.
    preview.lastMessageIsMine = senderId == currentUserId;
    preview.isUnread = preview.unreadCount >= 1 && !preview.lastMessageIsMine;
    preview.lastMessageReadByOther = preview.lastMessageIsMine && domain::readBool(map, "last_message_read_by_other");
    // Unlike the required times, a last-seen text that does not parse leaves the field empty and
    // throws nothing.
    if (const std::optional<QString> lastSeen = domain::readOptText(map, "other_user_last_seen"))
        preview.otherUserLastSeen = domain::parseIsoDateTime(*lastSeen);
    return preview;
}

} // namespace hortana::infrastructure
