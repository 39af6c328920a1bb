// The auth endpoints over HTTP: sign-up with a mailed confirmation, sign-in,
// rotating refresh tokens, sign-out, the user, recovery and one-time codes.
#include "cloud_server_fixture.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace hortana::test;

namespace {

class AuthEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto env = CloudEnv::fixture();
        ASSERT_TRUE(env) << "no fixture env file";
        http.emplace(*env);
    }

    HttpResult signIn(const QString &email, const QString &password) const
    {
        return http->sendJson("POST", "/auth/v1/token?grant_type=password",
                              {{"email", email.toStdString()}, {"password", password.toStdString()}});
    }
    HttpResult refresh(const QString &token) const
    {
        return http->sendJson("POST", "/auth/v1/token?grant_type=refresh_token",
                              {{"refresh_token", token.toStdString()}});
    }

    std::optional<CloudHttp> http;
};

std::string message(const HttpResult &result)
{
    return result.json().value("msg", std::string());
}

} // namespace

TEST_F(AuthEndpointsTest, SignUpNeedsTheMailedCodeBeforeSignInWorks)
{
    const QString email = uniqueEmail(u"signup"_qs);
    const HttpResult signUp = http->sendJson(
        "POST", "/auth/v1/signup?redirect_to=io.hortana%3A%2F%2Fwelcome",
        {{"email", email.toUpper().toStdString()}, {"password", "secret-1"}, {"data", {{"needs_onboarding", true}}}});
    ASSERT_EQ(signUp.status, 200) << signUp.text();
    const auto user = signUp.json();
    EXPECT_EQ(user["email"], email.toStdString()) << "addresses are stored in lower case";
    EXPECT_TRUE(user["email_confirmed_at"].is_null());
    EXPECT_EQ(user["user_metadata"]["needs_onboarding"], true);
    EXPECT_FALSE(user.contains("access_token")) << "no session before confirmation";

    const auto mail = latestMail(http->env().mailDir, email, u"signup"_qs);
    ASSERT_TRUE(mail) << "no confirmation mail";
    EXPECT_EQ(mail->code.size(), 6);
    EXPECT_TRUE(mail->link.startsWith(http->env().url + u"/auth/v1/verify?"_qs)) << mail->link.toStdString();

    const HttpResult early = signIn(email, u"secret-1"_qs);
    EXPECT_EQ(early.status, 400);
    EXPECT_NE(message(early).find("Email not confirmed"), std::string::npos) << early.text();
    EXPECT_EQ(signIn(email, u"wrong-password"_qs).json()["error_code"], "invalid_credentials")
        << "a wrong password says nothing about confirmation";

    // The link of the mail confirms and sends the browser on with a session.
    const HttpResult followed = http->send("GET", mail->link.mid(http->env().url.size()).toUtf8());
    ASSERT_EQ(followed.status, 303) << followed.text();
    const QString location = QString::fromUtf8(followed.headers.value("location"));
    EXPECT_TRUE(location.startsWith(u"io.hortana://welcome#access_token="_qs)) << location.toStdString();

    const HttpResult signedIn = signIn(email, u"secret-1"_qs);
    ASSERT_EQ(signedIn.status, 200) << signedIn.text();
    const Session session = Session::from(signedIn.json());
    EXPECT_EQ(signedIn.json()["token_type"], "bearer");
    EXPECT_GT(signedIn.json()["expires_in"].get<int>(), 0);

    // The users row was made with the account.
    const HttpResult row = http->send("GET", "/rest/v1/users?select=id,email,role,referral_code&id=eq."
                                                 + session.userId.toUtf8(),
                                      {}, {{"Accept", "application/vnd.pgrst.object+json"}}, session.accessToken);
    ASSERT_EQ(row.status, 200) << row.text();
    EXPECT_EQ(row.json()["email"], email.toStdString());
    EXPECT_EQ(row.json()["role"], "free");
    EXPECT_EQ(row.json()["referral_code"].get<std::string>().size(), 8u);

    const HttpResult again = http->sendJson("POST", "/auth/v1/signup",
                                            {{"email", email.toStdString()}, {"password", "another-1"}});
    EXPECT_EQ(again.status, 422);
    EXPECT_NE(message(again).find("already"), std::string::npos) << again.text();
}

