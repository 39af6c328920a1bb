// Registration and the sign-in helpers against the local cloud's auth service:
// the sign-up outcomes, where a session check sends each kind of user, and the
// tracked login's answers.
#include "integration/app_state/app_state_fixture.h"

#include "application/auth/auth_helper.h"
#include "application/auth/signupform_bloc.h"
#include "domain/core/logger.h"

using hortana::application::AuthHelper;
using hortana::application::RegisterWithEmailAndPasswordPressed;
using hortana::application::SignupformBloc;
using hortana::application::SignupformState;
using hortana::test::awaitTask;
namespace domain = hortana::domain;

namespace {

class SignInFlowCloudTest : public hortana::test::AppStateTest
{
protected:
    // Replaces navigation with a log: each step is written to m_nav as text, so a test can compare
    // the whole path and its order. The callbacks capture the fixture, so the helper must not
    // outlive it.
    AuthHelper helper()
    {
        AuthHelper::Navigation navigation;
        navigation.replaceAfterFrame = [this](const QString &route, const QVariantMap &args) {
            m_nav << u"replace "_qs + route;
            // Holds the arguments of the latest replace only; an earlier one's are overwritten.
            m_args = args;
        };
        navigation.closePageAbove = [this] { m_nav << u"close"_qs; };
        navigation.showMessage = [this](const QString &text) { m_nav << u"show "_qs + text; };
        // The key is returned untouched, so shown messages appear in the log as their keys.
        navigation.translate = [](const QString &key, const QVariantMap &) { return key; };
        return AuthHelper(&m_cloud->auth(), std::move(navigation));
    }

    QStringList m_nav;
    QVariantMap m_args;
};

} // namespace

TEST_F(SignInFlowCloudTest, RegistrationGivesTheNewIdOrTheFailureOfTheRefusal)
{
    // This user's confirmed address is the one the second case tries to register again.
    signIn(u"signup-taken"_qs);
    struct Case
    {
        const char *name;
        QString email;
        QString password;
        // Empty means that the registration is expected to succeed.
        QString failure;
    };
    const std::vector<Case> cases{
        {"a new address", freshEmail(u"signup-new"_qs), u"long enough secret"_qs, {}},
        {"a confirmed address", m_user.email, u"another secret"_qs, u"EmailAlreadyInUseFailure"_qs},
        {"a short password", freshEmail(u"signup-weak"_qs), u"abc"_qs, u"WeakPasswordFailure"_qs},
    };
    for (const Case &c : cases) {
        // A new bloc for each case, so no state of an earlier registration is carried over or
        // counted.
        SignupformBloc bloc(&m_cloud->auth());
        QList<SignupformState> states;
        bloc.listen(&bloc, [&](const SignupformState &s) { states << s; });
        bloc.add(RegisterWithEmailAndPasswordPressed{c.email, c.password});
        ASSERT_TRUE(settle(bloc)) << c.name;
        // Exactly two states: submitting without an outcome, then the outcome with submitting
        // ended. A third would mean that something was reported twice.
        ASSERT_EQ(states.size(), 2) << c.name;
        EXPECT_TRUE(states[0].isSubmitting) << c.name;
        EXPECT_FALSE(states[0].authFailureOrSuccessOption.has_value()) << c.name;
        EXPECT_FALSE(states[1].isSubmitting) << c.name;
        ASSERT_TRUE(states[1].authFailureOrSuccessOption.has_value()) << c.name;
        const domain::Result<QString> &outcome = *states[1].authFailureOrSuccessOption;
        if (c.failure.isEmpty()) {
            ASSERT_TRUE(outcome.has_value()) << c.name;
            // The success value is the new user's id, so it finds the row directly. The new
            // account is marked as needing onboarding, the mark that sends a user to the profile
            // page in the session check.
            EXPECT_EQ(sqlValue(u"SELECT raw_user_meta_data->>'needs_onboarding' FROM auth.users WHERE id = '%1'"_qs.arg(*outcome)),
                      u"true"_qs);
        } else {
            ASSERT_FALSE(outcome.has_value()) << c.name;
            // Compares the kind of failure by its class name, as the result holds only a pointer
            // to the failure.
            EXPECT_EQ(outcome.error()->className(), c.failure) << c.name;
        }
    }
}

