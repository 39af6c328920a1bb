// The replayer over a real outbox file, with garden and highscore repositories that answer
// as a script says: order, drops, retries and giving up, unexpected errors, lost
// connections and sessions, joined runs, and operations that queue themselves again.
#include "services/outbox/outbox_replayer.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/outbox/outbox_exceptions.h"

#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QCoroTimer>
#include <QTimer>

#include <functional>

using namespace hortana;
using namespace hortana::infrastructure;
using hortana::services::OutboxReplayer;
using hortana::services::ReplayReport;
using hortana::services::SyncStatus;
using hortana::test::awaitTask;

namespace {

// Runs the replayer on a real outbox database in a temporary directory, with scripted repositories
// standing in for the remote side. Tests queue operations, start a run and compare its report, the
// status changes, the rows left in the outbox and the calls the repositories recorded. The current
// user, the connection state and the probe's answer are fixture members read through lambdas, so a
// script can change them in the middle of a run and the walk sees it. pause() suspends a script on
// the event loop, which keeps a run open for a second request or for the replayer's destruction.
QCoro::Task<> pause(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

// Answers the replayed removes and edits by id from a script; records every call.
class ScriptedGardens final : public domain::GardenRepository
{
public:
    // Decides the answer to a replayed remove; left empty, the remove succeeds. A coroutine lambda
    // reads its captures from this stored object, so the script must not be replaced while a call
    // is suspended in it.
    std::function<QCoro::Task<domain::UnitResult>(qint64)> onRemove;
    QList<qint64> removed;
    QList<qint64> edited;
    // Stays empty in these tests, so a queued edit finds no local plant to send.
    std::optional<domain::GardenPlant> localPlant;

    std::unique_ptr<domain::GardenListWatch> watchAllGardens(domain::GardenAccessScope, std::optional<qint64>) override
    {
        return nullptr;
    }
    QCoro::Task<bool> initialSync() override { co_return true; }
    QCoro::Task<domain::UnitResult> triggerManualSync() override { co_return domain::unit; }
    QCoro::Task<> dispose() override { co_return; }
    QCoro::Task<> stopSync() override { co_return; }
    QCoro::Task<domain::Result<domain::Garden>> getGarden(qint64) override { co_return domain::fail<domain::UnexpectedFailure>(); }
    QCoro::Task<domain::Result<domain::Garden>> getGardenLocal(qint64) override { co_return domain::fail<domain::UnexpectedFailure>(); }
    QCoro::Task<domain::Result<domain::Garden>> getGardenRemote(qint64) override { co_return domain::fail<domain::UnexpectedFailure>(); }
    QCoro::Task<std::optional<domain::GardenGeoData>> getGardenGeoDataById(qint64) override { co_return std::nullopt; }
    QCoro::Task<domain::Result<domain::Garden>> createGarden(domain::Garden) override { co_return domain::fail<domain::UnexpectedFailure>(); }
    QCoro::Task<domain::Result<domain::Garden>> updateGarden(domain::Garden) override { co_return domain::fail<domain::UnexpectedFailure>(); }
    QCoro::Task<domain::UnitResult> removeGarden(qint64) override { co_return domain::unit; }
    QCoro::Task<domain::UnitResult> updateGardenUnlockedAwards(qint64, QStringList) override { co_return domain::unit; }
    QCoro::Task<domain::Result<int>> getGardenCount() override { co_return 0; }
    QCoro::Task<domain::Result<int>> getGardenPlantCount(qint64) override { co_return 0; }
    QCoro::Task<domain::Result<domain::GardenPlant>> addGardenPlant(domain::GardenPlant) override
    {
        co_return domain::fail<domain::UnexpectedFailure>();
    }
    QCoro::Task<domain::Result<domain::GardenPlant>> editGardenPlant(domain::GardenPlant plant) override
    {
        // A plant without an id is recorded as 0.
        edited << plant.id().value_or(0);
        co_return plant;
    }
    QCoro::Task<domain::UnitResult> removeGardenPlant(qint64 id) override
    {
        // Recorded before the script runs, so a remove that fails or throws still counts as
        // called.
        removed << id;
        if (onRemove)
            co_return co_await onRemove(id);
        co_return domain::unit;
    }
    QCoro::Task<domain::UnitResult> removeGardenPlants(QList<qint64>) override { co_return domain::unit; }
    QCoro::Task<std::optional<domain::GardenPlant>> readGardenPlantLocal(qint64) override { co_return localPlant; }
};

// Fails the highscore update while answer is false, which is the default. That makes it the source
// of retry failures in the tests below.
class FlakyHighscores final : public domain::RelateHighscoreRepository
{
public:
    bool answer = false;
    int calls = 0;
    QCoro::Task<QList<domain::UserScore>> getRelateHighscoreAllTime() override { co_return {}; }
    QCoro::Task<QList<domain::UserScore>> getRelateHighscoreThisWeek() override { co_return {}; }
    QCoro::Task<bool> updateRelateHighscore(qint64, std::optional<QString>) override
    {
        ++calls;
        co_return answer;
    }
};

// Builds a fresh database, outbox and replayer for each test. Replaying as alice, online, is the
// starting state; tests change the members before or during a run.
class OutboxReplayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        // The user is asked for through the lambda, so an entry belongs to whoever m_user names
        // when it is queued. Changing m_user between two queue() calls gives entries of two users.
        m_outbox = std::make_shared<OutboxRepository>(*m_database, [this] { return m_user; });
        OutboxTargets targets;
        targets.gardens = [this] { return m_gardens; };
        targets.highscores = [this] { return m_highscores; };
        services::ReplayConnectivity connectivity;
        connectivity.isOnline = [this] { return m_online; };
        // Counts its calls, so a test can check that an offline run probes once. It fails by
        // default, so m_online = false alone is enough to make a run offline.
        connectivity.probe = [this]() -> QCoro::Task<bool> {
            ++m_probes;
            co_return m_probeAnswer;
        };
        // Keeps the listener so that a test can report a change later, and reports the present
        // state at once, as part of the subscription.
        connectivity.listen = [this](QObject *context, std::function<void(bool)> listener) {
            m_listener = listener;
            listener(m_online);
            // An empty slot on the context's own signal yields a real connection to hand back; it
            // delivers nothing to the replayer.
            return QObject::connect(context, &QObject::destroyed, [] {});
        };
        m_replayer = std::make_unique<OutboxReplayer>(m_outbox, connectivity, targets, [this] { return m_user; });
        // The listener hears the current status on subscribing, which is why the expected status
        // lists start with idle before a run has begun.
        m_replayer->listenStatus(m_replayer.get(), [this](SyncStatus status) { m_statuses << status; });
        // The log sink is global. The one it replaces is kept for TearDown(), and of each log line
        // only the message is stored.
        m_previousSink = domain::setLogSink(
            [this](const QString &, const QString &message, const QString &, const QString &) { m_errors << message; });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it is put back before the members go. The replayer is
        // then destroyed before the outbox it uses, and the outbox before the database it was
        // built on.
        domain::setLogSink(m_previousSink);
        m_replayer.reset();
        m_outbox.reset();
        m_database.reset();
    }

