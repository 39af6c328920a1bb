// Sign-in with an outside provider against the local cloud's stand-in: the
// provider's page, its return to the app with a code, the code's exchange by
// the client that holds the verifier, once only.
#include "integration/cloud_client/cloud_client_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <QCoroNetworkReply>

namespace hortana::test {

namespace {

struct ProviderAnswer
{
    int status = 0;
    QUrl location;
    QByteArray body;
};

// What the provider's address answers a browser that follows no redirect.
ProviderAnswer visit(const QUrl &address)
{
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = network.get(request);
    QCoro::waitFor(qCoro(reply).waitForFinished());
    ProviderAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          QUrl(QString::fromUtf8(reply->rawHeader("Location"))), reply->readAll()};
    reply->deleteLater();
    return answer;
}

QUrl confirmed(QUrl address)
{
    QUrlQuery query(address);
    query.addQueryItem(u"confirm"_qs, u"1"_qs);
    address.setQuery(query);
    return address;
}

} // namespace

class ProviderSignInTest : public CloudClientTest
{
};

TEST_F(ProviderSignInTest, TheProvidersTestIdentitySignsInOnceThroughTheCallback)
{
    auto cloud = client();
    const QUrl address = awaitTask(cloud->auth().authorizeUrl(u"google"_qs, u"io.quillmere.hortana://auth-callback"_qs));
    const QUrlQuery sent(address);
    EXPECT_EQ(sent.queryItemValue(u"code_challenge_method"_qs), u"s256");
    EXPECT_EQ(sent.queryItemValue(u"code_challenge"_qs).size(), 43);

    // The provider's own page first offers to continue as its test identity.
    const ProviderAnswer page = visit(address);
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("Continue as google.tester@hortana.local")) << page.body.toStdString();

    const ProviderAnswer back = visit(confirmed(address));
    ASSERT_EQ(back.status, 302) << back.body.toStdString();
    EXPECT_EQ(back.location.scheme(), u"io.quillmere.hortana");
    EXPECT_EQ(back.location.host(), u"auth-callback");
    const QString code = QUrlQuery(back.location).queryItemValue(u"code"_qs);
    ASSERT_FALSE(code.isEmpty());

    const auto session = awaitTask(cloud->auth().exchangeCodeForSession(code));
    EXPECT_EQ(session.user.email, u"google.tester@hortana.local");
    EXPECT_TRUE(session.user.emailConfirmed());
    EXPECT_FALSE(session.user.userMetadata.contains("needs_onboarding"));
    ASSERT_TRUE(cloud->auth().currentSession());

    // A spent code is refused, even to the client that holds a verifier.
    (void)awaitTask(cloud->auth().authorizeUrl(u"google"_qs, u"io.quillmere.hortana://auth-callback"_qs));
    EXPECT_THROW((void)awaitTask(cloud->auth().exchangeCodeForSession(code)), infrastructure::CloudAuthError);
}

TEST_F(ProviderSignInTest, ACodeNeedsTheVerifierOfItsChallenge)
{
    auto starter = client();
    auto stranger = client();
    const QUrl address = awaitTask(starter->auth().authorizeUrl(u"apple"_qs, u"io.quillmere.hortana://auth-callback"_qs));
    (void)awaitTask(stranger->auth().authorizeUrl(u"apple"_qs, u"io.quillmere.hortana://auth-callback"_qs));
    const ProviderAnswer back = visit(confirmed(address));
    const QString code = QUrlQuery(back.location).queryItemValue(u"code"_qs);
    ASSERT_FALSE(code.isEmpty());
    EXPECT_THROW((void)awaitTask(stranger->auth().exchangeCodeForSession(code)), infrastructure::CloudAuthError);
    // The refused exchange spent the code: the right client cannot use it afterwards either.
    EXPECT_THROW((void)awaitTask(starter->auth().exchangeCodeForSession(code)), infrastructure::CloudAuthError);
}

TEST_F(ProviderSignInTest, TheProviderRefusesUnknownProvidersForeignRedirectsAndMissingChallenges)
{
    const QString base = env().url + u"/auth/v1/authorize?confirm=1&code_challenge_method=s256"_qs;
    const QString challenge = u"&code_challenge="_qs + QString(43, u'a');
    const QString redirect = u"&redirect_to=io.quillmere.hortana%3A%2F%2Fauth-callback"_qs;
    for (const QString &query : {u"&provider=github"_qs + challenge + redirect,
                                 u"&provider=google&redirect_to=https%3A%2F%2Fevil.example%2F"_qs + challenge,
                                 u"&provider=google"_qs + redirect}) {
        const ProviderAnswer answer = visit(QUrl(base + query));
        EXPECT_EQ(answer.status, 400) << query.toStdString();
        EXPECT_TRUE(answer.location.isEmpty()) << query.toStdString();
    }
}

} // namespace hortana::test
