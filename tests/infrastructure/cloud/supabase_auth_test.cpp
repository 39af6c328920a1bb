// Session handling of the auth client where the answers' order or failure
// must be forced: a sign-out while a refresh travels, refreshes that share one
// request, refused and unreachable refreshes, refused sign-outs.
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/scripted_http_server.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "support/await_task.h"

#include <gtest/gtest.h>


using hortana::infrastructure::AuthChangeEvent;
using hortana::infrastructure::AuthState;
using hortana::infrastructure::CloudAuthError;
using hortana::infrastructure::CloudConfig;
using hortana::infrastructure::CloudSession;
using hortana::infrastructure::CloudSocketError;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::SupabaseCloudService;
using hortana::test::awaitTask;
using hortana::test::ScriptedHttpServer;
using Json = nlohmann::ordered_json;

namespace {

QByteArray tokenAnswer(const char *access, const char *refresh)
{
    return QByteArray::fromStdString(Json{{"access_token", access},
                                          {"token_type", "bearer"},
                                          {"expires_in", 3600},
                                          {"refresh_token", refresh},
                                          {"user", {{"id", "u1"}, {"email", "ida@example.org"}}}}
                                         .dump());
}

qsizetype countOf(const ScriptedHttpServer &server, const QByteArray &target)
{
    return std::count_if(server.requests().begin(), server.requests().end(),
                         [&](const QByteArray &request) { return request.startsWith(target); });
}

const QByteArray kPassword = "POST /auth/v1/token?grant_type=password ";
const QByteArray kRefresh = "POST /auth/v1/token?grant_type=refresh_token ";
const QByteArray kLogout = "POST /auth/v1/logout ";

struct Client
{
    explicit Client(const QUrl &url)
        : cloud(CloudConfig{url, u"anon-key"_qs}, std::make_unique<MemorySessionStore>())
    {
        awaitTask(cloud.initialize());
        cloud.auth().subscribe(&context, [this](const AuthState &state) { events.append(state.event); });
    }
    SupabaseCloudService cloud;
    QObject context;
    QList<AuthChangeEvent> events;
};

} // namespace

TEST(SupabaseAuthTest, SignOutWhileARefreshTravelsStaysSignedOut)
{
    ScriptedHttpServer server;
    server.answer(kPassword, 200, tokenAnswer("a1", "r1"));
    server.answer(kRefresh, 200, tokenAnswer("a2", "r2"), 300);
    server.answer(kLogout, 204);
    Client client(server.url());
    (void)awaitTask(client.cloud.auth().signInWithPassword(u"ida@example.org"_qs, u"secret1"_qs));

    QCoro::Task<CloudSession> refresh = client.cloud.auth().refreshSession();
    awaitTask(client.cloud.auth().signOut());
    EXPECT_THROW((void)awaitTask(std::move(refresh)), CloudAuthError);
    EXPECT_FALSE(client.cloud.auth().currentSession()) << "the late refresh brought the session back";
    EXPECT_EQ(client.events.last(), AuthChangeEvent::SignedOut);
    EXPECT_FALSE(client.events.contains(AuthChangeEvent::TokenRefreshed));
}

TEST(SupabaseAuthTest, RefreshesAtTheSameTimeShareOneRequest)
{
    ScriptedHttpServer server;
    server.answer(kPassword, 200, tokenAnswer("a1", "r1"));
    server.answer(kRefresh, 200, tokenAnswer("a2", "r2"), 100);
    Client client(server.url());
    (void)awaitTask(client.cloud.auth().signInWithPassword(u"ida@example.org"_qs, u"secret1"_qs));

    QCoro::Task<CloudSession> first = client.cloud.auth().refreshSession();
    QCoro::Task<CloudSession> second = client.cloud.auth().refreshSession();
    EXPECT_EQ(awaitTask(std::move(first)).accessToken, u"a2");
    EXPECT_EQ(awaitTask(std::move(second)).accessToken, u"a2");
    // A rotated refresh token works once: a second request would have used r1 again.
    EXPECT_EQ(countOf(server, kRefresh), 1);
    EXPECT_EQ(client.cloud.auth().currentSession()->refreshToken, u"r2");
}

TEST(SupabaseAuthTest, RefusedRefreshEndsTheSessionUnreachableKeepsIt)
{
    {
        ScriptedHttpServer server;
        server.answer(kPassword, 200, tokenAnswer("a1", "r1"));
        server.answer(kRefresh, 400, R"({"code":400,"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token: Refresh Token Not Found"})");
        Client client(server.url());
        (void)awaitTask(client.cloud.auth().signInWithPassword(u"ida@example.org"_qs, u"secret1"_qs));
        try {
            (void)awaitTask(client.cloud.auth().refreshSession());
            ADD_FAILURE() << "a refused refresh succeeded";
        } catch (const CloudAuthError &error) {
            EXPECT_EQ(error.errorCode(), u"refresh_token_not_found");
        }
        EXPECT_FALSE(client.cloud.auth().currentSession());
        EXPECT_EQ(client.events.last(), AuthChangeEvent::SignedOut);
    }
    {
        auto server = std::make_unique<ScriptedHttpServer>();
        server->answer(kPassword, 200, tokenAnswer("a1", "r1"));
        Client client(server->url());
        (void)awaitTask(client.cloud.auth().signInWithPassword(u"ida@example.org"_qs, u"secret1"_qs));
        server.reset(); // the cloud goes away
        EXPECT_THROW((void)awaitTask(client.cloud.auth().refreshSession()), CloudSocketError);
        ASSERT_TRUE(client.cloud.auth().currentSession()) << "offline is no reason to sign out";
        EXPECT_EQ(client.cloud.auth().currentSession()->refreshToken, u"r1");
    }
}

TEST(SupabaseAuthTest, SignOutEndsTheLocalSessionWhateverTheServiceSays)
{
    struct Case
    {
        int status;
        bool throws;
    };
    for (const Case c : {Case{204, false}, Case{401, false}, Case{404, false}, Case{500, true}}) {
        ScriptedHttpServer server;
        server.answer(kPassword, 200, tokenAnswer("a1", "r1"));
        server.answer(kLogout, c.status, c.status == 500 ? R"({"msg":"Internal error"})" : "");
        Client client(server.url());
        (void)awaitTask(client.cloud.auth().signInWithPassword(u"ida@example.org"_qs, u"secret1"_qs));
        if (c.throws)
            EXPECT_THROW(awaitTask(client.cloud.auth().signOut()), CloudAuthError) << c.status;
        else
            EXPECT_NO_THROW(awaitTask(client.cloud.auth().signOut())) << c.status;
        EXPECT_FALSE(client.cloud.auth().currentSession()) << c.status;
        EXPECT_EQ(client.events.last(), AuthChangeEvent::SignedOut) << c.status;
        EXPECT_EQ(ScriptedHttpServer::header(server.requests().last(), "Authorization"), "Bearer a1");
    }
}