    // Returns the id of the outbox entry, not the plant id passed in.
    qint64 queue(qint64 plantId) { return awaitTask(m_outbox->enqueue(std::make_shared<PendingRemoveGardenPlantOperation>(plantId))); }
    qint64 queueHighscore(const QString &game)
    {
        return awaitTask(m_outbox->enqueue(
            std::make_shared<PendingUpdateHighscoreOperation>(10, game, QDateTime::currentDateTime())));
    }
    // Takes the user as an argument instead of reading m_user, so entries can still be inspected
    // after a sign-out.
    QList<OutboxItem> queued(const QString &user = u"alice"_qs) { return awaitTask(m_outbox->getAll(user)); }
    // Raises the entry's attempt count by n without running a replay, which puts it just below or
    // at the edge of the limit.
    void storeAttempts(qint64 id, int n)
    {
        for (int i = 0; i < n; ++i)
            awaitTask(m_outbox->markAttemptFailed(id, u"earlier"_qs));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::shared_ptr<OutboxRepository> m_outbox;
    std::shared_ptr<ScriptedGardens> m_gardens = std::make_shared<ScriptedGardens>();
    std::shared_ptr<FlakyHighscores> m_highscores = std::make_shared<FlakyHighscores>();
    std::unique_ptr<OutboxReplayer> m_replayer;
    std::function<void(bool)> m_listener;
    std::optional<QString> m_user = u"alice"_qs;
    bool m_online = true;
    bool m_probeAnswer = false;
    int m_probes = 0;
    QList<SyncStatus> m_statuses;
    QStringList m_errors;
    domain::LogSink m_previousSink;
};

TEST_F(OutboxReplayerTest, AnEmptyOutboxEndsIdleAndClearsAnEarlierError)
{
    // The highscore repository answers false, so the first run fails and leaves the status at
    // error. Clearing the outbox afterwards makes the second run an empty one.
    queueHighscore(u"relate"_qs);
    EXPECT_FALSE(awaitTask(m_replayer->processQueue()).complete());
    EXPECT_EQ(m_replayer->status(), SyncStatus::error);
    awaitTask(m_outbox->clear());

    EXPECT_TRUE(awaitTask(m_replayer->processQueue()).complete());
    // The empty run goes from error straight to idle, without a second syncing in between.
    EXPECT_EQ(m_statuses, (QList<SyncStatus>{SyncStatus::idle, SyncStatus::syncing, SyncStatus::error, SyncStatus::idle}));
}

TEST_F(OutboxReplayerTest, OfflineWithAFailedProbeExecutesNothingAndIsNotReportedAsDone)
{
    const qint64 id = queue(5);
    m_online = false;
    const ReplayReport report = awaitTask(m_replayer->processQueue());
    EXPECT_TRUE(report.offline);
    EXPECT_FALSE(report.complete());
    // The connection state already said offline; the run still asks the probe once before it gives
    // up.
    EXPECT_EQ(m_probes, 1);
    EXPECT_TRUE(m_gardens->removed.isEmpty());
    ASSERT_EQ(queued().size(), 1);
    EXPECT_EQ(queued().front().id, id);
    // Being offline costs no attempt, otherwise five offline runs would use up the retries of an
    // operation that was never sent.
    EXPECT_EQ(queued().front().attemptCount, 0);
    // Syncing is reported before the run finds itself offline, and it ends in idle, not in error.
    EXPECT_EQ(m_statuses, (QList<SyncStatus>{SyncStatus::idle, SyncStatus::syncing, SyncStatus::idle}));
}

TEST_F(OutboxReplayerTest, ALostConnectionStopsTheWalkAndLeavesTheRestUntouched)
{
    for (qint64 id = 1; id <= 5; ++id)
        queue(id);
    // The connection drops while plant 2 is being replayed. That replay has succeeded and counts
    // as done; the walk stops before plant 3, so 2 done and 3 skipped add up to the 5 queued.
    m_gardens->onRemove = [this](qint64 id) -> QCoro::Task<domain::UnitResult> {
        if (id == 2)
            m_online = false;
        co_return domain::unit;
    };
    const ReplayReport report = awaitTask(m_replayer->processQueue());
    EXPECT_EQ(m_gardens->removed, (QList<qint64>{1, 2}));
    EXPECT_EQ(report.done, 2);
    EXPECT_EQ(report.skipped, 3);
    EXPECT_FALSE(report.complete());
    const auto rest = queued();
    ASSERT_EQ(rest.size(), 3);
    for (const OutboxItem &item : rest)
        EXPECT_EQ(item.attemptCount, 0);
    EXPECT_EQ(m_replayer->status(), SyncStatus::idle);
}

TEST_F(OutboxReplayerTest, ARetryFailureIsCountedAndTheFifthGivesUpWithTheLogLine)
{
    struct Case
    {
        int stored;
        bool keptAfter;
    };
    // One run adds one attempt: 0 stored becomes 1 and 3 becomes 4, both kept, while 4 becomes 5
    // and the entry is removed. In each case the run reports one failure.
    for (const Case c : {Case{0, true}, Case{3, true}, Case{4, false}}) {
        awaitTask(m_outbox->clear());
        m_errors.clear();
        const qint64 id = queueHighscore(u"relate"_qs);
        storeAttempts(id, c.stored);
        EXPECT_EQ(awaitTask(m_replayer->processQueue()).failed, 1);
        EXPECT_EQ(m_replayer->status(), SyncStatus::error);
        const auto rest = queued();
        EXPECT_EQ(rest.size(), c.keptAfter ? 1 : 0) << c.stored;
        if (c.keptAfter) {
            EXPECT_EQ(rest.front().attemptCount, c.stored + 1);
            // A failure that will be tried again logs nothing; the log line belongs to giving up.
            EXPECT_TRUE(m_errors.isEmpty());
        } else {
            EXPECT_EQ(m_errors, QStringList{QStringLiteral("OutboxReplayer: ❌ giving up on updateHighscore (id=%1) after "
                                                           "5 attempts: OutboxRetryException: updateHighscore returned false")
                                                .arg(id)});
        }
    }
}

TEST_F(OutboxReplayerTest, DroppedOperationsAreRemovedWithoutAnError)
{
    queue(7);
    // A plant that is already gone needs no remove, so not-found drops the entry instead of
    // counting an attempt.
    m_gardens->onRemove = [](qint64) -> QCoro::Task<domain::UnitResult> {
        co_return domain::fail<domain::NotFoundFailure>(u"gone"_qs);
    };
    // With localPlant empty there is nothing to send for plant 8. The edit is dropped without
    // editGardenPlant being called, hence the empty edited list below.
    awaitTask(m_outbox->enqueue(std::make_shared<PendingEditGardenPlantOperation>(8)));
    const ReplayReport report = awaitTask(m_replayer->processQueue());
    EXPECT_EQ(report.dropped, 2);
    // Dropped entries do not keep a run from being complete.
    EXPECT_TRUE(report.complete());
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_TRUE(m_gardens->edited.isEmpty());
    EXPECT_EQ(m_replayer->status(), SyncStatus::idle);
}

TEST_F(OutboxReplayerTest, AnUnexpectedErrorKeepsTheOperationQueuedBeyondFiveAttempts)
{
    const qint64 id = queue(9);
    m_gardens->onRemove = [](qint64) -> QCoro::Task<domain::UnitResult> {
        throw std::runtime_error("socket closed");
        // Never reached, but without a co_return the lambda would be a plain function that throws
        // on the call. As a coroutine it carries the exception in its task to the co_await.
        co_return domain::unit;
    };
    // Six runs go one past the limit of five that ends a retry failure. An unexpected error has no
    // such limit: the entry stays, with 6 attempts and one log message per run.
    for (int run = 0; run < 6; ++run)
        awaitTask(m_replayer->processQueue());
    ASSERT_EQ(queued().size(), 1);
    EXPECT_EQ(queued().front().id, id);
    EXPECT_EQ(queued().front().attemptCount, 6);
    EXPECT_EQ(m_errors.size(), 6);
}

TEST_F(OutboxReplayerTest, AReplayThatOnlyQueuedItselfAgainIsAFailureAndStaysQueued)
{
    const qint64 id = queue(11);
    // The repository's offline path: queue the remove again and report success.
    m_gardens->onRemove = [this](qint64 plant) -> QCoro::Task<domain::UnitResult> {
        co_await m_outbox->enqueue(std::make_shared<PendingRemoveGardenPlantOperation>(plant));
        co_return domain::unit;
    };
    const ReplayReport report = awaitTask(m_replayer->processQueue());
    // The script reported success, yet the operation is only waiting in the outbox again. Counting
    // it as done would lose the remove.
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.done, 0);
    ASSERT_EQ(queued().size(), 1);
    // One row is left and it has the first id, so queuing the same remove again leaves no second
    // entry behind. The attempt is counted on that row.
    EXPECT_EQ(queued().front().id, id);
    EXPECT_EQ(queued().front().attemptCount, 1);
    EXPECT_EQ(m_replayer->status(), SyncStatus::error);
}

