// The error report message.
#include "app/navigation/error_report_sender.h"

#include "domain/core/db_time.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::app {

namespace {

nlohmann::ordered_json reportRow(const QString &sender, const QString &support, const QString &content)
{
    nlohmann::ordered_json row;
    row["sender_id"] = sender.toStdString();
    row["receiver_id"] = support.toStdString();
    row["conversation_id"] = ErrorReportSender::conversationId(sender, support).toStdString();
    row["content"] = content.toStdString();
    row["created_at"] = domain::DbTime::nowIso().toStdString();
    return row;
}

std::optional<QString> failed(const QString &message)
{
    domain::logger.error(u"Failed to send error report"_qs, message);
    return message;
}

} // namespace

ErrorReportSender::ErrorReportSender(std::shared_ptr<infrastructure::CloudService> cloud, QString supportUserId,
                                     QString anonymousReporterId)
    : m_cloud(std::move(cloud))
    , m_supportUserId(std::move(supportUserId))
    , m_anonymousReporterId(std::move(anonymousReporterId))
{
}

QString ErrorReportSender::reportText(const QString &senderId, const QDateTime &localTime, const QString &errorText)
{
    return u"ERROR REPORT\n\nUser: "_qs + senderId + u"\nTime: "_qs + localTime.toString(Qt::ISODateWithMs)
           + u"\n\n"_qs + errorText + u'\n';
}

QString ErrorReportSender::conversationId(const QString &senderId, const QString &supportUserId)
{
    return senderId + u'_' + supportUserId;
}

QCoro::Task<std::optional<QString>> ErrorReportSender::send(QString errorText) const
{
    if (!m_cloud)
        co_return failed(u"cloud client not initialised"_qs);
    if (m_supportUserId.isEmpty())
        co_return failed(u"no support account configured"_qs);
    const auto session = m_cloud->auth().currentSession();
    const QString sender = session ? session->user.id : m_anonymousReporterId;
    if (sender.isEmpty())
        co_return failed(u"no anonymous reporter configured"_qs);
    const nlohmann::ordered_json row =
        reportRow(sender, m_supportUserId, reportText(sender, QDateTime::currentDateTime(), errorText));
    try {
        auto query = infrastructure::CloudQuery::from(u"messages"_qs).insert(row);
        auto task = m_cloud->execute(std::move(query));
        co_await std::move(task);
    } catch (const std::exception &error) {
        co_return failed(QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

} // namespace hortana::app
