// The authentication client against the local cloud: sign-up with a mailed
// confirmation, sign-in, the auth-state stream and its replay, refresh before
// expiry, the stored session, password recovery, user updates, sign-out.
#include "integration/cloud_client/cloud_client_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>

#include <atomic>

using hortana::infrastructure::AuthChangeEvent;
using hortana::infrastructure::AuthState;
using hortana::infrastructure::CloudAuthError;
using hortana::infrastructure::CloudSession;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::OtpType;
using hortana::infrastructure::UserAttributes;
using hortana::test::awaitTask;

namespace {

// Every state a listener was given, in order.
struct Recorder
{
    QObject context;
    QList<AuthState> states;

    void listen(hortana::infrastructure::CloudAuth &auth)
    {
        auth.subscribe(&context, [this](const AuthState &state) { states.append(state); });
    }
    [[nodiscard]] QList<AuthChangeEvent> events() const
    {
        QList<AuthChangeEvent> events;
        for (const AuthState &state : states)
            events.append(state.event);
        return events;
    }
};

// A keychain that is not there (no secret service on the machine): every call fails.
class MissingKeychain final : public hortana::infrastructure::SessionStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString) override
    {
        throw hortana::infrastructure::CloudError(u"Keychain read failed: Unknown error"_qs);
        co_return std::nullopt;
    }
    QCoro::Task<> write(QString, QString) override
    {
        throw hortana::infrastructure::CloudError(u"Keychain write failed: Unknown error"_qs);
        co_return;
    }
    QCoro::Task<> remove(QString) override
    {
        throw hortana::infrastructure::CloudError(u"Keychain delete failed: Unknown error"_qs);
        co_return;
    }
};

} // namespace

class ClientAuthFlowTest : public hortana::test::CloudClientTest
{
};

TEST_F(ClientAuthFlowTest, SignUpConfirmSignInRefreshSignOut)
{
    const auto cloud = client();
    Recorder early;
    early.listen(cloud->auth());
    ASSERT_EQ(early.states.size(), 1);
    EXPECT_EQ(early.states[0].event, AuthChangeEvent::InitialSession);
    EXPECT_FALSE(early.states[0].session);

    const QString email = freshEmail(u"flow"_qs);
    const auto signUp = awaitTask(cloud->auth().signUp(email, u"secret-flow"_qs, Json{{"needs_onboarding", true}}));
    EXPECT_FALSE(signUp.session) << "the address must be confirmed first";
    EXPECT_EQ(signUp.user.email, email);
    EXPECT_FALSE(signUp.user.emailConfirmed());
    const std::optional<QString> mail = latestMail(email, u"signup"_qs);
    ASSERT_TRUE(mail) << "no confirmation mail in " << env().mailDir.toStdString();
    const QString code = mailHeader(*mail, u"X-Hortana-Code"_qs);
    EXPECT_FALSE(code.isEmpty());
    EXPECT_TRUE(mail->contains(code));

    try {
        (void)awaitTask(cloud->auth().signInWithPassword(email, u"secret-flow"_qs));
        ADD_FAILURE() << "an unconfirmed user signed in";
    } catch (const CloudAuthError &error) {
        EXPECT_TRUE(error.message().contains(u"Email not confirmed"_qs)) << error.what();
    }
    EXPECT_FALSE(cloud->auth().currentSession());

    (void)awaitTask(cloud->auth().verifyOtp(OtpType::Signup, email, code));
    awaitTask(cloud->auth().signOut());
    const CloudSession session = awaitTask(cloud->auth().signInWithPassword(email, u"secret-flow"_qs));
    EXPECT_EQ(session.user.email, email);
    EXPECT_TRUE(session.user.emailConfirmed());
    EXPECT_EQ(session.user.userMetadata["needs_onboarding"], true);
    EXPECT_GT(session.expiresAt, QDateTime::currentSecsSinceEpoch());
    ASSERT_TRUE(cloud->auth().currentSession());
    EXPECT_EQ(*cloud->auth().currentSession(), session);

    // The trigger made the user's row; the session's token reads it.
    const std::optional<Json> row = awaitTask(cloud->maybeSingle(
        CloudQuery::from(u"users"_qs).select(u"id, email, role"_qs).eq(u"id"_qs, session.user.id)));
    ASSERT_TRUE(row) << "no users row for the new account";
    EXPECT_EQ((*row)["role"], "free");
    EXPECT_EQ((*row)["email"], email.toStdString());

    // A listener that comes late is given the current session first.
    Recorder late;
    late.listen(cloud->auth());
    ASSERT_EQ(late.states.size(), 1);
    EXPECT_EQ(late.states[0].event, AuthChangeEvent::SignedIn);
    EXPECT_EQ(late.states[0].session, session);

    const CloudSession refreshed = awaitTask(cloud->auth().refreshSession());
    EXPECT_EQ(refreshed.user.id, session.user.id);
    EXPECT_NE(refreshed.refreshToken, session.refreshToken) << "refresh tokens rotate";
    EXPECT_EQ(late.states.last().event, AuthChangeEvent::TokenRefreshed);
    EXPECT_EQ(late.states.last().session, refreshed);
    EXPECT_TRUE(awaitTask(cloud->maybeSingle(CloudQuery::from(u"users"_qs).eq(u"id"_qs, session.user.id))));

    awaitTask(cloud->auth().signOut());
    EXPECT_FALSE(cloud->auth().currentSession());
    EXPECT_EQ(late.states.last().event, AuthChangeEvent::SignedOut);
    EXPECT_FALSE(late.states.last().session);
    EXPECT_EQ(early.events(),
              (QList<AuthChangeEvent>{AuthChangeEvent::InitialSession, AuthChangeEvent::SignedIn,
                                      AuthChangeEvent::SignedOut, AuthChangeEvent::SignedIn,
                                      AuthChangeEvent::TokenRefreshed, AuthChangeEvent::SignedOut}));
    // Signed out, the row is out of reach again, and there is nothing left to refresh.
    EXPECT_FALSE(awaitTask(cloud->maybeSingle(CloudQuery::from(u"users"_qs).eq(u"id"_qs, session.user.id))));
    EXPECT_THROW((void)awaitTask(cloud->auth().refreshSession()), CloudAuthError);
}