TEST_F(OutboxReplayerTest, RunsRequestedDuringARunJoinItAndEveryOperationRunsOnce)
{
    queue(1);
    queue(2);
    // The pause holds the first run open while the second request comes in.
    m_gardens->onRemove = [](qint64) -> QCoro::Task<domain::UnitResult> {
        co_await pause(50);
        co_return domain::unit;
    };
    std::optional<ReplayReport> second;
    auto both = [&]() -> QCoro::Task<> {
        auto first = m_replayer->processQueue();
        // Kept in a named variable because its coroutine reads the captures from the lambda object
        // after suspending; a temporary lambda would be gone by then.
        auto joined = [&]() -> QCoro::Task<> { second = co_await m_replayer->processQueue(); };
        // Started before the first run is awaited. Awaiting first beforehand would end that run,
        // and the second call would begin a run of its own.
        auto joinedTask = joined();
        co_await first;
        co_await joinedTask;
    };
    awaitTask(both());
    EXPECT_EQ(m_gardens->removed, (QList<qint64>{1, 2}));
    ASSERT_TRUE(second);
    // The joined caller gets the report of the shared run: 2 done, although it started no replay
    // itself.
    EXPECT_EQ(second->done, 2);
}

TEST_F(OutboxReplayerTest, OnlyTheSignedInUsersEntriesReplayAndASignOutStopsTheRun)
{
    queue(1);
    m_user = u"bob"_qs;
    queue(2);
    queue(3);
    // Signs bob out while plant 2 is being replayed. That entry still completes and leaves the
    // queue, plant 3 is skipped, and alice's entry is not touched.
    m_gardens->onRemove = [this](qint64) -> QCoro::Task<domain::UnitResult> {
        m_user.reset();
        co_return domain::unit;
    };
    const ReplayReport report = awaitTask(m_replayer->processQueue());
    EXPECT_EQ(m_gardens->removed, QList<qint64>{2});
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(queued(u"alice"_qs).size(), 1);
    EXPECT_EQ(queued(u"bob"_qs).size(), 1);

    m_gardens->removed.clear();
    // Without a user the run says so and calls no repository, even though entries of both users
    // are waiting.
    EXPECT_TRUE(awaitTask(m_replayer->processQueue()).noUser);
    EXPECT_TRUE(m_gardens->removed.isEmpty());
}

