// The usage timer under a fake clock: only active seconds count, whole minutes
// are reported every 240 seconds and when the app goes to the background, the
// rest waits, and overlapping flushes never report the same seconds twice.
#include "services/rewards/usage_timer_service.h"

#include "infrastructure/preferences/key_value_store.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>

namespace hortana::test {
namespace {

using services::AppLifecycleState;
using services::UsageTimerService;

// Periodic timers on a clock that only moves when the test says so.
class FakeScheduler final : public services::PeriodicScheduler
{
public:
    int startPeriodic(int intervalMs, std::function<void()> callback) override
    {
        const int id = m_nextId++;
        m_timers[id] = {intervalMs, m_nowMs + intervalMs, std::move(callback)};
        return id;
    }
    void cancel(int id) override { m_timers.erase(id); }
    [[nodiscard]] QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(m_epochMs + m_nowMs, Qt::UTC); }

    // Fires every timer that falls due, in time order (earlier started first on a tie).
    void advanceSeconds(qint64 seconds)
    {
        const qint64 target = m_nowMs + seconds * 1000;
        while (true) {
            int next = 0;
            qint64 due = target + 1;
            for (const auto &[id, timer] : m_timers)
                if (timer.due < due) {
                    due = timer.due;
                    next = id;
                }
            if (next == 0)
                break;
            m_nowMs = due;
            Timer &timer = m_timers[next];
            timer.due += timer.interval;
            const std::function<void()> callback = timer.callback;
            callback();
        }
        m_nowMs = target;
    }
    [[nodiscard]] size_t timerCount() const { return m_timers.size(); }

private:
    struct Timer
    {
        int interval = 0;
        qint64 due = 0;
        std::function<void()> callback;
    };
    const qint64 m_epochMs = 1'760'000'000'000;
    qint64 m_nowMs = 0;
    int m_nextId = 1;
    std::map<int, Timer> m_timers;
};

class UsageTimerServiceTest : public ::testing::Test
{
protected:
    UsageTimerServiceTest()
        : store(dir.filePath(u"prefs.json"_qs))
        , timer(store, clock)
    {
        timer.setMinutesCallback([this](qint64 minutes) { reported.append(minutes); });
    }

    // `seconds` of use with a touch every 30 seconds.
    void useFor(qint64 seconds)
    {
        for (qint64 done = 0; done < seconds; done += 30) {
            timer.notifyInteraction();
            clock.advanceSeconds(std::min<qint64>(30, seconds - done));
        }
    }
    [[nodiscard]] qint64 storedTotal() const
    {
        return infrastructure::KeyValueStore(dir.filePath(u"prefs.json"_qs)).getInt(u"usage_time"_qs).value_or(-1);
    }

    QTemporaryDir dir;
    infrastructure::KeyValueStore store;
    FakeScheduler clock;
    UsageTimerService timer;
    QList<qint64> reported;
};

TEST_F(UsageTimerServiceTest, AFlushReportsWholeMinutesAndKeepsTheRest)
{
    store.setInt(u"usage_time"_qs, 40);
    timer.start();
    useFor(150);
    ASSERT_EQ(timer.unreportedSeconds(), 150);
    awaitTask(timer.flush());
    EXPECT_EQ(reported, QList<qint64>{2});
    EXPECT_EQ(timer.unreportedSeconds(), 30);
    EXPECT_EQ(storedTotal(), 42);

    // 59 seconds are not a minute: nothing is reported and they wait.
    timer.pause();
    UsageTimerService fresh(store, clock);
    fresh.setMinutesCallback([this](qint64 minutes) { reported.append(minutes); });
    fresh.start();
    clock.advanceSeconds(59);
    awaitTask(fresh.flush());
    EXPECT_EQ(reported, QList<qint64>{2});
    EXPECT_EQ(fresh.unreportedSeconds(), 59);
    EXPECT_EQ(storedTotal(), 42);
}

TEST_F(UsageTimerServiceTest, CountingStopsAfterNinetySecondsWithoutInput)
{
    timer.start();
    // Right after start the user counts as active for 90 seconds without input.
    clock.advanceSeconds(200);
    EXPECT_EQ(timer.unreportedSeconds(), 89);
    clock.advanceSeconds(30);
    EXPECT_EQ(timer.unreportedSeconds(), 89);
    timer.notifyInteraction();
    clock.advanceSeconds(5);
    EXPECT_EQ(timer.unreportedSeconds(), 94);
}

TEST_F(UsageTimerServiceTest, PauseAndStartChangeOnlyWhatTheyShould)
{
    timer.start();
    useFor(30);
    timer.pause();
    timer.pause();
    clock.advanceSeconds(30);
    EXPECT_EQ(timer.unreportedSeconds(), 30);
    EXPECT_FALSE(timer.isCounting());
    timer.start();
    const QDateTime touched = timer.lastInteraction();
    timer.start();   // while counting: only the interaction time
    EXPECT_EQ(timer.lastInteraction(), touched);
    clock.advanceSeconds(5);
    timer.start();
    EXPECT_EQ(timer.lastInteraction(), clock.now());
    EXPECT_EQ(timer.unreportedSeconds(), 35);
    // One tick timer and the two loops, however often start ran.
    EXPECT_EQ(clock.timerCount(), 3u);
}

TEST_F(UsageTimerServiceTest, TheLoopFlushesEveryFourMinutesAlsoWhilePaused)
{
    timer.start();
    useFor(240);
    EXPECT_EQ(reported, QList<qint64>{4});
    useFor(90);
    timer.pause();
    clock.advanceSeconds(150);   // the second flush at 480 s, while paused
    EXPECT_EQ(reported, (QList<qint64>{4, 1}));
    EXPECT_EQ(timer.unreportedSeconds(), 30);
    EXPECT_EQ(storedTotal(), 5);
}

TEST_F(UsageTimerServiceTest, GoingToTheBackgroundPausesAndFlushes)
{
    struct Case
    {
        std::optional<AppLifecycleState> state;
        bool counting;
        QList<qint64> reported;
    };
    const QList<Case> cases{
        {AppLifecycleState::inactive, false, {}},
        {AppLifecycleState::hidden, false, {1}},
        {AppLifecycleState::paused, false, {1}},
        {AppLifecycleState::detached, false, {1}},
        {AppLifecycleState::resumed, true, {}},
        {std::nullopt, true, {}},
    };
    for (const Case &c : cases) {
        QTemporaryDir caseDir;
        infrastructure::KeyValueStore caseStore(caseDir.filePath(u"p.json"_qs));
        FakeScheduler caseClock;
        UsageTimerService caseTimer(caseStore, caseClock);
        QList<qint64> got;
        caseTimer.setMinutesCallback([&got](qint64 minutes) { got.append(minutes); });
        caseTimer.start();
        caseClock.advanceSeconds(75);
        caseTimer.applyLifecycleState(c.state);
        EXPECT_EQ(caseTimer.isCounting(), c.counting);
        EXPECT_EQ(got, c.reported);
    }
}

TEST_F(UsageTimerServiceTest, OverlappingFlushesReportEachMinuteOnce)
{
    timer.start();
    useFor(150);
    // The lifecycle's flush and the timer's start before either is awaited.
    QCoro::Task<> first = timer.flush();
    QCoro::Task<> second = timer.flush();
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    EXPECT_EQ(reported, QList<qint64>{2});
    EXPECT_EQ(storedTotal(), 2);
    EXPECT_EQ(timer.unreportedSeconds(), 30);
}

} // namespace
} // namespace hortana::test