TEST_F(ClientAuthFlowTest, WrongPasswordIsRefusedAndLeavesNoSession)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"wrong"_qs);
    awaitTask(cloud->auth().signOut());
    try {
        (void)awaitTask(cloud->auth().signInWithPassword(user.email, u"not-the-password"_qs));
        ADD_FAILURE() << "a wrong password signed in";
    } catch (const CloudAuthError &error) {
        EXPECT_EQ(error.httpStatus(), 400);
        EXPECT_FALSE(error.message().isEmpty());
    }
    EXPECT_FALSE(cloud->auth().currentSession());
}

TEST_F(ClientAuthFlowTest, StoredSessionComesBackAtTheNextStart)
{
    auto store = std::make_shared<MemorySessionStore>();
    CloudSession first;
    {
        const auto cloud = client(store);
        (void)signedInUser(*cloud, u"restart"_qs);
        first = *cloud->auth().currentSession();
    }
    const auto again = client(store);
    ASSERT_TRUE(again->auth().currentSession());
    EXPECT_EQ(again->auth().currentSession()->user.id, first.user.id);
    Recorder recorder;
    recorder.listen(again->auth());
    EXPECT_EQ(recorder.states[0].event, AuthChangeEvent::InitialSession);
    EXPECT_EQ(recorder.states[0].session->user.id, first.user.id);
    EXPECT_TRUE(awaitTask(again->maybeSingle(CloudQuery::from(u"users"_qs).eq(u"id"_qs, first.user.id))));

    // Signing out removes it from the store: the next start has no session.
    awaitTask(again->auth().signOut());
    EXPECT_FALSE(client(store)->auth().currentSession());
}

TEST_F(ClientAuthFlowTest, WithoutAKeychainTheSessionLastsForTheRun)
{
    hortana::infrastructure::SupabaseCloudService cloud(
        hortana::infrastructure::CloudConfig{QUrl(env().url), env().anonKey}, std::make_unique<MissingKeychain>());
    awaitTask(cloud.initialize());
    EXPECT_FALSE(cloud.auth().currentSession());
    // Sign-up still works (without the PKCE verifier it cannot keep), and so does the rest.
    const hortana::test::TestUser user = signedInUser(cloud, u"nokeychain"_qs);
    ASSERT_TRUE(cloud.auth().currentSession());
    EXPECT_TRUE(awaitTask(cloud.maybeSingle(CloudQuery::from(u"users"_qs).eq(u"id"_qs, user.id))));
    EXPECT_NO_THROW(awaitTask(cloud.auth().refreshSession()));
    EXPECT_NO_THROW(awaitTask(cloud.auth().signOut()));
    EXPECT_FALSE(cloud.auth().currentSession());
}

