// The garden session on a fake clock: which resets and watches each sequence
// of user states causes, and when.
#include "app/navigation/garden_session_coordinator.h"

#include "support/fake_scheduler.h"

#include <QCoroSignal>
#include <gtest/gtest.h>

#include <stdexcept>

using hortana::app::GardenSessionCoordinator;
using hortana::test::FakeScheduler;

namespace {

// Resolves a pending initial sync from the test.
class SyncGate final : public QObject
{
    Q_OBJECT
public:
    // Both flags are read only after the gate opens, so they decide how a sync that is already
    // waiting will end.
    bool fail = false;
    bool givenUp = false;
signals:
    void opened();
};

// Suspends until the test emits opened, then ends in one of three ways: it throws, gives false for
// a sync that was given up, or gives true.
QCoro::Task<bool> waitForGate(SyncGate *gate)
{
    co_await qCoro(gate, &SyncGate::opened);
    if (gate->fail)
        throw std::runtime_error("pull failed");
    co_return !gate->givenUp;
}

class GardenSessionCoordinatorTest : public ::testing::Test
{
protected:
    enum class Sync { instant, hangs, fails, givenUp };

    // Wires the coordinator to the fixture's fields and starts it. Tests that need a user or a
    // missing bloc from the outset set those fields before the clock first moves.
    void build(Sync sync)
    {
        GardenSessionCoordinator::Dependencies deps;
        // Read afresh on each call, so a test can change the user without any notification and
        // leave it to the coordinator to notice.
        deps.currentUserId = [this] { return userId; };
        deps.listenUser = [this](QObject *, std::function<void(const QString &)> listener) {
            userChanged = std::move(listener);
        };
        deps.gardens = [this]() -> std::optional<GardenSessionCoordinator::Gardens> {
            if (!blocAvailable)
                return std::nullopt;
            // Each entry carries the fake clock's time, so comparing the list checks what
            // happened, in which order and at which millisecond.
            return GardenSessionCoordinator::Gardens{[this] { events << u"reset@%1"_qs.arg(clock->now()); },
                                                     [this] { events << u"watch@%1"_qs.arg(clock->now()); }};
        };
        deps.initialSync = [this, sync]() -> QCoro::Task<bool> {
            ++syncCalls;
            // The lambda is gone once this statement ends. That does no harm because it captures
            // nothing the coroutine could still need.
            if (sync == Sync::instant)
                return []() -> QCoro::Task<bool> { co_return true; }();
            gate.fail = sync == Sync::fails;
            gate.givenUp = sync == Sync::givenUp;
            return waitForGate(&gate);
        };
        deps.scheduler = clock;
        coordinator = std::make_unique<GardenSessionCoordinator>(std::move(deps));
        coordinator->start();
    }
    // The id is stored before the listener is told, so a coordinator that asks for the current
    // user while handling the change sees the same one.
    void signIn(const QString &id)
    {
        userId = id;
        userChanged(id);
    }

    std::shared_ptr<FakeScheduler> clock = std::make_shared<FakeScheduler>();
    QString userId;
    bool blocAvailable = true;
    int syncCalls = 0;
    SyncGate gate;
    QStringList events;
    std::function<void(const QString &)> userChanged;
    // Declared last and therefore destroyed first, while the gate, the events and the clock that
    // its callbacks use still exist.
    std::unique_ptr<GardenSessionCoordinator> coordinator;
};

} // namespace

TEST_F(GardenSessionCoordinatorTest, WithoutASessionResetsOnceAndTheWatchdogEndsAfterTenSeconds)
{
    build(Sync::instant);
    // Starting evaluates nothing yet; the first evaluation waits for the scheduler. No value means
    // never evaluated, while the empty string below means evaluated with nobody signed in.
    EXPECT_FALSE(coordinator->lastUserId().has_value());
    clock->advance(0);
    EXPECT_EQ(events, QStringList{u"reset@0"_qs});
    EXPECT_EQ(coordinator->lastUserId(), QString());
    // 9999 + 1 ms hits the limit of ten seconds exactly, with the check on both sides of it.
    clock->advance(9999);
    EXPECT_TRUE(coordinator->watchdogRunning());
    clock->advance(1);
    EXPECT_FALSE(coordinator->watchdogRunning());
    EXPECT_EQ(events, QStringList{u"reset@0"_qs});
    // Nothing may stay scheduled, or a signed-out app would go on waking up for no reason.
    EXPECT_EQ(clock->pending(), 0);
}

TEST_F(GardenSessionCoordinatorTest, ARestoredSessionSeenByTheWatchdogStartsTheFlowOnceAndStopsIt)
{
    build(Sync::instant);
    clock->advance(2500);
    // The session arrives without a state change, as a restored one can.
    userId = u"u1"_qs;
    // 2500 + 500 puts the discovery at 3000 ms. Nobody notified the coordinator, so only the
    // watchdog can have found the user.
    clock->advance(500);
    EXPECT_EQ(events, (QStringList{u"reset@0"_qs, u"reset@3000"_qs, u"watch@3000"_qs}));
    EXPECT_FALSE(coordinator->watchdogRunning());
    // The same user again (a balance refresh) starts nothing.
    userChanged(u"u1"_qs);
    clock->advance(10000);
    EXPECT_EQ(events.size(), 3);
    // The event count alone would miss a repeated sync, so the number of calls is checked too.
    EXPECT_EQ(syncCalls, 1);
}

