// Unread messages.
#include "app/messages/unread_messages.h"

#include "infrastructure/cloud/cloud_service.h"

namespace hortana::app {

QCoro::Task<int> unreadMessages(std::shared_ptr<infrastructure::CloudService> cloud)
{
    const auto session = cloud->auth().currentSession();
    if (!session)
        co_return 0;
    infrastructure::CloudQuery query = infrastructure::CloudQuery::from(u"messages"_qs);
    query.select(u"id"_qs).eq(u"receiver_id"_qs, session->user.id).isNull(u"read_at"_qs).limit(1000);
    const nlohmann::ordered_json rows = co_await cloud->list(std::move(query));
    co_return int(rows.size());
}

} // namespace hortana::app
