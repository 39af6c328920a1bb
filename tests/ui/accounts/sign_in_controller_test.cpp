// The sign-in page's logic: a session present or arriving goes through the
// session check (home or the onboarding profile), not while a tracked login
// decides that itself; a provider's start that fails shows "auth_error",
// except a browser that did not launch for Google.
#include "app/router/app_router.h"
#include "application/auth/auth_helper.h"
#include "presentation/accounts/sign_in_controller.h"
#include "support/await_task.h"
#include "support/fake_cloud_auth.h"
#include "support/zero_timers.h"

#include <gtest/gtest.h>

#include <QTimer>

using hortana::presentation::SignInController;
using hortana::test::FakeCloudAuth;

namespace {

class SignInControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        router.replaceAll({hortana::app::routes::signIn()});
        hortana::application::AuthHelper::Navigation navigation;
        navigation.replaceAfterFrame = [this](const QString &route, const QVariantMap &args) {
            QTimer::singleShot(0, &router, [this, route, args] { router.replaceWith(route, args); });
        };
        helper = std::make_unique<hortana::application::AuthHelper>(&auth, navigation);
    }
    std::unique_ptr<SignInController> controller(QString browserFailure = {})
    {
        SignInController::Dependencies deps;
        deps.auth = &auth;
        deps.authHelper = helper.get();
        deps.pageOnTop = [this] { return router.topRouteName() == u"SignInRoute"; };
        deps.openInBrowser = [this, browserFailure](const QUrl &url) {
            opened << url;
            return browserFailure;
        };
        deps.showError = [this](const QString &key) { shown << key; };
        return std::make_unique<SignInController>(deps);
    }
    // The fakes answer at once; a navigation waits for the next turn (a zero timer).
    static void settle() { EXPECT_TRUE(hortana::test::earlierZeroTimersFired()); }

    FakeCloudAuth auth;
    hortana::app::AppRouter router{hortana::app::AuthGuard([] { return true; })};
    std::unique_ptr<hortana::application::AuthHelper> helper;
    QList<QUrl> opened;
    QStringList shown;
};

} // namespace

TEST_F(SignInControllerTest, AnExistingSessionMovesOnAtOnce)
{
    auth.setSession(FakeCloudAuth::sessionOf(u"me@x.de"_qs));
    auto page = controller();
    page->start();
    settle();
    EXPECT_EQ(router.topRouteName(), u"HomeRoute");
}

TEST_F(SignInControllerTest, ANewAccountsSessionGoesToTheOnboardingProfileNotHome)
{
    auto page = controller();
    page->start();
    auth.setSession(FakeCloudAuth::sessionOf(u"new@x.de"_qs, true, true));
    settle();
    EXPECT_EQ(router.topRouteName(), u"OnboardingProfilingRoute");
}

TEST_F(SignInControllerTest, ATrackedLoginDecidesAlone)
{
    auto page = controller();
    page->start();
    auth.accounts.insert(u"new@x.de"_qs, u"abcd"_qs);
    std::vector<QString> tops;
    QObject::connect(&router, &hortana::app::AppRouter::stackChanged, &router,
                     [&] { tops.push_back(router.topRouteName()); });
    // The login's own check runs while the session arrives: one navigation only.
    const auto failure = hortana::test::awaitTask(helper->loginWithTracking(u"NEW@x.de "_qs, u"abcd"_qs));
    settle();
    EXPECT_FALSE(failure);
    EXPECT_EQ(tops, std::vector<QString>{u"HomeRoute"_qs});
}

TEST_F(SignInControllerTest, ASessionWhileAnotherPageIsOnTopIsLeftToIt)
{
    auto page = controller();
    page->start();
    router.navigate(u"AuthCallbackRoute"_qs);
    auth.setSession(FakeCloudAuth::sessionOf(u"me@x.de"_qs));
    settle();
    EXPECT_EQ(router.topRouteName(), u"AuthCallbackRoute");
}

TEST_F(SignInControllerTest, ProviderStartsAndTheirErrors)
{
    auto page = controller();
    hortana::test::awaitTask(page->signInWithAndWait(u"google"_qs));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toString().contains(u"redirect_to=io.quillmere.hortana://auth-callback"));
    EXPECT_TRUE(shown.isEmpty());

    // A browser that did not launch: the opener's own message stays, for either provider.
    auto failing = controller(u"could_not_open_link"_qs);
    hortana::test::awaitTask(failing->signInWithAndWait(u"google"_qs));
    EXPECT_TRUE(shown.isEmpty());
    hortana::test::awaitTask(failing->signInWithAndWait(u"apple"_qs));
    EXPECT_TRUE(shown.isEmpty());

    shown.clear();
    auth.authorizeError = u"Unsupported provider"_qs;
    hortana::test::awaitTask(page->signInWithAndWait(u"google"_qs));
    EXPECT_EQ(shown, QStringList{u"auth_error"_qs});
    EXPECT_FALSE(SignInController::showsProviderError(u"apple"_qs, u"Error while launching"_qs));
    EXPECT_FALSE(SignInController::showsProviderError(u"google"_qs, u"Error while launching x"_qs));
    EXPECT_TRUE(SignInController::showsProviderError(u"apple"_qs, u"Unsupported provider"_qs));
}
