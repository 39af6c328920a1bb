// Likes of public gardens in the cloud table "garden_likes", one per user and garden.
#include "infrastructure/repositories/like/garden_like_repository_supabase_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/map_reader.h"
#include "infrastructure/repositories/like/like_rows.h"

namespace hortana::infrastructure {

using domain::GardenLikeLoad;
using Json = CloudService::Json;

namespace {
const QString Table = QStringLiteral("garden_likes");
}

QCoro::Task<domain::Result<GardenLikeLoad>> GardenLikeRepositorySupabaseImpl::loadFor(QList<qint64> gardenIds)
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (gardenIds.isEmpty() || !session || session->user.id.isEmpty())
        co_return GardenLikeLoad{};
    const QString userId = session->user.id;
    try {
        QList<FilterValue> ids;
        for (qint64 id : gardenIds)
            ids.append(FilterValue(id));
        const Json liked = co_await m_cloud.list(CloudQuery::from(Table)
                                                     .select(u"garden_id"_qs)
                                                     .eq(u"user_id"_qs, userId)
                                                     .in(u"garden_id"_qs, ids));
        const Json owned = co_await m_cloud.list(
            CloudQuery::from(u"gardens"_qs).select(u"id"_qs).eq(u"user_id"_qs, userId).in(u"id"_qs, ids));
        GardenLikeLoad load;
        for (const Json &row : liked)
            load.likedIds.insert(domain::readInt(row, "garden_id"));
        for (const Json &row : owned)
            load.ownedIds.insert(domain::readInt(row, "id"));
        co_return load;
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<domain::UnitResult> GardenLikeRepositorySupabaseImpl::like(qint64 gardenId)
{
    co_return co_await like_rows::like(m_cloud, Table, u"garden_id"_qs, gardenId);
}

QCoro::Task<domain::UnitResult> GardenLikeRepositorySupabaseImpl::unlike(qint64 gardenId)
{
    co_return co_await like_rows::unlike(m_cloud, Table, u"garden_id"_qs, gardenId);
}

} // namespace hortana::infrastructure
