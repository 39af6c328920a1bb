// One conversation's messages over the cloud.
#include "app/messages/message_service.h"

#include "domain/community/conversation_id_helper.h"
#include "domain/core/db_failure.h"
#include "domain/core/db_time.h"

#include <algorithm>
#include <exception>

namespace hortana::app {

using domain::Result;
using infrastructure::CloudQuery;
using infrastructure::MessageModel;
using Json = infrastructure::CloudService::Json;

namespace {

const QString Table = QStringLiteral("messages");
const QString Columns = QStringLiteral("id, conversation_id, sender_id, receiver_id, content, created_at, read_at, "
                                       "linked_entities, attachments, pinned, is_edited");

auto failure(const std::exception &error)
{
    return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
}

void sortNewestFirst(QList<MessageModel> &messages)
{
    std::stable_sort(messages.begin(), messages.end(),
                     [](const MessageModel &a, const MessageModel &b) { return a.createdAt > b.createdAt; });
}

} // namespace

std::optional<QString> MessageService::sessionUserId() const
{
    const std::optional<infrastructure::CloudSession> session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.id;
}

QCoro::Task<Result<QList<MessageModel>>> MessageService::fetchMessagesPage(QString conversationId,
                                                                          std::optional<QDateTime> beforeDate)
{
    if (conversationId.isEmpty())
        co_return QList<MessageModel>();
    try {
        CloudQuery query = CloudQuery::from(Table).select(Columns).eq(u"conversation_id"_qs, conversationId);
        if (beforeDate)
            query.lt(u"created_at"_qs, beforeDate->toUTC().toString(Qt::ISODateWithMs));
        query.order(u"created_at"_qs, false).limit(pageSize);
        co_return messagesOf(co_await m_cloud.list(query));
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

std::unique_ptr<infrastructure::CloudChangeStream> MessageService::streamMessages(const QString &conversationId)
{
    if (conversationId.isEmpty())
        return nullptr;
    return m_cloud.stream(Table, {u"id"_qs}, infrastructure::ChangeStreamFilter::eq(u"conversation_id"_qs, conversationId));
}

QList<MessageModel> MessageService::messagesOf(const nlohmann::ordered_json &rows)
{
    QList<MessageModel> messages;
    if (!rows.is_array())
        return messages;
    for (const Json &row : rows) {
        try {
            messages.append(MessageModel::fromMap(row));
        } catch (const std::exception &) {
            // A row the cloud wrote in another shape is not a message this view can show.
        }
    }
    sortNewestFirst(messages);
    return messages;
}

QCoro::Task<domain::UnitResult> MessageService::markConversationAsRead(QString conversationId)
{
    const std::optional<QString> userId = sessionUserId();
    if (!userId || conversationId.isEmpty())
        co_return domain::unit;
    try {
        const auto unread = [&] {
            return CloudQuery::from(Table)
                .eq(u"conversation_id"_qs, conversationId)
                .eq(u"receiver_id"_qs, *userId)
                .isNull(u"read_at"_qs);
        };
        const Json one = co_await m_cloud.list(unread().select(u"id"_qs).limit(1));
        if (!one.is_array() || one.empty())
            co_return domain::unit;
        Json change = Json::object();
        change["read_at"] = domain::DbTime::nowIso().toStdString();
        co_await m_cloud.execute(unread().update(change));
        if (m_refreshBadge)
            m_refreshBadge();
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

QCoro::Task<Result<std::optional<MessageModel>>> MessageService::sendMessage(QString receiverId, QString text)
{
    const std::optional<QString> userId = sessionUserId();
    if (!userId)
        co_return std::optional<MessageModel>();
    try {
        Json row = Json::object();
        row["conversation_id"] = domain::ConversationIdHelper::generate(*userId, receiverId).toStdString();
        row["sender_id"] = userId->toStdString();
        row["receiver_id"] = receiverId.toStdString();
        row["content"] = text.toStdString();
        const Json stored = co_await m_cloud.list(CloudQuery::from(Table).insert(row).select(Columns));
        const QList<MessageModel> messages = messagesOf(stored);
        co_return messages.isEmpty() ? std::optional<MessageModel>() : std::optional<MessageModel>(messages.first());
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

} // namespace hortana::app
