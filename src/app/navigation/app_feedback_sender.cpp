// The app rating row.
#include "app/navigation/app_feedback_sender.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::app {

AppFeedbackSender::AppFeedbackSender(std::shared_ptr<infrastructure::CloudService> cloud)
    : m_cloud(std::move(cloud))
{
}

nlohmann::ordered_json AppFeedbackSender::row(const std::optional<QString> &userId, int stars, const QString &comment)
{
    nlohmann::ordered_json values;
    values["user_id"] = userId ? nlohmann::ordered_json(userId->toStdString()) : nlohmann::ordered_json(nullptr);
    values["stars"] = stars;
    const QString trimmed = comment.trimmed();
    values["comment"] = trimmed.isEmpty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(trimmed.toStdString());
    values["platform"] = "other";
    return values;
}

QCoro::Task<std::optional<QString>> AppFeedbackSender::send(int stars, QString comment) const
{
    QString failure;
    if (!m_cloud) {
        failure = u"cloud client not initialised"_qs;
    } else {
        try {
            const auto session = m_cloud->auth().currentSession();
            const std::optional<QString> userId = session ? std::optional(session->user.id) : std::nullopt;
            auto query = infrastructure::CloudQuery::from(u"app_feedback"_qs).insert(row(userId, stars, comment));
            auto task = m_cloud->execute(std::move(query));
            co_await std::move(task);
            domain::logger.debug(u"App feedback stored: %1 stars"_qs.arg(stars));
            co_return std::nullopt;
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    domain::logger.error(u"Failed to store app feedback"_qs, failure);
    co_return failure;
}

} // namespace hortana::app
