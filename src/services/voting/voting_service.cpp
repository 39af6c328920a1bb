// The feature vote's reads and writes on the cloud.
#include "services/voting/voting_service.h"

#include "domain/core/db_time.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::services {

using infrastructure::CloudQuery;

QCoro::Task<VotingService::Json> VotingService::loadFeatures()
{
    co_return co_await m_cloud.list(CloudQuery::from(u"features"_qs)
                                        .select()
                                        .eq(u"is_active"_qs, true)
                                        .order(u"created_at"_qs, false, CloudQuery::Nulls::Last));
}

QCoro::Task<VotingService::Json> VotingService::loadUserVotes(QString userId, QString weekKey)
{
    co_return co_await m_cloud.list(
        CloudQuery::from(u"feature_votes"_qs).select().eq(u"user_id"_qs, userId).eq(u"week_key"_qs, weekKey));
}

QCoro::Task<> VotingService::upsertVote(qint64 featureId, int points, QString userId, QString weekKey)
{
    const Json row{{"user_id", userId.toStdString()},
                   {"feature_id", featureId},
                   {"points", points},
                   {"week_key", weekKey.toStdString()},
                   {"updated_at", domain::DbTime::nowIso().toStdString()}};
    (void)co_await m_cloud.execute(CloudQuery::from(u"feature_votes"_qs).upsert(row, u"user_id,feature_id,week_key"_qs));
}

QCoro::Task<VotingService::Json> VotingService::loadCurrentRanking()
{
    co_return co_await m_cloud.list(CloudQuery::from(u"feature_ranking"_qs).select());
}

QVariantList VotingService::rankingRows(const Json &rows)
{
    QVariantList shown;
    for (const auto &row : rows) {
        const auto title = row.find("title");
        const bool titled = title != row.end() && title->is_string() && !title->get<std::string>().empty();
        const auto total = row.find("total_points");
        shown.append(QVariantMap{{u"position"_qs, int(shown.size()) + 1},
                                 {u"title"_qs, titled ? QString::fromStdString(title->get<std::string>()) : u"-"_qs},
                                 {u"points"_qs, total != row.end() && total->is_number() ? total->get<qint64>() : 0}});
    }
    return shown;
}

} // namespace hortana::services
