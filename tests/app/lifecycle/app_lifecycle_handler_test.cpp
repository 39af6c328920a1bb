// The lifecycle handler: what runs on resume, inactivity and the background,
// and how the usage minutes reach the user's record.
#include "app/lifecycle/app_lifecycle_handler.h"

#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QTest>

using hortana::app::AppLifecycleHandler;
using State = AppLifecycleHandler::State;

namespace {

class RecordingTimer final : public hortana::app::UsageTimer
{
public:
    QStringList *log;
    // Kept public so that a test can report minutes by hand instead of waiting for real time to
    // pass.
    MinutesCallback callback;

    explicit RecordingTimer(QStringList *l) : log(l) {}
    void setMinutesCallback(MinutesCallback c) override { callback = std::move(c); }
    void start() override { *log << u"start"_qs; }
    void pause() override { *log << u"pause"_qs; }
    QCoro::Task<> flush() override
    {
        *log << u"flush"_qs;
        co_return;
    }
};

QCoro::Task<> note(QStringList *log, QString what)
{
    *log << what;
    co_return;
}

QCoro::Task<> refused(QStringList *log)
{
    *log << u"rpc"_qs;
    throw std::runtime_error("permission denied");
    // Never reached, but a co_return in the body is what makes this a coroutine: the exception
    // then travels in the returned task and surfaces where it is awaited, not at the call.
    co_return;
}

} // namespace

TEST(AppLifecycleHandlerTest, EachStateRunsItsSteps)
{
    QStringList log;
    auto timer = std::make_shared<RecordingTimer>(&log);
    AppLifecycleHandler::Hooks hooks;
    hooks.refreshSession = [&] { return note(&log, u"session"_qs); };
    hooks.reconnectMessages = [&] { log << u"messages"_qs; };
    hooks.flushAnalytics = [&] { return note(&log, u"analytics"_qs); };
    AppLifecycleHandler handler(timer, hooks);

    struct Case
    {
        State state;
        QStringList steps;
    };
    const Case cases[] = {
        {State::resumed, {u"start"_qs, u"messages"_qs, u"session"_qs}},
        {State::inactive, {u"pause"_qs}},
        {State::hidden, {u"pause"_qs, u"flush"_qs, u"analytics"_qs}},
        {State::paused, {u"pause"_qs, u"flush"_qs, u"analytics"_qs}},
        {State::detached, {u"pause"_qs, u"flush"_qs, u"analytics"_qs}},
        {State::unknown, {}},
    };
    // The whole list is compared, so a missing step, an extra step and a changed order all fail.
    // Leaving the foreground has to pause before it flushes, and inactive pauses without flushing.
    for (const Case &c : cases) {
        log.clear();
        hortana::test::awaitTask(handler.onStateChanged(c.state));
        EXPECT_EQ(log, c.steps) << int(c.state);
    }
    // Starting up only starts the timer, and not when the app begins paused; the session and
    // messages steps of a resume must not appear here.
    for (State initial : {State::unknown, State::resumed, State::paused}) {
        log.clear();
        handler.startUp(initial);
        EXPECT_EQ(log, initial == State::paused ? QStringList{} : QStringList{u"start"_qs}) << int(initial);
    }
}

TEST(AppLifecycleHandlerTest, UsageMinutesGoToTheSignedInUserAndAFailureStillRefreshes)
{
    QStringList log;
    auto timer = std::make_shared<RecordingTimer>(&log);
    // The hooks capture this and the flag below by reference, so changing them later steers a
    // handler that is already built.
    QString userId;
    bool refuse = false;
    AppLifecycleHandler::Hooks hooks;
    hooks.userId = [&] { return userId; };
    hooks.addUsageMinutes = [&](QString id, int minutes) {
        return refuse ? refused(&log) : note(&log, u"rpc %1 %2"_qs.arg(id).arg(minutes));
    };
    hooks.refreshUser = [&] { log << u"refresh"_qs; };
    AppLifecycleHandler handler(timer, hooks);
    // The constructor must have registered its callback with the timer; calling an empty
    // std::function below would throw instead of failing cleanly.
    ASSERT_TRUE(timer->callback);

    // The handler looks for the user before its first suspension, so a call it wrongly
    // made would already be in the log.
    timer->callback(3);
    EXPECT_TRUE(log.isEmpty()) << "nobody signed in";
    userId = u"u-1"_qs;
    timer->callback(3);
    // The test has no task to await here, so it runs the event loop until both entries are there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() == 2; }, 1000));
    EXPECT_EQ(log, (QStringList{u"rpc u-1 3"_qs, u"refresh"_qs}));
    log.clear();
    refuse = true;
    timer->callback(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() == 2; }, 1000));
    // The refused call logs a bare "rpc" before it throws, so the refresh after it shows that the
    // exception did not end the sequence.
    EXPECT_EQ(log, (QStringList{u"rpc"_qs, u"refresh"_qs}));
}