TEST_F(AuthEndpointsTest, RejectsWeakPasswordsBadAddressesAndForeignRedirects)
{
    EXPECT_EQ(http->sendJson("POST", "/auth/v1/signup", {{"email", uniqueEmail(u"weak"_qs).toStdString()},
                                                         {"password", "12345"}})
                  .json()["error_code"],
              "weak_password");
    EXPECT_EQ(http->sendJson("POST", "/auth/v1/signup", {{"email", "not-an-address"}, {"password", "123456"}}).status,
              400);
    EXPECT_EQ(http->send("POST", "/auth/v1/signup", "{broken").status, 400);

    const QString email = uniqueEmail(u"redirect"_qs);
    ASSERT_EQ(http->sendJson("POST", "/auth/v1/signup?redirect_to=https%3A%2F%2Fevil.example",
                             {{"email", email.toStdString()}, {"password", "secret-1"}})
                  .status,
              200);
    const auto mail = latestMail(http->env().mailDir, email, u"signup"_qs);
    ASSERT_TRUE(mail);
    EXPECT_FALSE(mail->link.contains(u"evil"_qs)) << "a redirect outside the allowed addresses is dropped";
}

TEST_F(AuthEndpointsTest, SigningUpAgainBeforeConfirmingReplacesPasswordAndCode)
{
    const QString email = uniqueEmail(u"again"_qs);
    const auto signUp = [&](const char *password) {
        return http->sendJson("POST", "/auth/v1/signup", {{"email", email.toStdString()}, {"password", password}});
    };
    ASSERT_EQ(signUp("first-pass").status, 200);
    const auto first = latestMail(http->env().mailDir, email, u"signup"_qs);
    ASSERT_EQ(signUp("second-pass").status, 200);
    const auto second = latestMail(http->env().mailDir, email, u"signup"_qs);
    ASSERT_TRUE(first && second);
    if (first->code != second->code) {
        EXPECT_EQ(http->sendJson("POST", "/auth/v1/verify", {{"type", "signup"}, {"email", email.toStdString()},
                                                             {"token", first->code.toStdString()}})
                      .status,
                  403)
            << "the first code is void";
    }
    ASSERT_EQ(http->sendJson("POST", "/auth/v1/verify",
                             {{"type", "signup"}, {"email", email.toStdString()}, {"token", second->code.toStdString()}})
                  .status,
              200);
    EXPECT_EQ(signIn(email, u"first-pass"_qs).status, 400);
    EXPECT_EQ(signIn(email, u"second-pass"_qs).status, 200);
}

TEST_F(AuthEndpointsTest, RefreshRotatesTokensAndSignOutEndsTheSession)
{
    const QString email = uniqueEmail(u"refresh"_qs);
    const auto session = signUpConfirmed(*http, email, u"secret-1"_qs);
    ASSERT_TRUE(session);

    const HttpResult refreshed = refresh(session->refreshToken);
    ASSERT_EQ(refreshed.status, 200) << refreshed.text();
    const Session next = Session::from(refreshed.json());
    EXPECT_EQ(next.userId, session->userId);
    EXPECT_NE(next.refreshToken, session->refreshToken);
    EXPECT_EQ(http->send("GET", "/auth/v1/user", {}, {}, next.accessToken).status, 200);

    const HttpResult reused = refresh(session->refreshToken);
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(reused.json()["error_code"], "refresh_token_already_used");

    EXPECT_EQ(http->send("POST", "/auth/v1/logout", {}, {}, next.accessToken).status, 204);
    EXPECT_EQ(refresh(next.refreshToken).status, 400) << "sign-out revokes the refresh token";
    EXPECT_EQ(http->send("GET", "/auth/v1/user", {}, {}, next.accessToken).status, 403)
        << "the session of the access token is gone";
    EXPECT_EQ(http->send("GET", "/auth/v1/user", {}, {}, u"forged.token.value"_qs).status, 401);
}