TEST_F(ClientAuthFlowTest, CodeExchangeNeedsTheVerifierOfThisDevice)
{
    // No flow was started here: nothing to prove the code with, and nothing is sent.
    const auto fresh = client();
    EXPECT_THROW((void)awaitTask(fresh->auth().exchangeCodeForSession(u"some-code"_qs)), CloudAuthError);

    // After a sign-up the verifier is kept; a code the service does not know is refused
    // by the service, and the verifier stays for the right code.
    auto store = std::make_shared<MemorySessionStore>();
    const auto cloud = client(store);
    (void)awaitTask(cloud->auth().signUp(freshEmail(u"pkce"_qs), u"secret-pkce"_qs));
    const auto &auth = static_cast<hortana::infrastructure::SupabaseAuth &>(cloud->auth());
    const std::optional<QString> verifier = store->value(auth.verifierKey());
    ASSERT_TRUE(verifier);
    try {
        (void)awaitTask(cloud->auth().exchangeCodeForSession(u"not-a-code"_qs));
        ADD_FAILURE() << "an unknown code gave a session";
    } catch (const CloudAuthError &error) {
        EXPECT_EQ(error.httpStatus() / 100, 4) << error.what();
    }
    EXPECT_EQ(store->value(auth.verifierKey()), verifier);
    EXPECT_FALSE(cloud->auth().currentSession());
}

TEST_F(ClientAuthFlowTest, ConfirmationLinkCodeIsExchangedForASession)
{
    auto store = std::make_shared<MemorySessionStore>();
    const auto cloud = client(store);
    const QString email = freshEmail(u"pkce-link"_qs);
    (void)awaitTask(cloud->auth().signUp(email, u"secret-pkce"_qs, Json::object(), u"io.hortana://auth-callback"_qs));
    const std::optional<QString> mail = latestMail(email, u"signup"_qs);
    ASSERT_TRUE(mail);

    // Follow the link as the browser would, up to the redirect into the app.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(mailHeader(*mail, u"X-Hortana-Link"_qs))};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(10000));
    const QUrl target(QString::fromUtf8(reply->rawHeader("Location")));
    ASSERT_TRUE(target.toString().startsWith(u"io.hortana://auth-callback"_qs)) << target.toString().toStdString();
    const QString code = QUrlQuery(target).queryItemValue(u"code"_qs);
    if (code.isEmpty())
        GTEST_SKIP() << "the local cloud's confirmation link answers in the implicit flow (tokens in the "
                        "fragment), not with a PKCE code";
    const CloudSession session = awaitTask(cloud->auth().exchangeCodeForSession(code));
    EXPECT_EQ(session.user.email, email);
    EXPECT_TRUE(session.user.emailConfirmed());
}

TEST_F(ClientAuthFlowTest, TokenIsRefreshedBeforeItExpires)
{
    // The client's clock runs ahead, so that the real token looks about to expire.
    auto skew = std::make_shared<std::atomic<qint64>>(0);
    auto store = std::make_shared<MemorySessionStore>();
    const auto cloud = client(store, [skew] { return QDateTime::currentSecsSinceEpoch() + skew->load(); });
    (void)signedInUser(*cloud, u"expiry"_qs);
    const CloudSession before = *cloud->auth().currentSession();
    Recorder recorder;
    recorder.listen(cloud->auth());

    // A request with a token 10 seconds from its end refreshes first.
    skew->store(before.expiresAt - QDateTime::currentSecsSinceEpoch() - 10);
    EXPECT_TRUE(awaitTask(cloud->maybeSingle(CloudQuery::from(u"users"_qs).eq(u"id"_qs, before.user.id))));
    ASSERT_EQ(recorder.events().last(), AuthChangeEvent::TokenRefreshed);
    const CloudSession after = *cloud->auth().currentSession();
    EXPECT_NE(after.refreshToken, before.refreshToken);

    // A stored session found expired at start is refreshed before anything uses it.
    skew->store(after.expiresAt - QDateTime::currentSecsSinceEpoch() + 60);
    const auto restarted = client(store, [skew] { return QDateTime::currentSecsSinceEpoch() + skew->load(); });
    ASSERT_TRUE(restarted->auth().currentSession());
    EXPECT_NE(restarted->auth().currentSession()->refreshToken, after.refreshToken);
}