TEST_F(SignInFlowCloudTest, TheSessionCheckSendsEachUserWhereTheyBelong)
{
    signIn(u"helper"_qs);
    AuthHelper auth = helper();

    // The fresh user still needs the onboarding profile.
    EXPECT_TRUE(awaitTask(auth.checkSessionAndProceed(m_user.email, QString())));
    EXPECT_EQ(m_nav, QStringList{u"replace OnboardingProfilingRoute"_qs});
    EXPECT_EQ(m_args.value(u"user"_qs).toMap().value(u"id"_qs).toString(), m_user.id);

    m_nav.clear();
    // The same user with the same session now goes home: only the onboarding mark has changed.
    awaitTask(auth.markOnboardingAsDone());
    EXPECT_TRUE(awaitTask(auth.checkSessionAndProceed(m_user.email, QString())));
    EXPECT_EQ(m_nav, (QStringList{u"close"_qs, u"replace HomeRoute"_qs}));

    // Without a session the empty password matters: there is nothing to sign in with, so the user
    // is sent to the sign-in page, and the check still answers true.
    awaitTask(m_cloud->auth().signOut());
    m_nav.clear();
    EXPECT_TRUE(awaitTask(auth.checkSessionAndProceed(m_user.email, QString()))) << "no password: back to sign-in";
    EXPECT_EQ(m_nav, QStringList{u"replace SignInRoute"_qs});

    QStringList logged;
    // The sink writes to a local list by reference, so the previous one must be put back before
    // the test ends. The checks up to that point are all EXPECT, which do not leave the function,
    // so the restoring line is reached.
    const auto previous = domain::setLogSink(
        [&](const QString &, const QString &message, const QString &, const QString &) { logged << message; });
    m_nav.clear();
    // A wrong password is answered with false, and the message comes before the page is closed and
    // replaced.
    EXPECT_FALSE(awaitTask(auth.checkSessionAndProceed(m_user.email, u"wrong password"_qs)));
    EXPECT_EQ(m_nav, (QStringList{u"show tSIGN_IN_FAILED: "_qs, u"close"_qs, u"replace SignInRoute"_qs}));
    EXPECT_TRUE(logged.contains(u"[ERROR] AuthException during signIn: Invalid login credentials"_qs))
        << logged.join(u" | "_qs).toStdString();

    m_nav.clear();
    // The same refusal by the other way in: the tracked login gives back the error code and leaves
    // message and navigation to its caller.
    EXPECT_EQ(awaitTask(auth.loginWithTracking(m_user.email, u"wrong password"_qs)), u"invalid_credentials"_qs);
    EXPECT_TRUE(m_nav.isEmpty());
    domain::setLogSink(previous);

    // The address is trimmed and lower-cased before it is sent.
    EXPECT_EQ(awaitTask(auth.loginWithTracking(u"  "_qs + m_user.email.toUpper() + u" "_qs, m_user.password)),
              std::nullopt);
    EXPECT_EQ(m_nav, (QStringList{u"close"_qs, u"replace HomeRoute"_qs}));
    EXPECT_TRUE(m_cloud->auth().currentSession().has_value());
}

TEST_F(SignInFlowCloudTest, AnUnconfirmedAddressIsToldToVerifyAndGoesNowhere)
{
    const QString email = freshEmail(u"unconfirmed"_qs);
    (void)awaitTask(m_cloud->auth().signUp(email, u"long enough secret"_qs));
    AuthHelper auth = helper();
    EXPECT_FALSE(awaitTask(auth.checkSessionAndProceed(email, u"long enough secret"_qs)));
    // Only the message, with no close or replace: the user stays on the page, unlike after a wrong
    // password.
    EXPECT_EQ(m_nav, QStringList{u"show tEMAIL_NOT_VERIFIED"_qs});
}
