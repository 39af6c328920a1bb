// Shutting the cloud client down while requests travel: their senders end at once,
// inside the call, so nothing that awaited them is resumed after its owner is gone.
#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/scripted_http_server.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using hortana::infrastructure::CloudConfig;
using hortana::infrastructure::CloudQuery;
using hortana::infrastructure::CloudSocketError;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::SupabaseCloudService;
using hortana::test::ScriptedHttpServer;

namespace {

// One read of the gardens and how it ended.
struct Read
{
    bool ended = false;
    bool unreachable = false;

    QCoro::Task<> run(SupabaseCloudService &cloud)
    {
        try {
            CloudQuery query = CloudQuery::from(u"gardens"_qs);
            query.select();
            (void)co_await cloud.execute(std::move(query));
        } catch (const CloudSocketError &) {
            unreachable = true;
        } catch (...) {
        }
        ended = true;
    }
};

bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace

TEST(CloudShutDownTest, RequestsInFlightEndAsUnreachableInsideTheCallAndLaterOnesAtOnce)
{
    ScriptedHttpServer server;
    // Answers that would come long after the test.
    server.answer("GET /rest/v1/gardens", 200, "[]", 600000);
    SupabaseCloudService cloud(CloudConfig{server.url(), u"anon-key"_qs}, std::make_unique<MemorySessionStore>());
    hortana::test::awaitTask(cloud.initialize());

    Read first, second;
    QCoro::Task<> a = first.run(cloud);
    QCoro::Task<> b = second.run(cloud);
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 2; }));
    EXPECT_FALSE(first.ended);

    cloud.shutDown();
    // No event loop ran in between: both senders resumed inside shutDown().
    EXPECT_TRUE(first.ended && first.unreachable);
    EXPECT_TRUE(second.ended && second.unreachable);

    Read later;
    QCoro::Task<> c = later.run(cloud);
    EXPECT_TRUE(later.ended && later.unreachable);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests().size(), 2);
}

TEST(CloudShutDownTest, AChangeStreamDeletedAfterItsCloudLeavesNoChannelOfTheGoneClient)
{
    ScriptedHttpServer server;
    server.answer("GET /rest/v1/gardens", 200, "[]", 600000);
    auto cloud = std::make_unique<SupabaseCloudService>(CloudConfig{server.url(), u"anon-key"_qs},
                                                        std::make_unique<MemorySessionStore>());
    hortana::test::awaitTask(cloud->initialize());
    std::unique_ptr<hortana::infrastructure::CloudChangeStream> stream =
        cloud->stream(u"gardens"_qs, QStringList{u"id"_qs}, std::nullopt);
    QCoreApplication::processEvents();

    // As a subscriber's deleteLater handled once the app's cloud has gone: the
    // stream's realtime client is gone with it (the sanitizer sees a use after free).
    cloud->shutDown();
    cloud.reset();
    stream.reset();
    SUCCEED();
}
