// The started app on the local cloud, as a user meets it: the splash page,
// the sign-in page and its e-mail sheet with the demo account, the home
// route, and a second start that goes straight there; the provider sign-in
// through the callback, and the verification page of a new account.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/deeplinks/app_links.h"
#include "app/startup/app_startup.h"
#include "application/auth/auth_bloc.h"
#include "application/garden/garden_bloc.h"
#include "presentation/accounts/auth_callback_controller.h"
#include "support/app_run.h"
#include "support/ui_harness.h"
#include "support/zero_timers.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QSignalSpy>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <QCoroNetworkReply>

using hortana::test::AppRun;
using hortana::test::UiHarness;

namespace {

class SignInAppTest : public hortana::test::CloudClientTest
{
protected:
    std::unique_ptr<AppRun> startApp(std::optional<QUrl> launchLink = std::nullopt)
    {
        auto shared = store;
        return AppRun::start(
            env(), dir.path(), [shared] { return std::make_unique<hortana::test::SharedSessionStore>(shared); },
            std::move(launchLink));
    }

    QTemporaryDir dir;
    std::shared_ptr<hortana::infrastructure::MemorySessionStore> store =
        std::make_shared<hortana::infrastructure::MemorySessionStore>();
};

} // namespace

TEST_F(SignInAppTest, TheDemoAccountSignsInThroughTheSheetAndASecondStartGoesStraightHome)
{
    {
        auto run = startApp();
        UiHarness &ui = *run->ui;
        ASSERT_TRUE(ui.waitForItem(u"signInPage"_qs, 15000));
        EXPECT_EQ(run->top(), u"SignInRoute");
        // The splash page's replacement slides in first.
        ASSERT_TRUE(UiHarness::waitFor([&] { return !ui.item(u"routerStack"_qs)->property("busy").toBool(); }));
        ui.screenshot(u"accounts_sign_in_page"_qs);

        ASSERT_TRUE(ui.click(u"emailSignInButton"_qs));
        ASSERT_TRUE(ui.waitForItem(u"loginEmailField"_qs));
        ui.settlePopups();
        // A wrong password first: the message under the button, the typed text kept.
        ASSERT_TRUE(ui.type(ui.item(u"loginEmailField"_qs), env().demoEmail));
        ASSERT_TRUE(ui.type(ui.item(u"loginPasswordField"_qs), u"not-the-password"_qs));
        ASSERT_TRUE(ui.click(u"loginSignInButton"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"loginErrorText"_qs)->isVisible(); }, 20000));
        EXPECT_EQ(ui.item(u"loginErrorText"_qs)->property("text").toString(), u"E-mail and password do not match");
        EXPECT_EQ(ui.item(u"loginEmailField"_qs)->property("text").toString(), env().demoEmail);
        ui.screenshot(u"accounts_login_sheet_error"_qs);

        // Typing removes the message; the right password reaches the home route.
        QQuickItem *password = ui.item(u"loginPasswordField"_qs);
        password->setProperty("text", QString());
        ASSERT_TRUE(ui.type(password, env().demoPassword));
        EXPECT_FALSE(ui.item(u"loginErrorText"_qs)->isVisible());
        ASSERT_TRUE(ui.click(u"loginSignInButton"_qs));
        ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
        // The home page itself, with its panels, not a placeholder.
        ASSERT_TRUE(ui.waitForItem(u"homePage"_qs, 10000));
        EXPECT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *panels = ui.item(u"homePanels"_qs);
            return panels && panels->isVisible();
        }, 10000));
        EXPECT_NE(ui.item(u"recentGardensEventsWidget"_qs), nullptr);
        EXPECT_NE(ui.item(u"feedSection"_qs), nullptr);
        ui.settlePopups();
        ui.screenshot(u"accounts_home_after_sign_in"_qs);
        EXPECT_EQ(run->startup->router().depth(), 1);
    }
    {
        // The stored session: the splash page goes on to home by itself.
        auto run = startApp();
        EXPECT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
        // The launch recorded this installation on the user's record.
        const QString id = sqlValue(u"SELECT id FROM auth.users WHERE email = '%1'"_qs.arg(env().demoEmail));
        EXPECT_TRUE(UiHarness::waitFor([&] {
            return sqlValue(u"SELECT device_info FROM users WHERE id = '%1'"_qs.arg(id)) == u"{\"on\":\"Unknown\"}";
        }, 10000));
        EXPECT_TRUE(sqlValue(u"SELECT app_version FROM users WHERE id = '%1'"_qs.arg(id)).contains(u'+'));

        // Signing out on the home page ends on sign-in, whatever else is on the stack.
        UiHarness &ui = *run->ui;
        // A first visit of the home page: its tour lies over it until skipped.
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *skip = ui.item(u"helpTourSkip"_qs);
            return skip && skip->isVisible();
        }, 10000));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !ui.item(u"routerStack"_qs)->property("busy").toBool(); }));
        ui.screenshot(u"accounts_home_first_visit_tour"_qs);
        ASSERT_TRUE(ui.click(u"helpTourSkip"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"helpTourSkip"_qs) == nullptr; }));
        ASSERT_TRUE(ui.click(u"homeLogo"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return run->startup->router().depth() == 2; }));
        run->startup->services().get<hortana::application::AuthBloc>()->add(hortana::application::SignOutPressedEvent{});
        ASSERT_TRUE(run->reaches(u"SignInRoute"_qs)) << run->top().toStdString();
        EXPECT_EQ(run->startup->router().depth(), 1);
    }
}

