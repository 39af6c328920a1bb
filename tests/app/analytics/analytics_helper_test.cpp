// Analytics: bounded persistent queue, batched flushes, and logs as events.
#include "app/analytics/analytics_helper.h"
#include "app/analytics/analytics_log_sink.h"

#include "domain/core/logger.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using hortana::app::AnalyticsHelper;
using hortana::infrastructure::KeyValueStore;
using nlohmann::ordered_json;

namespace {

// Records batches; a gate keeps a send open until released.
struct FakeCloud
{
    std::vector<ordered_json> batches;
    bool accept = true;
    int delayMs = 0;
    int inFlight = 0;
    int maxInFlight = 0;

    AnalyticsHelper::Sender sender()
    {
        return [this](ordered_json events) -> QCoro::Task<bool> {
            ++inFlight;
            maxInFlight = std::max(maxInFlight, inFlight);
            if (delayMs > 0) {
                QTimer timer;
                timer.start(delayMs);
                co_await timer;
            }
            --inFlight;
            if (accept)
                batches.push_back(std::move(events));
            co_return accept;
        };
    }
};

} // namespace

TEST(AnalyticsHelperTest, QueueKeepsTheNewest500AndSurvivesARestart)
{
    QTemporaryDir dir;
    auto store = std::make_shared<KeyValueStore>(dir.filePath(u"p.json"_qs));
    FakeCloud cloud;
    cloud.accept = false;
    {
        AnalyticsHelper analytics(store, cloud.sender(), {}, u"dev"_qs, u"1.0"_qs);
        for (int i = 0; i < 520; ++i)
            analytics.track(u"e%1"_qs.arg(i), {{"i", i}});
        EXPECT_EQ(analytics.queued(), 500);
    }
    AnalyticsHelper reopened(std::make_shared<KeyValueStore>(dir.filePath(u"p.json"_qs)), cloud.sender());
    EXPECT_EQ(reopened.queued(), 500);
    cloud.accept = true;
    QCoro::waitFor(reopened.flush());
    ASSERT_FALSE(cloud.batches.empty());
    const ordered_json &batch = cloud.batches.back();
    ASSERT_EQ(batch.size(), 500u);
    EXPECT_EQ(batch.front()["event"], "e20") << "the oldest were dropped";
    EXPECT_EQ(batch.back()["metadata"]["device"], "dev");
    EXPECT_EQ(batch.back()["metadata"]["app_version"], "1.0");
    EXPECT_EQ(reopened.queued(), 0);
}

TEST(AnalyticsHelperTest, FlushesAtFortyOneAtATimeAndKeepsEventsOnFailure)
{
    QTemporaryDir dir;
    auto store = std::make_shared<KeyValueStore>(dir.filePath(u"p.json"_qs));
    FakeCloud cloud;
    cloud.delayMs = 30;
    AnalyticsHelper analytics(store, cloud.sender(), [] { return std::optional<QString>(u"user-1"_qs); });
    for (int i = 0; i < 39; ++i)
        analytics.track(u"tick"_qs);
    EXPECT_TRUE(cloud.batches.empty());
    analytics.track(u"tick"_qs);
    EXPECT_TRUE(analytics.isFlushing());
    for (int i = 0; i < 45; ++i)
        analytics.track(u"more"_qs); // past 40 again while the first flush is out
    ASSERT_TRUE(QTest::qWaitFor([&] { return !analytics.isFlushing(); }, 2000));
    EXPECT_EQ(cloud.maxInFlight, 1);
    ASSERT_EQ(cloud.batches.size(), 1u);
    EXPECT_EQ(cloud.batches[0].size(), 40u);
    EXPECT_EQ(cloud.batches[0][0]["user_id"], "user-1");
    EXPECT_EQ(analytics.queued(), 45) << "events added during a flush stay queued";

    cloud.accept = false;
    QCoro::waitFor(analytics.flush());
    EXPECT_EQ(analytics.queued(), 45);
}

TEST(AnalyticsHelperTest, MetadataOfOtherKindsIsStoredAsText)
{
    const ordered_json meta = {{"t", "x"}, {"n", 2}, {"b", true}, {"l", {1, 2}}, {"nothing", nullptr}};
    const ordered_json clean = AnalyticsHelper::sanitised(meta);
    EXPECT_EQ(clean["l"], ordered_json({1, 2}));
    EXPECT_EQ(clean["nothing"], "null");
    EXPECT_EQ(clean["n"], 2);
}

TEST(AnalyticsLogSinkTest, ErrorAndFatalLogsBecomeEventsWithFiveStackLines)
{
    QTemporaryDir dir;
    FakeCloud cloud;
    cloud.accept = false;
    AnalyticsHelper analytics(std::make_shared<KeyValueStore>(dir.filePath(u"p.json"_qs)), cloud.sender());
    hortana::app::installAnalyticsLogSink(&analytics);
    hortana::domain::logger.error(u"Garden load failed"_qs, u"UnexpectedFailure"_qs, u"a\nb\nc\nd\ne\nf\ng"_qs);
    hortana::domain::logger.fatal(u"No stack given"_qs);
    hortana::domain::logger.warning(u"not sent"_qs);
    hortana::domain::setLogSink({});
    cloud.accept = true;
    QCoro::waitFor(analytics.flush());
    ASSERT_EQ(cloud.batches.size(), 1u);
    const ordered_json &events = cloud.batches[0];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "log_error");
    EXPECT_EQ(events[0]["metadata"]["message"], "Garden load failed");
    EXPECT_EQ(events[0]["metadata"]["error"], "UnexpectedFailure");
    EXPECT_EQ(events[0]["metadata"]["stacktrace"], "a\nb\nc\nd\ne");
    EXPECT_EQ(events[1]["event"], "log_fatal");
    EXPECT_FALSE(events[1]["metadata"].contains("error"));
    EXPECT_FALSE(events[1]["metadata"]["stacktrace"].get<std::string>().empty()) << "the current stack";
}
