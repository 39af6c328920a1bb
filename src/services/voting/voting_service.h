// The weekly feature vote's cloud calls: the active features, a user's votes of a week,
// writing one vote, and the ranking the back end computes from everyone's votes.
#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantList>

#include <nlohmann/json.hpp>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

class VotingService final
{
public:
    using Json = nlohmann::ordered_json;

    explicit VotingService(infrastructure::CloudService &cloud) : m_cloud(cloud) {}

    // Active features, newest first. Every call throws what the cloud threw.
    [[nodiscard]] QCoro::Task<Json> loadFeatures();
    [[nodiscard]] QCoro::Task<Json> loadUserVotes(QString userId, QString weekKey);
    // One row per user, feature and week: a second write replaces the points.
    [[nodiscard]] QCoro::Task<> upsertVote(qint64 featureId, int points, QString userId, QString weekKey);
    // Rows with "title" and "total_points", best first, as the view gives them.
    [[nodiscard]] QCoro::Task<Json> loadCurrentRanking();

    // The ranking as shown: [{position (from 1), title ("-" without one), points}], in the
    // order given.
    [[nodiscard]] static QVariantList rankingRows(const Json &rows);

private:
    infrastructure::CloudService &m_cloud;
};

} // namespace hortana::services
