// The feature vote page's state, its load, its save and its ranking read.
#include "presentation/voting/voting_page_model.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "services/admin/admin_analytics.h"
#include "services/voting/feature.h"
#include "services/voting/voting_service.h"

#include <QDate>

namespace hortana::presentation {

using services::VoteBudget;
using services::VoteMap;

namespace {

std::optional<VotingPageModel::CloudProvider> &installedCloud()
{
    static std::optional<VotingPageModel::CloudProvider> provider;
    return provider;
}

// The writes of a save: first the entries that lower what the cloud holds, then the rest,
// each group in the map's order. The server refuses any write that would bring the week
// above 100 points, so moving points from one feature to another written in map order
// alone could be refused half way although the end result is within the budget.
VoteMap writeOrder(const VoteMap &votes, const VoteMap &stored)
{
    VoteMap lowering;
    VoteMap others;
    for (const auto &entry : votes)
        (entry.second < VoteBudget::pointsOf(stored, entry.first) ? lowering : others).append(entry);
    return lowering + others;
}

} // namespace

VotingPageModel::VotingPageModel(QObject *parent)
    : QObject(parent)
    , m_cloud(installedCloud() ? (*installedCloud())() : appService<infrastructure::CloudService>())
    , m_weekKey(services::getWeekKey(QDate::currentDate()))
{
}

void VotingPageModel::installCloud(std::optional<CloudProvider> provider)
{
    installedCloud() = std::move(provider);
}

QString VotingPageModel::signedInUserId() const
{
    if (!m_cloud)
        return {};
    const auto session = m_cloud->auth().currentSession();
    return session ? session->user.id : QString();
}

int VotingPageModel::pointsOf(qint64 featureId) const
{
    return VoteBudget::pointsOf(m_votes, featureId);
}

QVariantMap VotingPageModel::sliderOf(qint64 featureId) const
{
    const services::VoteSlider slider = VoteBudget::slider(pointsOf(featureId), remaining());
    return {{u"maximum"_qs, slider.maximum}, {u"step"_qs, slider.step}, {u"enabled"_qs, slider.enabled}};
}

void VotingPageModel::setPosition(qint64 featureId, double position)
{
    const int points = VoteBudget::pointsAt(position);
    // The slider cannot reach past the budget; a position that would is held at what is left.
    const int allowed = std::min(points, pointsOf(featureId) + std::max(0, remaining()));
    VoteBudget::setPoints(m_votes, featureId, std::max(0, allowed));
    ++m_revision;
    emit votesChanged();
}

void VotingPageModel::load()
{
    if (m_loading)
        return;
    m_loading = true;
    emit featuresChanged();
    runVotingLoad(QPointer(this));
}

QCoro::Task<> runVotingLoad(QPointer<VotingPageModel> self)
{
    const auto cloud = self->m_cloud;
    const QString userId = self->signedInUserId();
    const QString week = self->m_weekKey;
    QVariantList features;
    VoteMap votes;
    // Without a signed-in user there is nothing to vote with: no tiles.
    if (cloud && !userId.isEmpty()) {
        services::VotingService service(*cloud);
        try {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            auto featureRead = service.loadFeatures();
            for (const auto &row : co_await std::move(featureRead)) {
                if (const auto feature = services::Feature::fromRow(row))
                    features.append(QVariantMap{{u"id"_qs, feature->id},
                                                {u"title"_qs, feature->title},
                                                {u"description"_qs, feature->description},
                                                {u"isNew"_qs, feature->isNew(now)}});
            }
            auto voteRead = service.loadUserVotes(userId, week);
            for (const auto &row : co_await std::move(voteRead)) {
                if (row.contains("feature_id") && row["feature_id"].is_number_integer() && row.contains("points") &&
                    row["points"].is_number_integer())
                    VoteBudget::setPoints(votes, row["feature_id"].get<qint64>(), row["points"].get<int>());
            }
        } catch (const std::exception &error) {
            // The page then shows no tiles and the whole budget.
            domain::trackLog(u"error"_qs, u"Loading feature votes failed"_qs, QString::fromUtf8(error.what()));
            features.clear();
            votes.clear();
        }
    }
    if (!self)
        co_return;
    self->m_featureList = features;
    self->m_votes = votes;
    self->m_stored = votes;
    self->m_loading = false;
    ++self->m_revision;
    emit self->featuresChanged();
    emit self->votesChanged();
}

bool VotingPageModel::saveAllVotes()
{
    if (m_saving)
        return false;
    m_saving = true;
    m_saveError.clear();
    emit saveStateChanged();
    runVotesSave(QPointer(this));
    return true;
}

QCoro::Task<> runVotesSave(QPointer<VotingPageModel> self)
{
    const auto cloud = self->m_cloud;
    const QString userId = self->signedInUserId();
    const QString week = self->m_weekKey;
    QString failure;
    if (cloud && !userId.isEmpty()) {
        services::VotingService service(*cloud);
        for (const auto &[featureId, points] : writeOrder(self->m_votes, self->m_stored)) {
            try {
                auto write = service.upsertVote(featureId, points, userId, week);
                co_await std::move(write);
            } catch (const std::exception &error) {
                // The later entries are not written; the page keeps every vote for another try.
                failure = QString::fromUtf8(error.what());
                break;
            }
            if (self)
                VoteBudget::setPoints(self->m_stored, featureId, points);
        }
    }
    if (!failure.isEmpty())
        domain::trackLog(u"error"_qs, u"Saving feature votes failed"_qs, failure);
    if (!self)
        co_return;
    self->m_saving = false;
    self->m_saveError = failure;
    emit self->saveStateChanged();
    if (failure.isEmpty())
        emit self->saved();
    else
        emit self->saveFailed(failure);
}

void VotingPageModel::loadRanking()
{
    runRankingLoad(QPointer(this));
}

QCoro::Task<> runRankingLoad(QPointer<VotingPageModel> self)
{
    const auto cloud = self->m_cloud;
    QVariantList rows;
    if (cloud) {
        services::VotingService service(*cloud);
        try {
            auto read = service.loadCurrentRanking();
            rows = services::VotingService::rankingRows(co_await std::move(read));
        } catch (const std::exception &error) {
            domain::trackLog(u"error"_qs, u"Loading the feature ranking failed"_qs, QString::fromUtf8(error.what()));
            co_return;
        }
    }
    if (self)
        emit self->rankingLoaded(rows);
}

} // namespace hortana::presentation
