// A message's menu actions.
#include "presentation/messages/message_actions.h"

#include "app/startup/app_startup.h"
#include "application/messages/messages_cubit.h"

#include <QClipboard>
#include <QGuiApplication>

namespace hortana::presentation {

namespace {

// Carries out a message's menu choices and reports outcomes through the notice signal. The work
// sits behind a table of functions: an installed one, shared by all objects of the process, comes
// first, otherwise one is built from the app's services on first use and kept by the object.
// Changes to stored messages are tasks handed to runAction, which turns their true or false into
// the matching notice; clipboard work finishes at once. Entries of the table may be empty and are
// tested before they are called.
std::optional<MessageActions::Backend> &installedActionsBackend()
{
    static std::optional<MessageActions::Backend> backend;
    return backend;
}

// The page's own messages cubit, not loaded: it only carries the changes.
MessageActions::Backend appActionsBackend()
{
    MessageActions::Backend built;
    built.copy = [](const QString &text) { QGuiApplication::clipboard()->setText(text); };
    built.clipboardText = [] { return QGuiApplication::clipboard()->text(); };
    app::AppStartup *startup = app::AppStartup::instance();
    // Without the startup object or a registered cubit only the clipboard entries are filled, and
    // the empty ones make remove, edit and setPinned answer with their failure notice.
    if (!startup || !startup->services().isRegistered<application::MessagesCubit>())
        return built;
    const std::shared_ptr<application::MessagesCubit> cubit = startup->services().get<application::MessagesCubit>();
    // Each lambda shares ownership of the cubit, which therefore lives at least as long as this
    // table or a copy of it.
    built.deleteMessage = [cubit](QString me, QString id, QString sender) {
        return cubit->deleteMessage(std::move(me), std::move(id), std::move(sender));
    };
    built.editMessage = [cubit](QString me, QString id, QString text, QString sender) {
        return cubit->editMessage(std::move(me), std::move(id), std::move(text), std::move(sender));
    };
    built.togglePin = [cubit](QString id, bool pinned) { return cubit->togglePin(std::move(id), pinned); };
    return built;
}

} // namespace

MessageActions::MessageActions(QObject *parent) : QObject(parent) {}

void MessageActions::install(std::optional<Backend> backend)
{
    installedActionsBackend() = std::move(backend);
}

const MessageActions::Backend &MessageActions::backend() const
{
    // Looked up on every call, so install also reaches objects that already exist, and installing
    // none brings back the app's table.
    if (installedActionsBackend())
        return *installedActionsBackend();
    if (!m_appBackend)
        m_appBackend = appActionsBackend();
    return *m_appBackend;
}

// The parameters are taken by value because the coroutine's frame must hold them across the wait,
// after the caller has returned.
QCoro::Task<> runAction(QPointer<MessageActions> self, QCoro::Task<bool> action, QString success, QString failure)
{
    const bool done = co_await std::move(action);
    // The object may be destroyed during the wait; the QPointer is null then and the outcome is
    // dropped.
    if (!self)
        co_return;
    emit self->notice(done ? success : failure, done ? u"plain"_qs : u"error"_qs);
}

void MessageActions::copy(const QString &text)
{
    if (backend().copy)
        backend().copy(text);
    emit notice(u"tCOPIED_TO_CLIPBOARD"_qs, u"plain"_qs);
}

void MessageActions::copyInput(const QString &text)
{
    if (!text.isEmpty())
        copy(text);
}

QString MessageActions::withPasted(const QString &text) const
{
    const QString pasted = backend().clipboardText ? backend().clipboardText() : QString();
    return pasted.isEmpty() ? text : text + pasted;
}

void MessageActions::remove(const QString &myId, const QString &messageId, const QString &senderId)
{
    if (!backend().deleteMessage) {
        emit notice(u"tMESSAGE_DELETE_FAILED"_qs, u"error"_qs);
        return;
    }
    runAction(this, backend().deleteMessage(myId, messageId, senderId), u"tMESSAGE_DELETED"_qs,
              u"tMESSAGE_DELETE_FAILED"_qs);
}

bool MessageActions::edit(const QString &myId, const QString &messageId, const QString &current,
                          const QString &answer, const QString &senderId)
{
    const QString trimmed = answer.trimmed();
    // With current "Hi", the answer " Hi " trims to the same text: nothing is sent and no notice
    // appears.
    if (trimmed.isEmpty() || trimmed == current)
        return false;
    if (!backend().editMessage) {
        emit notice(u"tEDIT_FAILED"_qs, u"error"_qs);
        return true;
    }
    runAction(this, backend().editMessage(myId, messageId, trimmed, senderId), u"tMESSAGE_EDITED"_qs,
              u"tEDIT_FAILED"_qs);
    // True means the edit was taken up, not that it succeeded; the outcome follows as a notice.
    return true;
}

void MessageActions::setPinned(const QString &messageId, bool pinned)
{
    if (!backend().togglePin) {
        emit notice(u"tPIN_FAILED"_qs, u"error"_qs);
        return;
    }
    runAction(this, backend().togglePin(messageId, pinned), pinned ? u"tMESSAGE_PINNED"_qs : u"tMESSAGE_UNPINNED"_qs,
              u"tPIN_FAILED"_qs);
}

} // namespace hortana::presentation
