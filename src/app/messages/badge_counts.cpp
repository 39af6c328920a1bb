// Badge counts over the cloud procedure "badge_counts".
#include "app/messages/badge_counts.h"

#include "infrastructure/cloud/cloud_service.h"

#include <QDateTime>

namespace hortana::app {

QCoro::Task<int> badgeCount(std::shared_ptr<infrastructure::CloudService> cloud, QString key)
{
    if (!cloud->auth().currentSession())
        co_return 0;
    const nlohmann::ordered_json counts = co_await cloud->rpc(u"badge_counts"_qs);
    const std::string name = key.toStdString();
    if (!counts.is_object() || !counts.contains(name) || !counts[name].is_number_integer())
        co_return 0;
    co_return counts[name].get<int>();
}

QCoro::Task<> markBadgeSeen(std::shared_ptr<infrastructure::CloudService> cloud, QString column)
{
    const auto session = cloud->auth().currentSession();
    if (!session)
        co_return;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    values[column.toStdString()] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    infrastructure::CloudQuery query = infrastructure::CloudQuery::from(u"users"_qs);
    query.update(std::move(values)).eq(u"id"_qs, session->user.id);
    (void)co_await cloud->execute(std::move(query));
}

} // namespace hortana::app
