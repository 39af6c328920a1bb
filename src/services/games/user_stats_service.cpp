// The played-games counter.
#include "services/games/user_stats_service.h"

#include "domain/core/logger.h"

#include <exception>

namespace hortana::services {

namespace {

// The server counts for the caller only and takes no other column or step; the user id is
// sent because the procedure names it.
QCoro::Task<> callIncrement(infrastructure::CloudService &cloud, QString userId)
{
    infrastructure::CloudService::Json params = infrastructure::CloudService::Json::object();
    params["user_id"] = userId.toStdString();
    params["column_name"] = "played_games";
    params["increment_by"] = 1;
    auto call = cloud.rpc(u"increment_column"_qs, std::move(params));
    (void)co_await std::move(call);
}

std::optional<QString> signedInUser(infrastructure::CloudService &cloud)
{
    const std::optional<infrastructure::CloudSession> session = cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.id;
}

QCoro::Task<> incrementDetached(std::shared_ptr<infrastructure::CloudService> cloud)
{
    const std::optional<QString> user = signedInUser(*cloud);
    if (!user)
        co_return;
    try {
        co_await callIncrement(*cloud, *user);
    } catch (const std::exception &error) {
        domain::logger.debug(u"Fehler beim Erhöhen von played_games: "_qs + QString::fromUtf8(error.what()));
    }
}

} // namespace

QCoro::Task<> UserStatsService::incrementPlayedGames()
{
    const std::optional<QString> user = signedInUser(m_cloud);
    if (!user)
        co_return;
    try {
        co_await callIncrement(m_cloud, *user);
    } catch (const std::exception &error) {
        domain::logger.error(u"❌ Fehler beim Erhöhen von played_games "_qs + QString::fromUtf8(error.what()));
    }
}

void incrementPlayedGames(std::shared_ptr<infrastructure::CloudService> cloud)
{
    if (cloud)
        (void)incrementDetached(std::move(cloud));
}

} // namespace hortana::services