TEST_F(ClientAuthFlowTest, RefreshTimerFiresWithoutARequest)
{
    auto skew = std::make_shared<std::atomic<qint64>>(0);
    const auto cloud = client({}, [skew] { return QDateTime::currentSecsSinceEpoch() + skew->load(); });
    (void)signedInUser(*cloud, u"timer"_qs);
    const CloudSession before = *cloud->auth().currentSession();
    // Two seconds left on the client's clock: the timer is due after one.
    skew->store(before.expiresAt - QDateTime::currentSecsSinceEpoch() - 2);
    const CloudSession rescheduled = awaitTask(cloud->auth().refreshSession());
    Recorder recorder;
    recorder.listen(cloud->auth());
    QSignalSpy spy(&cloud->auth(), &hortana::infrastructure::CloudAuth::stateChanged);
    ASSERT_TRUE(spy.wait(10000)) << "no refresh came";
    EXPECT_EQ(recorder.events().last(), AuthChangeEvent::TokenRefreshed);
    EXPECT_NE(cloud->auth().currentSession()->refreshToken, rescheduled.refreshToken);
}

TEST_F(ClientAuthFlowTest, PasswordRecoveryByMailedCodeThenNewPassword)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"recover"_qs);
    awaitTask(cloud->auth().signOut());
    Recorder recorder;
    recorder.listen(cloud->auth());

    awaitTask(cloud->auth().resetPasswordForEmail(user.email, u"io.hortana://reset-password"_qs));
    const std::optional<QString> mail = latestMail(user.email, u"recovery"_qs);
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mailHeader(*mail, u"X-Hortana-Link"_qs).startsWith(u"io.hortana://reset-password"_qs))
        << mail->toStdString();

    const CloudSession session = awaitTask(
        cloud->auth().verifyOtp(OtpType::Recovery, user.email, mailHeader(*mail, u"X-Hortana-Code"_qs)));
    EXPECT_EQ(session.user.id, user.id);
    EXPECT_EQ(recorder.events().last(), AuthChangeEvent::PasswordRecovery);

    EXPECT_THROW((void)awaitTask(cloud->auth().updateUser(UserAttributes{std::nullopt, u"12345"_qs, std::nullopt})),
                 CloudAuthError)
        << "passwords have at least 6 characters";
    (void)awaitTask(cloud->auth().updateUser(UserAttributes{std::nullopt, u"new-secret"_qs, std::nullopt}));
    EXPECT_EQ(recorder.events().last(), AuthChangeEvent::UserUpdated);
    awaitTask(cloud->auth().signOut());
    EXPECT_THROW((void)awaitTask(cloud->auth().signInWithPassword(user.email, user.password)), CloudAuthError);
    EXPECT_EQ(awaitTask(cloud->auth().signInWithPassword(user.email, u"new-secret"_qs)).user.id, user.id);

    // A used code does not work twice.
    awaitTask(cloud->auth().signOut());
    EXPECT_THROW((void)awaitTask(cloud->auth().verifyOtp(OtpType::Recovery, user.email,
                                                         mailHeader(*mail, u"X-Hortana-Code"_qs))),
                 CloudAuthError);
}

TEST_F(ClientAuthFlowTest, MetadataUpdateReachesTheSessionAndItsNextToken)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"meta"_qs);
    const auto user = awaitTask(cloud->auth().updateUser(
        UserAttributes{std::nullopt, std::nullopt, Json{{"needs_onboarding", false}}}));
    EXPECT_EQ(user.userMetadata["needs_onboarding"], false);
    EXPECT_EQ(cloud->auth().currentSession()->user.userMetadata["needs_onboarding"], false);
    EXPECT_EQ(awaitTask(cloud->auth().refreshSession()).user.userMetadata["needs_onboarding"], false);

    // Without a session there is no one to update.
    awaitTask(cloud->auth().signOut());
    EXPECT_THROW((void)awaitTask(cloud->auth().updateUser(UserAttributes{})), CloudAuthError);
}

TEST_F(ClientAuthFlowTest, AccountDeletionCallWithoutSessionIsRefused)
{
    const auto cloud = client();
    EXPECT_NE(awaitTask(cloud->callDeleteUserAccount()), 200);
}
