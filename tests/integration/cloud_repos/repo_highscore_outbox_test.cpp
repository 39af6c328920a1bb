// Highscores that cannot reach the cloud: saved offline, or when a cloud write
// fails, the score waits in the outbox of a real database file and its replay
// writes it; a score that can be neither written nor queued reports false.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/highscore/relate_highscore_repository_supabase_impl.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "infrastructure/repositories/outbox/pending_operation.h"

#include <QTemporaryDir>

namespace db = hortana::infrastructure::db;
using hortana::infrastructure::OutboxRepository;
using hortana::infrastructure::PendingUpdateHighscoreOperation;
using hortana::infrastructure::RelateHighscoreRepositorySupabaseImpl;
using hortana::test::awaitTask;

// One test takes the right to write the weekly table from every signed-in user
// for a while, which would refuse other tests' scores on a shared cloud.
class RepoHighscoreOutboxTest : public hortana::test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"hso"_qs);
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        m_outbox = std::make_unique<OutboxRepository>(*m_database, [this]() -> std::optional<QString> {
            if (m_signedOutLocally)
                return std::nullopt;
            return m_user.id;
        });
        RelateHighscoreRepositorySupabaseImpl::Offline offline;
        offline.isOnline = [this] { return m_online; };
        offline.outbox = m_outbox.get();
        offline.recordActivity = [this](QString type, std::optional<QString> reference, nlohmann::ordered_json metadata) {
            m_activities << type + u' ' + reference.value_or(u"-"_qs) + u' ' + QString::fromStdString(metadata.dump());
        };
        m_scores = std::make_shared<RelateHighscoreRepositorySupabaseImpl>(
            *m_cloud, RelateHighscoreRepositorySupabaseImpl::Clock(), std::move(offline));
    }

    static QString row(const QString &table, const QString &userId)
    {
        return sqlValue(u"SELECT coalesce((SELECT points || '/' || game_type FROM %1 WHERE user_id = '%2'), 'none')"_qs
                            .arg(table, userId));
    }
    QList<hortana::infrastructure::OutboxItem> queued() { return awaitTask(m_outbox->getAll(m_user.id)); }
    // Runs every queued entry as the replayer does, removing those that went through.
    void replay()
    {
        hortana::infrastructure::OutboxTargets targets;
        targets.highscores = [this] { return std::static_pointer_cast<hortana::domain::RelateHighscoreRepository>(m_scores); };
        for (const auto &item : queued()) {
            awaitTask(item.operation->execute(targets));
            awaitTask(m_outbox->remove(item.id));
        }
    }

    QTemporaryDir m_dir;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_user;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::unique_ptr<OutboxRepository> m_outbox;
    std::shared_ptr<RelateHighscoreRepositorySupabaseImpl> m_scores;
    bool m_online = true;
    bool m_signedOutLocally = false;
    QStringList m_activities;
};

TEST_F(RepoHighscoreOutboxTest, AScoreSavedOfflineIsQueuedAndReplayed)
{
    m_online = false;
    ASSERT_TRUE(awaitTask(m_scores->updateRelateHighscore(80, u"compare"_qs)));
    ASSERT_TRUE(awaitTask(m_scores->updateRelateHighscore(20, std::nullopt)));
    EXPECT_EQ(row(u"relate_highscore_all_time"_qs, m_user.id), u"none"_qs);
    EXPECT_EQ(row(u"relate_highscore_this_week"_qs, m_user.id), u"none"_qs);
    const auto items = queued();
    ASSERT_EQ(items.size(), 2);
    const auto *first = dynamic_cast<const PendingUpdateHighscoreOperation *>(items[0].operation.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->points(), 80);
    EXPECT_EQ(first->gameType(), std::optional<QString>(u"compare"_qs));
    const auto *second = dynamic_cast<const PendingUpdateHighscoreOperation *>(items[1].operation.get());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->gameType().has_value()); // absent stays absent
    EXPECT_TRUE(m_activities.isEmpty());

    m_online = true;
    replay();
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(row(u"relate_highscore_all_time"_qs, m_user.id), u"80/compare"_qs);
    EXPECT_EQ(row(u"relate_highscore_this_week"_qs, m_user.id), u"80/compare"_qs);
    EXPECT_EQ(m_activities, (QStringList{u"game_played compare {\"points\":80}"_qs, u"game_played - {\"points\":20}"_qs}));
}

TEST_F(RepoHighscoreOutboxTest, AFailingCloudWriteFallsBackToTheQueue)
{
    // The weekly table refuses the write; the all-time row written before stays.
    sql(u"REVOKE INSERT ON public.relate_highscore_this_week FROM authenticated"_qs);
    const bool saved = awaitTask(m_scores->updateRelateHighscore(55, u"image"_qs));
    sql(u"GRANT INSERT ON public.relate_highscore_this_week TO authenticated"_qs);
    ASSERT_TRUE(saved);
    EXPECT_EQ(row(u"relate_highscore_all_time"_qs, m_user.id), u"55/image"_qs);
    EXPECT_EQ(row(u"relate_highscore_this_week"_qs, m_user.id), u"none"_qs);
    ASSERT_EQ(queued().size(), 1);
    EXPECT_TRUE(m_activities.isEmpty());

    replay();
    EXPECT_EQ(row(u"relate_highscore_this_week"_qs, m_user.id), u"55/image"_qs);
    EXPECT_EQ(m_activities.size(), 1);
}

TEST_F(RepoHighscoreOutboxTest, AScoreNeitherWrittenNorQueuedReportsFalse)
{
    m_online = false;
    m_signedOutLocally = true; // the outbox refuses entries without a user
    EXPECT_FALSE(awaitTask(m_scores->updateRelateHighscore(10, u"text"_qs)));

    // Without an outbox the fallback has nowhere to go either.
    RelateHighscoreRepositorySupabaseImpl::Offline offline;
    offline.isOnline = [] { return false; };
    RelateHighscoreRepositorySupabaseImpl noOutbox(*m_cloud, RelateHighscoreRepositorySupabaseImpl::Clock(), offline);
    EXPECT_FALSE(awaitTask(noOutbox.updateRelateHighscore(10, u"text"_qs)));
    m_signedOutLocally = false;
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(row(u"relate_highscore_all_time"_qs, m_user.id), u"none"_qs);
}
