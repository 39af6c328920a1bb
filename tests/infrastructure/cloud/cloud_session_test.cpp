// Sessions and users read from the service's token answers and kept in the store.
#include "infrastructure/cloud/cloud_session.h"
#include "infrastructure/cloud/supabase_auth.h"

#include <gtest/gtest.h>

using hortana::infrastructure::CloudSession;
using hortana::infrastructure::SupabaseAuth;
using Json = nlohmann::ordered_json;

namespace {

Json tokenAnswer()
{
    return Json{{"access_token", "a.b.c"},
                {"token_type", "bearer"},
                {"expires_in", 3600},
                {"refresh_token", "r-1"},
                {"user",
                 {{"id", "0b7e2f8e-0000-4000-8000-000000000001"},
                  {"email", "ida@example.org"},
                  {"email_confirmed_at", "2026-12-01T10:00:00.123Z"},
                  {"user_metadata", {{"needs_onboarding", true}}},
                  {"app_metadata", {{"provider", "email"}}}}}};
}

} // namespace

TEST(CloudSessionTest, ReadsTokenAnswerAndSurvivesTheStore)
{
    const std::optional<CloudSession> session = CloudSession::fromJson(tokenAnswer(), 1000);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->accessToken, u"a.b.c");
    EXPECT_EQ(session->refreshToken, u"r-1");
    EXPECT_EQ(session->expiresAt, 4600);
    EXPECT_EQ(session->user.email, u"ida@example.org");
    EXPECT_TRUE(session->user.emailConfirmed());
    EXPECT_EQ(session->user.userMetadata, (Json{{"needs_onboarding", true}}));

    // The stored form carries the absolute expiry, so a later start reads the same session.
    const std::optional<CloudSession> restored = CloudSession::fromJson(session->toJson(), 999999);
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, *session);
}

TEST(CloudSessionTest, ConfirmationTimeInTheFormsTheServiceWrites)
{
    struct Case
    {
        const char *text;
        const char *utc; // empty: not confirmed
    };
    const Case cases[] = {
        {"2026-12-01T10:00:00Z", "2026-12-01T10:00:00.000Z"},
        {"2026-12-01T10:00:00.123Z", "2026-12-01T10:00:00.123Z"},
        {"2026-12-01T10:00:00.123456Z", "2026-12-01T10:00:00.123Z"},
        {"2026-12-01T12:00:00.5+02:00", "2026-12-01T10:00:00.500Z"},
        {"2026-12-01 10:00:00.123456+00", "2026-12-01T10:00:00.123Z"},
        {"", ""},
        {"yesterday", ""},
    };
    for (const Case &c : cases) {
        Json user{{"id", "u"}};
        if (*c.text)
            user["email_confirmed_at"] = c.text;
        const auto parsed = hortana::infrastructure::CloudUser::fromJson(user);
        EXPECT_EQ(parsed.emailConfirmedAt ? parsed.emailConfirmedAt->toString(Qt::ISODateWithMs) : QString(),
                  QString::fromUtf8(c.utc))
            << c.text;
    }
}

TEST(CloudSessionTest, AnswersWithoutTokensOrUserAreNoSession)
{
    for (const char *missing : {"access_token", "refresh_token", "user"}) {
        Json answer = tokenAnswer();
        answer.erase(missing);
        EXPECT_FALSE(CloudSession::fromJson(answer, 0)) << missing;
    }
    EXPECT_FALSE(CloudSession::fromJson(Json::array(), 0));
    EXPECT_FALSE(CloudSession::fromJson(Json::parse("\"text\""), 0));

    Json unconfirmed = tokenAnswer();
    unconfirmed["user"].erase("email_confirmed_at");
    unconfirmed["expires_at"] = 5000;
    const auto session = CloudSession::fromJson(unconfirmed, 0);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->user.emailConfirmed());
    EXPECT_EQ(session->expiresAt, 5000) << "expires_at wins over expires_in";
}

TEST(CloudSessionTest, AutomaticRefreshComesBeforeExpiry)
{
    struct Case
    {
        qint64 expiresAt;
        qint64 now;
        qint64 delay;
    };
    const Case cases[] = {
        {3600, 0, 3540}, // an hour's token: a minute before
        {100, 0, 50},    // a short token: half-way
        {10, 0, 5},
        {1000, 1000, 0}, // expired: at once
        {900, 1000, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SupabaseAuth::refreshDelay(c.expiresAt, c.now), c.delay) << c.expiresAt << " " << c.now;
}
