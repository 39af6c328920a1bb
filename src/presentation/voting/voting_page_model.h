// The weekly feature vote's page: the active features, the signed-in user's points of this
// week kept in memory while the sliders move, the save of every vote when the page is left,
// and the ranking of all users' votes.
#pragma once

#include "services/voting/vote_budget.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

class VotingPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The ISO week the votes count for, fixed when the page opens ("2026-W1").
    Q_PROPERTY(QString weekKey READ weekKey CONSTANT)
    // [{id, title, description, isNew}], newest first.
    Q_PROPERTY(QVariantList features READ features NOTIFY featuresChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY featuresChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY votesChanged)
    // Bumped on every change of the votes, for bindings over pointsOf and sliderOf.
    Q_PROPERTY(int revision READ revision NOTIFY votesChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY saveStateChanged)
    // Why the latest save stopped; empty after one that went through.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveStateChanged)

public:
    using CloudProvider = std::function<std::shared_ptr<infrastructure::CloudService>()>;

    explicit VotingPageModel(QObject *parent = nullptr);

    // A test scene's cloud; none: the app's own again.
    static void installCloud(std::optional<CloudProvider> provider);

    [[nodiscard]] QString weekKey() const { return m_weekKey; }
    [[nodiscard]] QVariantList features() const { return m_featureList; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] int remaining() const { return services::VoteBudget::remaining(m_votes); }
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QString saveError() const { return m_saveError; }

    // Reads the features and this week's votes of the signed-in user.
    Q_INVOKABLE void load();
    Q_INVOKABLE int pointsOf(qint64 featureId) const;
    // {maximum, step, enabled} of the feature's slider.
    Q_INVOKABLE QVariantMap sliderOf(qint64 featureId) const;
    // A slider moved to `position`: stored cut toward zero.
    Q_INVOKABLE void setPosition(qint64 featureId, double position);
    // Writes every vote one after another and answers with saved() or saveFailed(). False
    // while a save is under way: that one goes on to its end.
    Q_INVOKABLE bool saveAllVotes();
    // Reads the ranking and answers with rankingLoaded([{position, title, points}]).
    Q_INVOKABLE void loadRanking();

signals:
    void featuresChanged();
    void votesChanged();
    void saveStateChanged();
    void saved();
    void saveFailed(const QString &error);
    void rankingLoaded(const QVariantList &rows);

private:
    friend QCoro::Task<> runVotingLoad(QPointer<VotingPageModel> self);
    friend QCoro::Task<> runVotesSave(QPointer<VotingPageModel> self);
    friend QCoro::Task<> runRankingLoad(QPointer<VotingPageModel> self);

    [[nodiscard]] QString signedInUserId() const;

    std::shared_ptr<infrastructure::CloudService> m_cloud;
    QString m_weekKey;
    QVariantList m_featureList;
    services::VoteMap m_votes;
    // What the cloud holds for this week, as far as this page knows.
    services::VoteMap m_stored;
    bool m_loading = false;
    bool m_saving = false;
    QString m_saveError;
    int m_revision = 0;
};

} // namespace hortana::presentation
