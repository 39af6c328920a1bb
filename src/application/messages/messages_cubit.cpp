// The messages cubit.
#include "application/messages/messages_cubit.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::application {

// Loads the conversation list into the cubit's state and passes deletes, edits and pins to the
// message repository, logging failures. A successful delete or edit reloads the list silently, so
// no loading state replaces it; a pin change does not reload. The cubit may be destroyed while a
// request is pending, so a QPointer is checked before its members are used again.
QCoro::Task<> MessagesCubit::loadConversations(bool silent)
{
    if (!silent)
        emitState(MessagesLoading{});
    QPointer<MessagesCubit> self(this);
    const domain::Result<QList<infrastructure::ConversationPreview>> loaded = co_await m_messages->fetchConversations();
    if (!self)
        co_return;
    if (!loaded) {
        domain::logger.error(u"Failed to load conversations"_qs, failureName(loaded.error()));
        emitState(MessagesError{failureName(loaded.error())});
        co_return;
    }
    // States compare by revision alone, so the increment makes a reloaded list differ from the one
    // before.
    emitState(MessagesLoaded{*loaded, ++m_revision});
}

QCoro::Task<bool> MessagesCubit::deleteMessage(QString myId, QString messageId, QString senderId)
{
    // Two empty ids would compare equal, hence the separate test.
    if (myId.isEmpty() || myId != senderId)
        co_return false;
    QPointer<MessagesCubit> self(this);
    const domain::UnitResult deleted = co_await m_messages->deleteMessage(messageId);
    if (!deleted) {
        domain::logger.error(u"Failed to delete message"_qs, failureName(deleted.error()));
        co_return false;
    }
    // Without the cubit the reload is skipped, but the message is deleted and the answer stays
    // true.
    if (self)
        co_await loadConversations(true);
    co_return true;
}

QCoro::Task<bool> MessagesCubit::editMessage(QString myId, QString messageId, QString text, QString senderId)
{
    const QString trimmed = text.trimmed();
    // Text of nothing but spaces is refused.
    if (myId.isEmpty() || myId != senderId || trimmed.isEmpty())
        co_return false;
    QPointer<MessagesCubit> self(this);
    const domain::UnitResult edited = co_await m_messages->editMessage(messageId, trimmed);
    if (!edited) {
        domain::logger.error(u"Failed to edit message"_qs, failureName(edited.error()));
        co_return false;
    }
    if (self)
        co_await loadConversations(true);
    co_return true;
}

QCoro::Task<bool> MessagesCubit::togglePin(QString messageId, bool pinned)
{
    const domain::UnitResult toggled = co_await m_messages->togglePin(messageId, pinned);
    if (!toggled) {
        domain::logger.error(u"Failed to toggle pin"_qs, failureName(toggled.error()));
        co_return false;
    }
    co_return true;
}

} // namespace hortana::application