TEST_F(AuthEndpointsTest, UserUpdateMergesMetadataAndChangesThePassword)
{
    const QString email = uniqueEmail(u"update"_qs);
    const auto session = signUpConfirmed(*http, email, u"secret-1"_qs, {{"needs_onboarding", true}, {"theme", "dark"}});
    ASSERT_TRUE(session);

    const HttpResult updated = http->sendJson("PUT", "/auth/v1/user",
                                              {{"data", {{"needs_onboarding", false}, {"theme", nullptr}}}}, {},
                                              session->accessToken);
    ASSERT_EQ(updated.status, 200) << updated.text();
    EXPECT_EQ(updated.json()["user_metadata"], nlohmann::json({{"needs_onboarding", false}}));

    EXPECT_EQ(http->sendJson("PUT", "/auth/v1/user", {{"password", "short"}}, {}, session->accessToken)
                  .json()["error_code"],
              "weak_password");
    ASSERT_EQ(http->sendJson("PUT", "/auth/v1/user", {{"password", "new-secret"}}, {}, session->accessToken).status,
              200);
    EXPECT_EQ(signIn(email, u"secret-1"_qs).status, 400);
    const HttpResult signedIn = signIn(email, u"new-secret"_qs);
    ASSERT_EQ(signedIn.status, 200);
    EXPECT_EQ(signedIn.json()["user"]["user_metadata"]["needs_onboarding"], false);
}

TEST_F(AuthEndpointsTest, RecoveryMailCarriesTheCodeThatGivesASession)
{
    const QString email = uniqueEmail(u"recover"_qs);
    ASSERT_TRUE(signUpConfirmed(*http, email, u"secret-1"_qs));

    ASSERT_EQ(http->sendJson("POST", "/auth/v1/recover?redirect_to=io.hortana%3A%2F%2Freset-password",
                             {{"email", email.toStdString()}})
                  .status,
              200);
    const auto mail = latestMail(http->env().mailDir, email, u"recovery"_qs);
    ASSERT_TRUE(mail);
    const QUrl link(mail->link);
    EXPECT_EQ(link.scheme(), u"io.hortana");
    EXPECT_EQ(link.host(), u"reset-password");
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItemValue(u"type"_qs), u"recovery");
    EXPECT_EQ(query.queryItemValue(u"email"_qs, QUrl::FullyDecoded), email);
    EXPECT_EQ(query.queryItemValue(u"access_token"_qs), mail->code);

    // An unknown address answers the same and gets no mail.
    const QString stranger = uniqueEmail(u"nobody"_qs);
    EXPECT_EQ(http->sendJson("POST", "/auth/v1/recover", {{"email", stranger.toStdString()}}).status, 200);
    EXPECT_FALSE(latestMail(http->env().mailDir, stranger, u"recovery"_qs));

    const auto verify = [&](const QString &code) {
        return http->sendJson("POST", "/auth/v1/verify",
                              {{"type", "recovery"}, {"email", email.toStdString()}, {"token", code.toStdString()}});
    };
    const QString wrong = mail->code == u"000000" ? u"000001"_qs : u"000000"_qs;
    EXPECT_EQ(verify(wrong).status, 403);
    const HttpResult verified = verify(mail->code);
    ASSERT_EQ(verified.status, 200) << verified.text();
    const Session session = Session::from(verified.json());
    EXPECT_FALSE(session.accessToken.isEmpty());
    EXPECT_EQ(verify(mail->code).status, 403) << "a code works once";
    EXPECT_EQ(http->sendJson("PUT", "/auth/v1/user", {{"password", "after-reset"}}, {}, session.accessToken).status, 200);
    EXPECT_EQ(signIn(email, u"after-reset"_qs).status, 200);
}

TEST_F(AuthEndpointsTest, RepeatedWrongCodesVoidThePendingCode)
{
    const QString email = uniqueEmail(u"guess"_qs);
    ASSERT_EQ(http->sendJson("POST", "/auth/v1/signup", {{"email", email.toStdString()}, {"password", "secret-1"}})
                  .status,
              200);
    const auto mail = latestMail(http->env().mailDir, email, u"signup"_qs);
    ASSERT_TRUE(mail);
    const QString wrong = mail->code == u"999999" ? u"999998"_qs : u"999999"_qs;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(http->sendJson("POST", "/auth/v1/verify",
                                 {{"type", "signup"}, {"email", email.toStdString()}, {"token", wrong.toStdString()}})
                      .status,
                  403);
    }
    EXPECT_EQ(http->sendJson("POST", "/auth/v1/verify",
                             {{"type", "signup"}, {"email", email.toStdString()}, {"token", mail->code.toStdString()}})
                  .status,
              403)
        << "after five wrong guesses the right code no longer works";
}

TEST_F(AuthEndpointsTest, DemoAccountIsSeededAndConfirmed)
{
    const CloudEnv &env = http->env();
    ASSERT_FALSE(env.demoEmail.isEmpty());
    ASSERT_GE(env.demoPassword.size(), 16);
    EXPECT_EQ(signIn(env.demoEmail, env.demoPassword).status, 200);
}
