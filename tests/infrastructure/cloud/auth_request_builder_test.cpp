// Requests of the authentication service: paths, grant types, bodies, the
// redirect address and the PKCE challenge, and the bearer of each.
#include "infrastructure/cloud/auth_request_builder.h"
#include "infrastructure/cloud/pkce.h"

#include <gtest/gtest.h>

#include <QSet>

using hortana::infrastructure::AuthRequestBuilder;
using hortana::infrastructure::CloudConfig;
using hortana::infrastructure::CloudHttpRequest;
using hortana::infrastructure::OtpType;
using hortana::infrastructure::Pkce;
using hortana::infrastructure::UserAttributes;
using Json = nlohmann::ordered_json;

namespace {

const AuthRequestBuilder kRequests(CloudConfig{QUrl(u"http://127.0.0.1:54321"_qs), u"anon-key"_qs});

Json bodyOf(const CloudHttpRequest &request)
{
    return Json::parse(request.body.toStdString());
}

} // namespace

TEST(AuthRequestBuilderTest, EndpointsAndBodies)
{
    struct Case
    {
        const char *name;
        CloudHttpRequest request;
        QByteArray method;
        QByteArray url;
        Json body;
    };
    const Case cases[] = {
        {"password sign-in", kRequests.signInWithPassword(u"ida@example.org"_qs, u"p&ss=\"word\""_qs), "POST",
         "http://127.0.0.1:54321/auth/v1/token?grant_type=password",
         Json{{"email", "ida@example.org"}, {"password", "p&ss=\"word\""}}},
        {"refresh", kRequests.refresh(u"r1"_qs), "POST",
         "http://127.0.0.1:54321/auth/v1/token?grant_type=refresh_token", Json{{"refresh_token", "r1"}}},
        {"code exchange", kRequests.exchangeCode(u"code-1"_qs, u"verifier-1"_qs), "POST",
         "http://127.0.0.1:54321/auth/v1/token?grant_type=pkce",
         Json{{"auth_code", "code-1"}, {"code_verifier", "verifier-1"}}},
        {"recovery verification", kRequests.verifyOtp(OtpType::Recovery, u"ida@example.org"_qs, u"123456"_qs),
         "POST", "http://127.0.0.1:54321/auth/v1/verify",
         Json{{"type", "recovery"}, {"email", "ida@example.org"}, {"token", "123456"}}},
        {"sign-up verification", kRequests.verifyOtp(OtpType::Signup, u"a@b.c"_qs, u"9"_qs), "POST",
         "http://127.0.0.1:54321/auth/v1/verify", Json{{"type", "signup"}, {"email", "a@b.c"}, {"token", "9"}}},
        {"password recovery with redirect",
         kRequests.recover(u"ida@example.org"_qs, u"io.hortana://reset-password"_qs, QString()), "POST",
         "http://127.0.0.1:54321/auth/v1/recover?redirect_to=io.hortana%3A%2F%2Freset-password",
         Json{{"email", "ida@example.org"}}},
        {"update of password and metadata",
         kRequests.updateUser(u"tok"_qs, UserAttributes{std::nullopt, u"secret1"_qs, Json{{"needs_onboarding", false}}}),
         "PUT", "http://127.0.0.1:54321/auth/v1/user",
         Json{{"password", "secret1"}, {"data", {{"needs_onboarding", false}}}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.request.method, c.method) << c.name;
        EXPECT_EQ(c.request.url.toEncoded(), c.url) << c.name;
        EXPECT_EQ(bodyOf(c.request), c.body) << c.name;
        EXPECT_EQ(c.request.header("apikey"), "anon-key") << c.name;
        EXPECT_EQ(c.request.header("Content-Type"), "application/json;charset=UTF-8") << c.name;
    }
}

TEST(AuthRequestBuilderTest, SignUpCarriesMetadataRedirectAndChallenge)
{
    const QString challenge = Pkce::challengeOf(Pkce::newVerifier());
    const CloudHttpRequest request = kRequests.signUp(u"ida@example.org"_qs, u"secret1"_qs,
                                                      Json{{"needs_onboarding", true}},
                                                      u"io.hortana://auth-callback"_qs, challenge);
    EXPECT_EQ(request.url.toEncoded(),
              "http://127.0.0.1:54321/auth/v1/signup?redirect_to=io.hortana%3A%2F%2Fauth-callback");
    EXPECT_EQ(bodyOf(request), (Json{{"email", "ida@example.org"},
                                     {"password", "secret1"},
                                     {"data", {{"needs_onboarding", true}}},
                                     {"code_challenge", challenge.toStdString()},
                                     {"code_challenge_method", "s256"}}));

    // Without a challenge (no place to keep a verifier) the plain flow is asked for.
    const Json plain = bodyOf(kRequests.signUp(u"a@b.c"_qs, u"x"_qs, Json(), QString(), QString()));
    EXPECT_FALSE(plain.contains("code_challenge"));
    EXPECT_EQ(plain["data"], Json::object());
}

TEST(AuthRequestBuilderTest, BearerIsTheUserTokenWhereTheServiceNeedsOne)
{
    EXPECT_EQ(kRequests.signOut(u"user-token"_qs).header("Authorization"), "Bearer user-token");
    EXPECT_EQ(kRequests.updateUser(u"user-token"_qs, {}).header("Authorization"), "Bearer user-token");
    EXPECT_EQ(kRequests.signInWithPassword(u"a@b.c"_qs, u"x"_qs).header("Authorization"), "Bearer anon-key");
    // An update with nothing set sends an empty object, not null.
    EXPECT_EQ(kRequests.updateUser(u"t"_qs, {}).body, "{}");
}

TEST(PkceTest, ChallengeIsBase64UrlOfSha256)
{
    EXPECT_EQ(Pkce::challengeOf(u"the-verifier-of-a-test-0123456789-abcdefghijklmnop"_qs),
              u"BVvy4CD-OvCFbvT0e0Ez4cvXutBtG3b4Q43biCWs3YQ"_qs);
}

TEST(PkceTest, VerifiersAreLongUnreservedAndFresh)
{
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString verifier = Pkce::newVerifier();
        EXPECT_GE(verifier.size(), 43);
        EXPECT_LE(verifier.size(), 128);
        for (const QChar c : verifier)
            EXPECT_TRUE(c.isLetterOrNumber() || c == u'-' || c == u'_') << verifier.toStdString();
        seen.insert(verifier);
    }
    EXPECT_EQ(seen.size(), 20);
}
