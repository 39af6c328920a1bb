// The message listener over channels the test controls: messages refresh
// the badges, and drops are met with the reconnect waits clamp(5·2^n, 5, 60) s,
// never sooner than 9 s after the previous attempt and one at a time.
#include "app/messages/badge_aggregator.h"
#include "app/messages/message_listener.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using hortana::app::AppIconBadge;
using hortana::app::BadgeAggregator;
using hortana::app::MessageListener;
using hortana::infrastructure::CloudBroadcastChannel;

namespace {

// Stands for one join of the channel; the test answers it.
class ScriptedChannel final : public CloudBroadcastChannel
{
public:
    // These three emit the channel's signals directly, so the listener reacts within the call and
    // the test can check the outcome on the next line.
    void accept() { emit subscribed(); }
    void drop() { emit failed(u"RealtimeSubscribeException(status: channelError, details: code: 1006)"_qs); }
    void message() { emit received(u"new_message"_qs, nlohmann::ordered_json::object()); }
};

// Records every join the listener asks for. The listener owns the channels; the QPointers here
// only watch them and turn null once a channel is destroyed, which is how the tests see that one
// was left.
struct Channels
{
    QStringList names;
    QList<QPointer<ScriptedChannel>> joined;

    // The returned function captures this object, so it has to outlive the listener. The tests
    // declare it first, which destroys it last.
    MessageListener::ChannelFactory factory()
    {
        return [this](const QString &name) {
            auto channel = std::make_unique<ScriptedChannel>();
            names << name;
            joined << channel.get();
            return channel;
        };
    }
    ScriptedChannel *last() const { return joined.isEmpty() ? nullptr : joined.last().data(); }
};

// Shrinks a second to 20 ms so that the real waits stay short: 5 s takes 100 ms and the 9-second
// gap 180 ms.
constexpr int msPerSecond = 20;

} // namespace

TEST(MessageListenerTest, ReconnectWaitsDoubleFromFiveSecondsUpToSixty)
{
    // 5·2^3 is 40, while 5·2^4 would be 80 and is held at 60 from there on.
    const int expected[] = {5, 10, 20, 40, 60, 60, 60};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(MessageListener::reconnectDelaySeconds(n), expected[n]) << n;
    // A very long run of failures must not overflow the doubling: 5·2^1000 fits no integer, yet
    // the wait stays at 60.
    EXPECT_EQ(MessageListener::reconnectDelaySeconds(1000), 60);
}

TEST(MessageListenerTest, MessagesRefreshTheBadgesOfTheUsersChannel)
{
    Channels channels;
    int refreshes = 0;
    MessageListener listener(channels.factory(), [&] { ++refreshes; }, nullptr, msPerSecond);
    listener.start(u"u-1"_qs);
    // The join happens inside start, without a turn of the event loop, and the channel name
    // carries the user's id.
    ASSERT_EQ(channels.names, QStringList{u"messages-u-1"_qs});
    channels.last()->accept();
    EXPECT_TRUE(listener.isSubscribed());
    EXPECT_EQ(refreshes, 0) << "the first join refreshes nothing";
    channels.last()->message();
    channels.last()->message();
    EXPECT_EQ(refreshes, 2);

    // Another user: the old channel is left, the new one joined.
    QPointer<ScriptedChannel> old = channels.last();
    listener.start(u"u-2"_qs);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(channels.names.last(), u"messages-u-2");
    listener.stop();
    EXPECT_TRUE(channels.last() == nullptr) << "sign-out leaves the channel";
}

TEST(MessageListenerTest, DropsAreRetriedWithGrowingWaitsAndAtLeastNineSecondsApart)
{
    Channels channels;
    MessageListener listener(channels.factory(), {}, nullptr, msPerSecond);
    qint64 now = 0;
    // The gap since the last attempt is measured on this clock, which moves only when the test
    // moves it, while the scheduled waits still run in real time. That keeps the expected numbers
    // exact on a slow machine.
    listener.setClock([&now] { return now; });
    QList<int> waits;
    QObject::connect(&listener, &MessageListener::reconnectScheduled, [&](int ms) { waits << ms; });
    listener.start(u"u-1"_qs);
    channels.last()->accept();
    // Long after the join, a drop waits the first step: 5 s.
    now += 12 * msPerSecond;
    // 12 s have passed since the join, more than the 9-second gap, so only the first backoff step
    // counts.
    channels.last()->drop();
    ASSERT_EQ(waits.size(), 1);
    EXPECT_EQ(waits[0], 5 * msPerSecond);
    EXPECT_FALSE(listener.isSubscribed());

    // Attempts that fail again wait 10 s, then 20 s.
    listener.reconnect();
    // A retry is already scheduled, so asking again must neither add a second one nor announce a
    // new wait.
    EXPECT_EQ(waits.size(), 1) << "one attempt at a time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return channels.joined.size() == 2; }, 2000));
    // The clock has stood still since this attempt, so the full gap of 9 s remains; the second
    // step of 10 s is longer and wins. The third step of 20 s wins in the same way.
    channels.last()->drop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return channels.joined.size() == 3; }, 2000));
    channels.last()->drop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return channels.joined.size() == 4; }, 4000));
    ASSERT_EQ(waits.size(), 3);
    EXPECT_EQ(waits[1], 10 * msPerSecond);
    EXPECT_EQ(waits[2], 20 * msPerSecond);

    // A drop 2 s after an attempt waits out the rest of the 9-second gap, not the 5 s of a fresh count.
    channels.last()->accept();
    now += 2 * msPerSecond;
    channels.last()->drop();
    ASSERT_EQ(waits.size(), 4);
    // The gap has 9 - 2 = 7 s left, which is longer than the first step of 5 s, so the wait is 7 ·
    // 20 = 140 ms.
    EXPECT_EQ(waits[3], 7 * msPerSecond);
}

