// The ids of the users the signed-in user has blocked, for lists that hide them.
#include "infrastructure/datasources/blocked_users/blocked_users_helper.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"

namespace hortana::infrastructure {

QCoro::Task<QStringList> BlockedUsersHelper::getBlockedUserIds()
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty()) {
        domain::logger.error(u"User not authenticated"_qs);
        co_return QStringList();
    }
    const CloudService::Json rows = co_await m_cloud.list(
        CloudQuery::from(u"user_blocks"_qs).select(u"blocked_id"_qs).eq(u"blocker_id"_qs, session->user.id));
    QStringList ids;
    for (const CloudService::Json &row : rows)
        ids.append(domain::readText(row, "blocked_id"));
    co_return ids;
}

} // namespace hortana::infrastructure