TEST_F(OutboxReplayerTest, StartReplaysWhenTheConnectionIsReportedOnline)
{
    queue(4);
    // Offline at first, because start() subscribes and the listener is called at once with the
    // present state.
    m_online = false;
    m_replayer->start();
    // Starting twice must not replay twice: plant 4 is still removed once below.
    m_replayer->start();
    ASSERT_TRUE(m_listener);
    QSignalSpy finished(m_replayer.get(), &OutboxReplayer::runFinished);
    // Set before the listener is called, because the run asks isOnline itself and does not go by
    // the reported value alone.
    m_online = true;
    m_listener(true);
    // The run goes on after the replay (it takes the entry off the queue): it has
    // ended before the fixture tears down what it still uses.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
    EXPECT_EQ(m_gardens->removed, QList<qint64>{4});
    EXPECT_TRUE(queued().isEmpty());
}

} // namespace

namespace {

TEST_F(OutboxReplayerTest, AReplayerDestroyedWhileARunWaitsEndsTheRunAndLeavesTheRestQueued)
{
    queue(4);
    queue(6);
    bool waiting = false;
    m_gardens->onRemove = [&waiting](qint64) -> QCoro::Task<domain::UnitResult> {
        waiting = true;
        co_await pause(20);
        co_return domain::unit;
    };
    QCoro::Task<ReplayReport> run = m_replayer->processQueue();
    QElapsedTimer timer;
    timer.start();
    // Turns the event loop until the first replay is inside its script, for at most five seconds,
    // so that the replayer is destroyed in the middle of a run.
    while (!waiting && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(waiting);
    // The run's coroutine is still suspended here and outlives the replayer; the task held in run
    // is awaited afterwards and must still finish with a report.
    m_replayer.reset();

    const ReplayReport report = awaitTask(std::move(run));
    EXPECT_FALSE(report.complete());
    EXPECT_EQ(report.skipped, 2);
    EXPECT_EQ(m_gardens->removed, QList<qint64>{4});
    // Plant 4's remove was executed, but the run ended before its entry was taken off the queue.
    // Both entries therefore count as skipped and remain queued.
    EXPECT_EQ(queued().size(), 2);
}

TEST_F(OutboxReplayerTest, EntriesRewrittenOrRemovedByAnEarlierReplayOfTheRunReplayAsTheyAreNow)
{
    queue(5);
    queue(-2);
    const qint64 third = queue(7);
    // The first replay swaps a temporary id, as an add that reached the cloud does, and
    // removes another entry.
    m_gardens->onRemove = [this, third](qint64 id) -> QCoro::Task<domain::UnitResult> {
        if (id == 5) {
            const db::PendingOpsTable table = m_database->pendingOps();
            // Rewrites the queued operation for plant -2 to plant 20 in the table, while the run
            // that is to replay it is already under way.
            auto job = [table](db::DbSession &session) { OutboxRepository::moveGardenPlantId(session, table, -2, 20); };
            auto task = m_database->transaction(std::move(job));
            co_await std::move(task);
            co_await m_outbox->remove(third);
        }
        co_return domain::unit;
    };
    const ReplayReport report = awaitTask(m_replayer->processQueue());
    // The second entry replays with its new id 20, and plant 7 is not replayed at all. A walk over
    // the entries as first read would have sent -2 and 7.
    EXPECT_EQ(m_gardens->removed, (QList<qint64>{5, 20}));
    // The run began with three entries; the one removed on the way is not counted as done.
    EXPECT_EQ(report.done, 2);
    EXPECT_TRUE(queued().isEmpty());
}

} // namespace
