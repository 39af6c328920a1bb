// Direct messages in the cloud table "messages" and the signed-in user's
// conversation list from the view "conversation_overview".
#include "infrastructure/repositories/message/message_repository.h"

#include "domain/core/db_failure.h"
#include "domain/core/db_time.h"
#include "infrastructure/cloud/rest_syntax.h"

#include <QSet>

#include <exception>

namespace hortana::infrastructure {

using domain::Result;
using Json = CloudService::Json;

namespace {

// Turns chat reads and writes into cloud requests and hands back the outcome as a Result. Each
// public method asks sessionUserId for the signed-in user before it sends anything and ends early,
// with success, when there is none. The request itself runs inside a try block, where a
// std::exception becomes a failure carrying its text. Write bodies come from the JSON builders
// below; rows come back as MessageModel or ConversationPreview.
const QString Table = QStringLiteral("messages");
// MessageModel::fromMap gets rows with just these columns, so a field it starts to read must be
// added here too. conversation_id is filtered on but not selected.
const QString MessageColumns = QStringLiteral(
    "id, sender_id, receiver_id, content, created_at, read_at, linked_entities, attachments, pinned, is_edited");

// The return type is auto so that one helper serves both the list reads and the writes: co_return
// converts its value to the Result type of the calling coroutine.
auto failure(const std::exception &error)
{
    return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
}

// Sets the creation time on this side and leaves id, read_at, pinned and is_edited out of the row,
// so their values are up to the table.
Json messageRow(const QString &conversationId, const QString &senderId, const QString &receiverId,
                const QString &text, const std::optional<Json> &linkedEntities)
{
    Json row = Json::object();
    row["conversation_id"] = conversationId.toStdString();
    row["sender_id"] = senderId.toStdString();
    row["receiver_id"] = receiverId.toStdString();
    row["content"] = text.toStdString();
    row["created_at"] = domain::DbTime::nowIso().toStdString();
    // Without linked entities the key is still sent, with a JSON null as its value.
    row["linked_entities"] = linkedEntities ? *linkedEntities : Json(nullptr);
    row["attachments"] = nullptr;
    return row;
}

// Holds just the changed columns, so created_at and the other values of the message stay out of
// the update. Each edit sets is_edited, even one with the same text.
Json editChange(const QString &text)
{
    Json change = Json::object();
    change["content"] = text.toStdString();
    change["is_edited"] = true;
    return change;
}

Json pinChange(bool pinned)
{
    Json change = Json::object();
    change["pinned"] = pinned;
    return change;
}

} // namespace

// A session whose user id is empty counts as no session, so callers that get a value can put it
// into a filter without testing it again.
std::optional<QString> MessageRepository::sessionUserId() const
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.id;
}

QCoro::Task<Result<QList<ConversationPreview>>> MessageRepository::fetchConversations()
{
    const std::optional<QString> userId = sessionUserId();
    if (!userId)
        co_return QList<ConversationPreview>();
    try {
        // The id is quoted, so it stays one value of the or-expression.
        const QString me = RestSyntax::quoted(*userId);
        CloudQuery query = CloudQuery::from(u"conversation_overview"_qs);
        // arg replaces both %1 markers with the same value: for a quoted id Q the filter reads
        // sender_id.eq.Q,receiver_id.eq.Q, which finds conversations whichever side the user is
        // on. The false asks for descending order.
        query.orFilter(u"sender_id.eq.%1,receiver_id.eq.%1"_qs.arg(me)).order(u"last_message_time"_qs, false);
        // Both requests run at once; each is awaited before a failure is passed on,
        // so neither is left running.
        QCoro::Task<Json> rowsTask = m_cloud.list(query);
        QCoro::Task<QStringList> blockedTask = m_blocked.getBlockedUserIds();
        // Keeps the first exception while the second task is still awaited. If both requests fail,
        // the one from the conversation list is reported.
        std::exception_ptr failed;
        Json rows;
        QStringList blockedList;
        try {
            rows = co_await std::move(rowsTask);
        } catch (...) {
            failed = std::current_exception();
        }
        try {
            blockedList = co_await std::move(blockedTask);
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
        // Still inside the outer try, so the handler at the end turns the stored exception into a
        // failure result.
        if (failed)
            std::rethrow_exception(failed);
        const QSet<QString> blocked(blockedList.begin(), blockedList.end());
        QList<ConversationPreview> previews;
        // Blocking is checked on the finished preview because the other user may be the sender or
        // the receiver of the row; fromMap gets the own id along with it. The order of the rows is
        // kept.
        for (const Json &row : rows) {
            ConversationPreview preview = ConversationPreview::fromMap(row, *userId);
            if (!blocked.contains(preview.otherUserId))
                previews.append(std::move(preview));
        }
        co_return previews;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

QCoro::Task<Result<QList<MessageModel>>> MessageRepository::fetchPinnedMessages(QString conversationId)
{
    // Both cases give a successful empty list, which a caller cannot tell from a conversation
    // without pinned messages.
    if (conversationId.isEmpty() || !sessionUserId())
        co_return QList<MessageModel>();
    try {
        const Json rows = co_await m_cloud.list(CloudQuery::from(Table)
                                                    .select(MessageColumns)
                                                    .eq(u"conversation_id"_qs, conversationId)
                                                    .eq(u"pinned"_qs, true)
                                                    .order(u"created_at"_qs, false));
        QList<MessageModel> messages;
        for (const Json &row : rows)
            messages.append(MessageModel::fromMap(row));
        co_return messages;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

// The arguments are taken by value because they must outlive the suspension at co_await; a
// reference to a caller's temporary could dangle by then. Success carries no data, so the caller
// does not learn the id of the new row.
QCoro::Task<domain::UnitResult> MessageRepository::sendMessage(QString conversationId, QString text,
                                                               QString receiverId,
                                                               std::optional<nlohmann::ordered_json> linkedEntities)
{
    const std::optional<QString> userId = sessionUserId();
    if (!userId)
        co_return domain::unit;
    try {
        const Json row = messageRow(conversationId, *userId, receiverId, text, linkedEntities);
        co_await m_cloud.execute(CloudQuery::from(Table).insert(row));
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

// The two eq conditions must both hold, so a message id that belongs to the other user matches no
// row.
QCoro::Task<domain::UnitResult> MessageRepository::editMessage(QString messageId, QString newText)
{
    const std::optional<QString> userId = sessionUserId();
    if (!userId)
        co_return domain::unit;
    try {
        co_await m_cloud.execute(CloudQuery::from(Table)
                                     .update(editChange(newText))
                                     .eq(u"id"_qs, messageId)
                                     .eq(u"sender_id"_qs, *userId));
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

// Removes the row itself instead of marking it, with the same pair of conditions as editMessage.
QCoro::Task<domain::UnitResult> MessageRepository::deleteMessage(QString messageId)
{
    const std::optional<QString> userId = sessionUserId();
    if (!userId)
        co_return domain::unit;
    try {
        co_await m_cloud.execute(
            CloudQuery::from(Table).remove().eq(u"id"_qs, messageId).eq(u"sender_id"_qs, *userId));
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

// The new state is passed in rather than flipped, so repeating a call with the same value leaves
// the same result. There is no sender_id condition, unlike in editMessage, so the filter also
// matches messages the other user wrote.
QCoro::Task<domain::UnitResult> MessageRepository::togglePin(QString messageId, bool pinned)
{
    if (!sessionUserId())
        co_return domain::unit;
    try {
        co_await m_cloud.execute(CloudQuery::from(Table).update(pinChange(pinned)).eq(u"id"_qs, messageId));
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

} // namespace hortana::infrastructure
