// Analytics against the local cloud: queued events reach the admin-only
// table through the batch procedure, and only administrators read them.
#include "support/await_task.h"
#include "support/cloud_env.h"

#include "app/analytics/analytics_helper.h"
#include "app/startup/app_startup.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTemporaryDir>
#include <QUuid>

using namespace hortana;

namespace {

std::unique_ptr<infrastructure::SupabaseCloudService> client(const test::CloudEnv &env, const QString &key)
{
    auto cloud = std::make_unique<infrastructure::SupabaseCloudService>(
        infrastructure::CloudConfig{QUrl(env.url), key}, std::make_unique<infrastructure::MemorySessionStore>());
    QCoro::waitFor(cloud->initialize());
    return cloud;
}

} // namespace

TEST(AnalyticsCloudTest, FlushedEventsReachTheCloudAndStayHiddenFromOthers)
{
    const auto env = test::CloudEnv::fixture();
    ASSERT_TRUE(env);
    QTemporaryDir dir;
    app::ManualNetworkStatusSource network;
    app::AppStartup::Options options;
    options.dataDir = dir.path();
    options.config.cloudUrl = env->url;
    options.config.cloudAnonKey = env->anonKey;
    options.networkSource = &network;
    options.sessionStore = [] { return std::make_unique<infrastructure::MemorySessionStore>(); };
    app::AppStartup startup(options);
    ASSERT_TRUE(QCoro::waitFor(startup.start()));

    const QString marker = u"it_"_qs + QUuid::createUuid().toString(QUuid::Id128);
    auto analytics = startup.services().get<app::AnalyticsHelper>();
    analytics->track(marker, {{"garden", 3}}, u"home"_qs, 1.5);
    analytics->track(marker);
    QCoro::waitFor(analytics->flush());
    EXPECT_EQ(analytics->queued(), 0);

    auto admin = client(*env, env->serviceKey);
    const auto rows = QCoro::waitFor(admin->list(infrastructure::CloudQuery::from(u"user_events"_qs)
                                                     .select(u"event,screen,metadata,seconds,user_id"_qs)
                                                     .eq(u"event"_qs, marker)
                                                     .order(u"id"_qs)));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["screen"], "home");
    EXPECT_EQ(rows[0]["metadata"]["garden"], 3);
    EXPECT_EQ(rows[0]["seconds"], 1.5);
    EXPECT_TRUE(rows[0]["user_id"].is_null());

    auto anonymous = client(*env, env->anonKey);
    const auto hidden = QCoro::waitFor(
        anonymous->list(infrastructure::CloudQuery::from(u"user_events"_qs).eq(u"event"_qs, marker)));
    EXPECT_TRUE(hidden.empty());
}

TEST(AnalyticsCloudTest, EventsNamingAnotherUserAreStoredWithoutThatUser)
{
    const auto env = test::CloudEnv::fixture();
    ASSERT_TRUE(env);
    auto anonymous = client(*env, env->anonKey);
    const QString marker = u"it_"_qs + QUuid::createUuid().toString(QUuid::Id128);
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    events.push_back({{"event", marker.toStdString()}, {"user_id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}});
    events.push_back({{"no_event_name", true}});
    const auto stored = QCoro::waitFor(anonymous->rpc(u"insert_user_events"_qs, {{"p_events", events}}));
    EXPECT_EQ(stored, 1);

    auto admin = client(*env, env->serviceKey);
    const auto rows = QCoro::waitFor(
        admin->list(infrastructure::CloudQuery::from(u"user_events"_qs).eq(u"event"_qs, marker)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]["user_id"].is_null());

    EXPECT_THROW(test::awaitTask(anonymous->rpc(u"insert_user_events"_qs, {{"p_events", "not a list"}})),
                 infrastructure::CloudServiceError);
}