TEST_F(GardenSessionCoordinatorTest, AHangingInitialSyncStartsTheWatchSixSecondsAfterTheFlow)
{
    build(Sync::hangs);
    clock->advance(0);
    clock->advance(1500);
    signIn(u"u1"_qs);
    // The six seconds run from the sign-in at 1500 ms, not from the start: at 7499 there is still
    // no watch, at 7500 there is.
    clock->advance(5999);
    EXPECT_EQ(events, (QStringList{u"reset@0"_qs, u"reset@1500"_qs}));
    clock->advance(1);
    EXPECT_EQ(events, (QStringList{u"reset@0"_qs, u"reset@1500"_qs, u"watch@7500"_qs}));
    // A sync that ends late does not start the watch a second time.
    emit gate.opened();
    QCoreApplication::processEvents();
    EXPECT_EQ(events.size(), 3);
}

TEST_F(GardenSessionCoordinatorTest, AFailingInitialSyncStartsTheWatchAtOnce)
{
    build(Sync::fails);
    clock->advance(200);
    signIn(u"u1"_qs);
    clock->advance(100);
    // The gate opens at 300 ms with the fail flag set, so the sync throws. The watch follows at
    // that same moment instead of waiting for 6200 ms.
    emit gate.opened();
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (QStringList{u"reset@0"_qs, u"reset@200"_qs, u"watch@300"_qs}));
    // Passes the six-second mark as well, so a timeout left over from the flow would show up as a
    // second watch.
    clock->advance(10000);
    EXPECT_EQ(events.size(), 3);
}

TEST_F(GardenSessionCoordinatorTest, AGivenUpInitialSyncLeavesTheWatchToTheWatchdog)
{
    build(Sync::givenUp);
    clock->advance(200);
    signIn(u"u1"_qs);
    clock->advance(100);
    emit gate.opened();
    QCoreApplication::processEvents();
    // A sync that returns false is treated differently from one that throws: no watch starts at
    // 300 ms.
    EXPECT_EQ(events, (QStringList{u"reset@0"_qs, u"reset@200"_qs}));
    // 300 + 5900 = 6200 ms, six seconds after the flow began at 200 ms.
    clock->advance(5900);
    EXPECT_EQ(events, (QStringList{u"reset@0"_qs, u"reset@200"_qs, u"watch@6200"_qs}));
}

TEST_F(GardenSessionCoordinatorTest, SignOutResetsOnceAndTheSameUserStartsAgainAfterwards)
{
    build(Sync::instant);
    signIn(u"u1"_qs);
    clock->advance(0);
    userId.clear();
    userChanged(QString());
    // The second sign-out notice must do nothing, hence one lone reset in the expected list
    // between the two flows of u1.
    userChanged(QString());
    signIn(u"u1"_qs);
    // A direct switch to another user also passes through a reset.
    signIn(u"u2"_qs);
    // The clock does not move after the first flow, so every later entry comes from within the
    // calls themselves. The switch from u1 to u2 adds one reset and one watch, not an extra reset
    // for a sign-out in between.
    EXPECT_EQ(events, (QStringList{u"reset@0"_qs, u"watch@0"_qs, u"reset@0"_qs, u"reset@0"_qs, u"watch@0"_qs,
                                   u"reset@0"_qs, u"watch@0"_qs}));
}

TEST_F(GardenSessionCoordinatorTest, AMissingGardenBlocIsRetriedAtTheNextEvaluation)
{
    blocAvailable = false;
    build(Sync::instant);
    userId = u"u1"_qs;
    clock->advance(0);
    // The user must not be recorded while the gardens are missing; otherwise the next notice with
    // the same id would pass for a repeat and the flow would never start.
    EXPECT_FALSE(coordinator->lastUserId().has_value());
    blocAvailable = true;
    userChanged(u"u1"_qs);
    EXPECT_EQ(events, (QStringList{u"reset@0"_qs, u"watch@0"_qs}));
}

TEST_F(GardenSessionCoordinatorTest, ADisposedCoordinatorStartsNoWatchAfterItsWait)
{
    build(Sync::hangs);
    signIn(u"u1"_qs);
    // Disposed while the flow is waiting for its sync. Both ways out of that wait are then tried,
    // the timeout and the late end of the sync, and neither may touch the gardens.
    coordinator->dispose();
    clock->advance(10000);
    emit gate.opened();
    QCoreApplication::processEvents();
    EXPECT_EQ(events, QStringList{u"reset@0"_qs});
}

#include "garden_session_coordinator_test.moc"
