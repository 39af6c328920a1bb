// The direct account-deletion call: one POST with the bearer token and nothing
// else, its status handed back as it came. A scripted server stands in for
// the functions endpoint, which the local cloud does not serve yet.
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "infrastructure/cloud/scripted_http_server.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

using hortana::infrastructure::CloudConfig;
using hortana::infrastructure::CloudSession;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::SupabaseAuth;
using hortana::infrastructure::SupabaseCloudService;
using hortana::test::awaitTask;
using hortana::test::ScriptedHttpServer;

namespace {

QByteArray lastHeader(const ScriptedHttpServer &server, const QByteArray &name)
{
    return server.requests().isEmpty() ? QByteArray() : ScriptedHttpServer::header(server.requests().last(), name);
}

} // namespace

TEST(AccountDeletionCallTest, PostsWithTheBearerTokenAndGivesTheStatus)
{
    for (const int status : {200, 204, 201, 401}) {
        ScriptedHttpServer server;
        server.answer("POST /functions/v1/delete_user_account ", status);
        auto store = std::make_unique<MemorySessionStore>();
        MemorySessionStore &stored = *store;
        CloudSession session;
        session.accessToken = u"header.payload.sig"_qs;
        session.refreshToken = u"r"_qs;
        session.expiresAt = QDateTime::currentSecsSinceEpoch() + 3600;
        session.user.id = u"u1"_qs;
        SupabaseCloudService cloud(CloudConfig{server.url(), u"anon-key"_qs}, std::move(store));
        awaitTask(stored.write(u"cloud-session:127.0.0.1:%1"_qs.arg(server.url().port()),
                               QString::fromStdString(session.toJson().dump())));
        awaitTask(cloud.initialize());
        ASSERT_TRUE(cloud.auth().currentSession());
        // Reading the token leaves it in the session (a co_return once moved it out).
        EXPECT_EQ(awaitTask(cloud.auth().accessToken()), session.accessToken);
        EXPECT_EQ(awaitTask(cloud.auth().accessToken()), session.accessToken);

        EXPECT_EQ(awaitTask(cloud.callDeleteUserAccount()), status);
        EXPECT_TRUE(server.requests().value(0).startsWith("POST /functions/v1/delete_user_account HTTP/1.1\r\n"))
            << server.requests().value(0).constData();
        EXPECT_EQ(lastHeader(server, "Authorization"), "Bearer header.payload.sig");
        EXPECT_EQ(lastHeader(server, "apikey"), "");
        EXPECT_TRUE(server.requests().value(0).endsWith("\r\n\r\n")) << "no body";
    }
}

TEST(AccountDeletionCallTest, WithoutSessionTheCallStillGoesOutAndIsRefused)
{
    ScriptedHttpServer server;
    server.answer("POST /functions/v1/delete_user_account ", 401);
    SupabaseCloudService cloud(CloudConfig{server.url(), u"anon-key"_qs}, std::make_unique<MemorySessionStore>());
    awaitTask(cloud.initialize());
    EXPECT_EQ(awaitTask(cloud.callDeleteUserAccount()), 401);
    EXPECT_TRUE(server.requests().value(0).startsWith("POST /functions/v1/delete_user_account"));
    EXPECT_FALSE(lastHeader(server, "Authorization").contains("anon-key"));
}