TEST_F(SignInAppTest, AProviderSignInReturnsThroughTheCallbackPage)
{
    auto run = startApp();
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->reaches(u"SignInRoute"_qs));

    // The callback page without a code in its address stays, with its message.
    run->startup->links().deliver(QUrl(u"io.quillmere.hortana://auth-callback"_qs));
    ASSERT_TRUE(run->reaches(u"AuthCallbackRoute"_qs));
    ASSERT_TRUE(ui.waitForItem(u"authCallbackPage"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QObject *bar = ui.object(u"snackBarText"_qs);
        return bar && bar->property("text").toString() == u"Login fehlgeschlagen";
    }, 5000));
    ui.screenshot(u"accounts_callback_without_code"_qs);
    EXPECT_EQ(run->top(), u"AuthCallbackRoute");

    // The browser's part, as the provider's page would do it; the app takes the callback.
    auto &auth = run->startup->services().get<hortana::infrastructure::CloudService>()->auth();
    const QUrl address = hortana::test::awaitTask(auth.authorizeUrl(u"apple"_qs, u"io.quillmere.hortana://auth-callback"_qs));
    QUrlQuery query(address);
    query.addQueryItem(u"confirm"_qs, u"1"_qs);
    QUrl confirm = address;
    confirm.setQuery(query);
    QNetworkAccessManager network;
    QNetworkRequest request(confirm);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = network.get(request);
    QCoro::waitFor(qCoro(reply).waitForFinished());
    const QUrl callback(QString::fromUtf8(reply->rawHeader("Location")));
    reply->deleteLater();
    ASSERT_TRUE(QUrlQuery(callback).hasQueryItem(u"code"_qs)) << callback.toString().toStdString();
    run->startup->links().deliver(callback);
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    const auto session = auth.currentSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->user.email, u"apple.tester@hortana.local");
}

TEST_F(SignInAppTest, ANewAccountIsNotVerifiedUntilTheMailedLinkIsOpened)
{
    auto run = startApp();
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->reaches(u"SignInRoute"_qs));
    auto &auth = run->startup->services().get<hortana::infrastructure::CloudService>()->auth();
    const QString email = freshEmail(u"verify"_qs);
    const QString password = u"secret-123"_qs;
    nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
    metadata["needs_onboarding"] = true;
    (void)hortana::test::awaitTask(auth.signUp(email, password, metadata, QString()));

    run->startup->router().pushPage(u"qrc:/qt/qml/Hortana/Accounts/OnboardingVerificationPage.qml"_qs,
                                    {{u"email"_qs, email}, {u"password"_qs, password}});
    ASSERT_TRUE(ui.waitForItem(u"onboardingVerificationPage"_qs));
    ui.screenshot(u"accounts_verification_page"_qs);
    // The button is disabled while the session is checked: enabled again, the answer is in.
    QQuickItem *proceed = ui.item(u"verifiedContinueButton"_qs);
    QSignalSpy enabling(proceed, &QQuickItem::enabledChanged);
    ASSERT_TRUE(ui.click(proceed));
    ASSERT_TRUE(UiHarness::waitFor([&] { return enabling.count() >= 2 && proceed->isEnabled(); }, 30000))
        << enabling.count() << " changes";
    ASSERT_TRUE(hortana::test::earlierZeroTimersFired());
    ASSERT_TRUE(run->settled());
    EXPECT_EQ(run->top(), u"OnboardingVerificationPage") << "not confirmed yet: the page stays";

    // The link of the mail confirms the address; the next press reaches the onboarding profile.
    ASSERT_TRUE(openMailLink(email, u"signup"_qs));
    ASSERT_TRUE(ui.click(u"verifiedContinueButton"_qs));
    ASSERT_TRUE(run->reaches(u"OnboardingProfilingRoute"_qs)) << run->top().toStdString();
}

// The kept session of a second start must bring the user's gardens, as the sign-in did. It
// is kept as the app keeps it where no keychain answers, in the data folder's file, and read
// while the window is built: what the window builds first must pick it up once it is there.
TEST_F(SignInAppTest, ASecondStartWithTheKeptSessionLoadsTheGardenList)
{
    const auto demoGardenLoaded = [](const AppRun &run) { return run.loadedGarden(u"Demo-Waldgarten"_qs).has_value(); };
    const auto homeBodyShown = [](const AppRun &run) {
        return UiHarness::waitFor([&] {
            QQuickItem *body = run.ui->item(u"homeBody"_qs);
            return body && body->isVisible() && !run.ui->item(u"homeLoading"_qs);
        }, 20000);
    };
    {
        auto run = AppRun::start(env(), dir.path());
        ASSERT_TRUE(run->reaches(u"SignInRoute"_qs));
        auto &auth = run->startup->services().get<hortana::infrastructure::CloudService>()->auth();
        (void)hortana::test::awaitTask(auth.signInWithPassword(env().demoEmail, env().demoPassword));
        ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
        ASSERT_TRUE(demoGardenLoaded(*run)) << "the gardens after signing in";
    }
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(u"session/session.json"_qs))) << "the session is kept in the file";
    {
        auto run = AppRun::start(env(), dir.path());
        ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
        EXPECT_TRUE(demoGardenLoaded(*run)) << "the gardens after a start with the kept session";
        EXPECT_TRUE(homeBodyShown(*run)) << "the home page's body instead of its spinner";
        run->ui->screenshot(u"accounts_second_start_home"_qs);
    }
}