TEST(MessageListenerTest, ResumingJoinsADroppedChannelOnceTheGapAllows)
{
    Channels channels;
    int refreshes = 0;
    // No clock is set here, so the gap runs in real time; the drop follows the join at once and
    // the rejoin comes after about 180 ms, well within the limit below.
    MessageListener listener(channels.factory(), [&] { ++refreshes; }, nullptr, msPerSecond);
    QList<int> waits;
    QObject::connect(&listener, &MessageListener::reconnectScheduled, [&](int ms) { waits << ms; });
    listener.start(u"u-1"_qs);
    channels.last()->accept();
    listener.reconnect();
    EXPECT_TRUE(waits.isEmpty()) << "a joined channel is left alone";
    channels.last()->drop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return channels.joined.size() == 2; }, 2000));
    channels.last()->accept();
    // The first join counted nothing and no message was sent, so the single refresh can only come
    // from the rejoin.
    EXPECT_EQ(refreshes, 1) << "after a rejoin the badges catch up on what came meanwhile";
}

namespace {
// Keeps every count it is given, so the tests can tell a badge set twice to the same number from
// one set once.
class RecordingBadge final : public AppIconBadge
{
public:
    bool isSupported = true;
    QList<int> counts;
    [[nodiscard]] bool supported() const override { return isSupported; }
    void setCount(int count) override { counts << count; }
};

// Counts how often it is called, which lets a test see how many reads a refresh made.
QCoro::Task<int> fixed(int *runs, int value)
{
    ++*runs;
    co_return value;
}

QCoro::Task<int> failing()
{
    throw std::runtime_error("relation \"messages\" does not exist");
    co_return 0;
}
} // namespace

TEST(BadgeAggregatorTest, RequestsWithinThreeHundredMillisecondsRunOnceAndOnlyChangesAreSet)
{
    auto badge = std::make_shared<RecordingBadge>();
    int runs = 0;
    int messages = 2;
    BadgeAggregator::Counts counts;
    counts.comments = [&] { return fixed(&runs, 1); };
    counts.messages = [&] { return fixed(&runs, messages); };
    counts.market = [&] { return fixed(&runs, 4); };
    BadgeAggregator aggregator(badge, counts);
    // The signal marks the end of a refresh even when the badge stays as it was, so the tests can
    // wait on it in every case.
    QSignalSpy refreshed(&aggregator, &BadgeAggregator::refreshed);
    // Asked again and again before the quiet time is over: a loaded machine
    // must not stretch the asks apart, so they follow each other at once.
    for (int i = 0; i < 5; ++i) {
        // Handling events between the requests gives a refresh that did not wait for quiet the
        // chance to run, which would raise the number of runs above three.
        aggregator.refreshBadge();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(refreshed.wait(2000));
    EXPECT_EQ(runs, 3) << "one run of the three counts";
    // The badge shows the sum of the three counts: 1 + 2 + 4 = 7.
    EXPECT_EQ(badge->counts, QList<int>{7});

    aggregator.refreshBadge();
    ASSERT_TRUE(refreshed.wait(2000));
    EXPECT_EQ(badge->counts, QList<int>{7}) << "an unchanged total is not set again";
    messages = 0;
    aggregator.refreshBadge();
    ASSERT_TRUE(refreshed.wait(2000));
    // With no messages left the sum is 1 + 0 + 4 = 5, and only this change adds a second entry.
    EXPECT_EQ(badge->counts, (QList<int>{7, 5}));
}

TEST(BadgeAggregatorTest, AFailedCountLeavesTheBadgeAndNoBadgeReadsNothing)
{
    auto badge = std::make_shared<RecordingBadge>();
    int runs = 0;
    BadgeAggregator::Counts counts;
    counts.messages = [] { return failing(); };
    counts.market = [&] { return fixed(&runs, 1); };
    BadgeAggregator aggregator(badge, counts);
    QSignalSpy refreshed(&aggregator, &BadgeAggregator::refreshed);
    aggregator.refreshBadge();
    ASSERT_TRUE(refreshed.wait(2000));
    EXPECT_TRUE(badge->counts.isEmpty());
    // No total has been shown yet, and a failed refresh must not record one; otherwise a later
    // refresh could take the badge for up to date.
    EXPECT_FALSE(aggregator.shownTotal());

    badge->isSupported = false;
    aggregator.refreshBadge();
    ASSERT_TRUE(refreshed.wait(2000));
    // Covers both refreshes: in the first the failing messages count ends the run before the
    // market is read, and in the second an unsupported badge makes reading pointless.
    EXPECT_EQ(runs, 0);
}
