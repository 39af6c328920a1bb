// The conversation list of the signed-in user, with edits, deletes and pins.
#pragma once

#include "application/core/state_holder.h"
#include "infrastructure/repositories/message/message_repository.h"

#include <variant>

namespace hortana::application {

struct MessagesInitial
{
    bool operator==(const MessagesInitial &) const = default;
};
struct MessagesLoading
{
    bool operator==(const MessagesLoading &) const = default;
};
struct MessagesLoaded
{
    QList<infrastructure::ConversationPreview> conversations;
    quint64 revision = 0; // previews carry no value equality
    bool operator==(const MessagesLoaded &other) const { return revision == other.revision; }
};
struct MessagesError
{
    QString message;
    bool operator==(const MessagesError &) const = default;
};
using MessagesState = std::variant<MessagesInitial, MessagesLoading, MessagesLoaded, MessagesError>;

class MessagesCubit final : public Cubit<MessagesState>
{
    Q_OBJECT

public:
    explicit MessagesCubit(infrastructure::MessageRepository *messages, QObject *parent = nullptr)
        : Cubit(MessagesInitial{}, parent)
        , m_messages(messages)
    {
    }

    QCoro::Task<> loadConversations(bool silent = false);
    // Only the sender deletes; a failure reaches the caller as false.
    QCoro::Task<bool> deleteMessage(QString myId, QString messageId, QString senderId);
    QCoro::Task<bool> editMessage(QString myId, QString messageId, QString text, QString senderId);
    QCoro::Task<bool> togglePin(QString messageId, bool pinned);

private:
    infrastructure::MessageRepository *m_messages;
    quint64 m_revision = 0;
};

} // namespace hortana::application
