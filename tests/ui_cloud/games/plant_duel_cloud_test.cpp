// A plant duel played to its end against the local cloud: the score lands in this week's and
// the all-time leaderboard as "compare" and the player's played games go up by one; played
// offline, the score waits in the outbox and its replay writes it.
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/highscore/relate_highscore_repository_supabase_impl.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "infrastructure/repositories/outbox/outbox_targets.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/games/plant_duel_game.h"
#include "services/games/user_stats_service.h"
#include "support/await_task.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QTemporaryDir>

using namespace hortana;
using infrastructure::RelateHighscoreRepositorySupabaseImpl;
using presentation::PlantDuelGame;
using test::awaitTask;
using test::UiHarness;

namespace {

// Plays a plant duel on its real page under a fake clock, then reads from the database what the
// end of the game left behind. SetUp installs a backend whose score and count callbacks start
// cloud tasks and park them in `submissions` and `counts`; play() runs one game and awaits them,
// so the rows can be read once it returns. The repository asks the `online` flag through a
// callback, which lets a test switch between direct writing and the outbox. The backend's
// callbacks hold the fixture's `this`, so TearDown takes the backend out again.
QList<domain::Plant> twelvePlants()
{
    QList<domain::Plant> plants;
    for (int i = 1; i <= 12; ++i) {
        domain::PlantArgs args;
        args.category = u"B"_qs;
        args.growrate = i;
        // The growrate is the running number, 1 to 12, so no two plants share a value.
        plants << domain::Plant(i, u"Plant %1"_qs.arg(i), u"Planta %1"_qs.arg(i), args);
    }
    return plants;
}

class PlantDuelCloudTest : public test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        // A failed ASSERT ends SetUp here; the test body is then skipped, but TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        cloud = client();
        user = signedInUser(*cloud, u"duel-cloud"_qs);
        database = std::make_unique<infrastructure::db::LocalDriftDatabase>(infrastructure::db::openConnection(dir.path()));
        outbox = std::make_unique<infrastructure::OutboxRepository>(
            *database, [this]() -> std::optional<QString> { return user.id; });
        RelateHighscoreRepositorySupabaseImpl::Offline offline;
        // Reads the member at the time of the call, so a test can change `online` after SetUp.
        offline.isOnline = [this] { return online; };
        // A plain pointer: `outbox` is declared before `scores` and so is destroyed after it.
        offline.outbox = outbox.get();
        scores = std::make_shared<RelateHighscoreRepositorySupabaseImpl>(*cloud, RelateHighscoreRepositorySupabaseImpl::Clock(),
                                                                        std::move(offline));
        stats = std::make_unique<services::UserStatsService>(*cloud);
        PlantDuelGame::install(PlantDuelGame::Backend{
            .plants = [] { return twelvePlants(); },
            .onPlantsChanged = {},
            .scheduler = scheduler,
            .nowMs = [this] { return scheduler->now(); },
            .submitScore = [this](qint64 points) { submissions.push_back(scores->updateRelateHighscore(points, u"compare"_qs)); },
            .countGame = [this] { counts.push_back(stats->incrementPlayedGames()); },
            .random = {},
        });
    }
    void TearDown() override { PlantDuelGame::install(std::nullopt); }

    // One game: a right pick at once, then the clock to its end.
    void play(UiHarness &ui)
    {
        // A failed ASSERT leaves play() but not the calling test, whose own checks still run
        // afterwards.
        ASSERT_TRUE(ui.loadPage(u"Hortana.Games"_qs, u"GamePlantDuelPlayPage"_qs, {}, {900, 1000}))
            << ui.errors().join(u'\n').toStdString();
        auto *game = qobject_cast<PlantDuelGame *>(ui.object(u"plantDuelGame"_qs));
        ASSERT_TRUE(game);
        ASSERT_TRUE(ui.click(u"plantDuelStart"_qs));
        // The index is taken from the question itself, so the pick is right whichever plants were
        // drawn.
        game->answer(game->question().value(u"correctIndex"_qs).toInt());
        // Moves the fake clock by 80000 ms without real waiting; the next check makes sure this
        // was enough to end the game.
        scheduler->advance(80000);
        ASSERT_TRUE(game->over());
        EXPECT_EQ(game->score(), 200);
        // The result must be true offline too: the outbox test goes through this same loop with
        // `online` false.
        for (auto &submission : submissions)
            EXPECT_TRUE(awaitTask(std::move(submission)));
        for (auto &count : counts)
            awaitTask(std::move(count));
        // The tasks have been moved from; left in the vectors, they would be awaited again by a
        // second play().
        submissions.clear();
        counts.clear();
    }
    QString weeklyRow() const
    {
        // The inner SELECT stands inside coalesce so that a missing row reads as 'none' instead of
        // an empty result. 200 points of type compare read as "200/compare".
        return sqlValue(u"SELECT coalesce((SELECT points || '/' || game_type FROM relate_highscore_this_week "
                        "WHERE user_id = '%1'), 'none')"_qs.arg(user.id));
    }
    QString playedGames() const
    {
        return sqlValue(u"SELECT played_games FROM users WHERE id = '%1'"_qs.arg(user.id));
    }

    // Members are destroyed from the bottom up: pending tasks go first, then the services, the
    // database before its folder, and the cloud they refer to after them.
    QTemporaryDir dir;
    std::unique_ptr<infrastructure::SupabaseCloudService> cloud;
    test::TestUser user;
    std::unique_ptr<infrastructure::db::LocalDriftDatabase> database;
    std::unique_ptr<infrastructure::OutboxRepository> outbox;
    std::shared_ptr<RelateHighscoreRepositorySupabaseImpl> scores;
    std::unique_ptr<services::UserStatsService> stats;
    std::shared_ptr<test::FakeScheduler> scheduler = std::make_shared<test::FakeScheduler>();
    std::vector<QCoro::Task<bool>> submissions;
    std::vector<QCoro::Task<>> counts;
    bool online = true;
};

} // namespace

TEST_F(PlantDuelCloudTest, TheEndOfAGameWritesTheScoreAndCountsIt)
{
    UiHarness ui;
    play(ui);
    EXPECT_EQ(weeklyRow(), u"200/compare"_qs);
    EXPECT_EQ(sqlValue(u"SELECT points || '/' || game_type FROM relate_highscore_all_time WHERE user_id = '%1'"_qs.arg(user.id)),
              u"200/compare"_qs);
    EXPECT_EQ(playedGames(), u"1"_qs);
}

TEST_F(PlantDuelCloudTest, OfflineTheScoreWaitsInTheOutboxAndItsReplayWritesIt)
{
    // Has to be set before play(), because the score is submitted while the game ends in there.
    online = false;
    UiHarness ui;
    play(ui);
    EXPECT_EQ(weeklyRow(), u"none"_qs);
    const QList<infrastructure::OutboxItem> queued = awaitTask(outbox->getAll(user.id));
    // Fatal on purpose: first() below needs an entry in the list.
    ASSERT_EQ(queued.size(), 1);

    // The replay goes through the same repository, which asks this flag, so it is switched back
    // before the operation is executed.
    online = true;
    infrastructure::OutboxTargets targets;
    // The cast shares ownership of the fixture's repository under its interface type, so the
    // replay uses the same object that queued the score.
    targets.highscores = [this] { return std::static_pointer_cast<domain::RelateHighscoreRepository>(scores); };
    awaitTask(queued.first().operation->execute(targets));
    EXPECT_EQ(weeklyRow(), u"200/compare"_qs);
}
