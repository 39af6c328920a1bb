// The account pages of a new user in the started app on the local cloud: the
// registration with its messages, the verification through the mailed link,
// the onboarding profile with its country sheet, entering the app; the
// fallback reset page with a mailed code; the change of a known password.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/startup/app_startup.h"
#include "support/app_run.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QTemporaryDir>

using hortana::test::AppRun;
using hortana::test::UiHarness;

namespace {

// Starts the whole app against the local cloud with no stored session, so each run begins at the
// sign-in page. What the app wrote is then checked in the database or by signing in with a
// separate client.
class AccountPagesAppTest : public hortana::test::CloudClientTest
{
protected:
    // The session store is new and lives in memory, so the app finds nobody signed in.
    std::unique_ptr<AppRun> startApp()
    {
        return AppRun::start(env(), dir.path(), [] { return std::make_unique<hortana::infrastructure::MemorySessionStore>(); });
    }
    // The page stands as a picture shows it: no page or popup on its way, every picture
    // shown, the last change drawn. (A blinking cursor keeps a form from standing still.)
    static void readyForPicture(const AppRun &run)
    {
        // The steps go from the page itself to its popups, its pictures and the final drawing. A
        // failed ASSERT leaves only this helper; the test is marked as failed but continues.
        ASSERT_TRUE(run.settled());
        ASSERT_TRUE(run.ui->settlePopups());
        ASSERT_TRUE(run.ui->waitForPictures());
        run.ui->waitUntilDrawn();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(AccountPagesAppTest, ANewAccountIsVerifiedThroughTheMailAndEntersTheAppFromTheOnboardingProfile)
{
    auto run = startApp();
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(ui.waitForItem(u"signInPage"_qs, 15000));
    ASSERT_TRUE(run->settled());
    ASSERT_TRUE(ui.click(u"registerLink"_qs));
    ASSERT_TRUE(ui.waitForItem(u"registerPage"_qs));
    // The item can be there while the router is still changing pages, so the route is waited for
    // as well.
    ASSERT_TRUE(UiHarness::waitFor([&] { return run->top() == u"RegisterPage"; }));
    ASSERT_TRUE(run->settled());

    // The demo account's address is taken: the message shows while typing.
    ASSERT_TRUE(ui.type(ui.item(u"registerEmailField"_qs), env().demoEmail));
    // Whether an address is taken is known to the cloud only, so the message may need a while.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return ui.item(u"registerEmailError"_qs)->property("text").toString() == u"This e-mail address already has an account";
    }, 10000));
    readyForPicture(*run);
    ui.screenshot(u"accounts_register_page_error"_qs);

    const QString email = freshEmail(u"register-app"_qs);
    QQuickItem *field = ui.item(u"registerEmailField"_qs);
    // Typing adds to what a field already holds, so the taken address has to be removed first.
    field->setProperty("text", QString());
    ASSERT_TRUE(ui.type(field, email));
    ASSERT_TRUE(ui.type(ui.item(u"registerPasswordField"_qs), u"hedgerow-7"_qs));
    ASSERT_TRUE(ui.type(ui.item(u"registerReferralField"_qs), u"abc12"_qs));
    // The field turns the code into capitals as it is typed: "abc12" becomes "ABC12".
    EXPECT_EQ(ui.item(u"registerReferralField"_qs)->property("text").toString(), u"ABC12");
    ASSERT_TRUE(ui.click(u"registerTermsCheck"_qs));
    ASSERT_TRUE(ui.click(u"registerButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return run->top() == u"OnboardingVerificationPage"; }, 15000)) << run->top().toStdString();
    ASSERT_TRUE(ui.waitForItem(u"onboardingVerificationPage"_qs));
    ASSERT_TRUE(run->settled());

    // The address is confirmed outside the app, by opening the link from the mail; only then does
    // the button lead on to the profile.
    ASSERT_TRUE(openMailLink(email, u"signup"_qs));
    ASSERT_TRUE(ui.click(u"verifiedContinueButton"_qs));
    ASSERT_TRUE(run->reaches(u"OnboardingProfilingRoute"_qs)) << run->top().toStdString();
    ASSERT_TRUE(ui.waitForItem(u"onboardingProfilingPage"_qs));
    ASSERT_TRUE(run->settled());

    // The last six digits of the clock in milliseconds keep the names of repeated runs on the same
    // database apart: 1700000123456 gives "Hedge123456".
    const QString nickname = u"Hedge"_qs + QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000);
    ASSERT_TRUE(ui.type(ui.item(u"nicknameField"_qs), nickname));
    ASSERT_TRUE(ui.type(ui.item(u"bioField"_qs), u"Ponds and hedges"_qs));
    ASSERT_TRUE(ui.click(u"countrySelector"_qs));
    // The page's own sheet (the app window holds no other of that name).
    QObject *sheet = ui.object(u"countryPickerSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    // The sheet must be fully open before its search field is typed into.
    ASSERT_TRUE(UiHarness::waitFor([&] { return sheet->property("opened").toBool(); }));
    // Lower case and only the beginning of the name: the search has to find Germany from "germ".
    ASSERT_TRUE(ui.type(ui.item(u"countrySearchField"_qs), u"germ"_qs));
    ASSERT_TRUE(ui.waitForItem(u"countryRow_DE"_qs));
    readyForPicture(*run);
    ui.screenshot(u"accounts_onboarding_country_sheet"_qs);
    ASSERT_TRUE(ui.click(u"countryRow_DE"_qs));
    // Closed to the end: a modal sheet on its way out still takes the clicks.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(ui.item(u"countrySelectorText"_qs)->property("text").toString(), u"Germany");
    ui.screenshot(u"accounts_onboarding_profile"_qs);

    ASSERT_TRUE(ui.click(u"enterAppButton"_qs));
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    // The account and its profile are rows in two tables with the same id; the address leads to
    // the id and the id to the profile.
    const QString id = sqlValue(u"SELECT id FROM auth.users WHERE email = '%1'"_qs.arg(email));
    EXPECT_EQ(sqlValue(u"SELECT nickname FROM users WHERE id = '%1'"_qs.arg(id)), nickname);
    EXPECT_EQ(sqlValue(u"SELECT bio FROM users WHERE id = '%1'"_qs.arg(id)), u"Ponds and hedges");
    // The page shows the country's name, but the record keeps its two-letter code.
    EXPECT_EQ(sqlValue(u"SELECT location_country FROM users WHERE id = '%1'"_qs.arg(id)), u"DE");
    // The ->> operator gives the value as text, hence the comparison with the word. False means
    // that entering the app has ended the onboarding for this account.
    EXPECT_EQ(sqlValue(u"SELECT raw_user_meta_data->>'needs_onboarding' FROM auth.users WHERE id = '%1'"_qs.arg(id)),
              u"false");
}

TEST_F(AccountPagesAppTest, TheFallbackPageTakesTheMailedCodeThenTheNewPassword)
{
    // The account is made through a client of its own, so the app itself knows no session and
    // starts at sign-in.
    auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"fallback-page"_qs);
    auto run = startApp();
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->reaches(u"SignInRoute"_qs));
    run->startup->router().replaceWith(u"ResetPasswordFallbackRoute"_qs);
    ASSERT_TRUE(ui.waitForItem(u"resetPasswordFallbackPage"_qs));
    ASSERT_TRUE(run->settled());
    readyForPicture(*run);
    ui.screenshot(u"accounts_fallback_code"_qs);

    // The mail is asked for by the separate client and not by the page, which needs no more than
    // the address and the code.
    hortana::test::awaitTask(cloud->auth().resetPasswordForEmail(user.email, u"hortana://reset-password"_qs));
    const auto mail = latestMail(user.email, u"recovery"_qs);
    ASSERT_TRUE(mail);
    ASSERT_TRUE(ui.type(ui.item(u"fallbackEmailField"_qs), user.email));
    // The blanks around the code, two before and one after, stand for a careless paste; the page
    // must accept the code all the same.
    ASSERT_TRUE(ui.type(ui.item(u"fallbackCodeField"_qs), u"  "_qs + mailHeader(*mail, u"X-Hortana-Code"_qs) + u" "_qs));
    ASSERT_TRUE(ui.click(u"fallbackVerifyButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"fallbackNewPasswordForm"_qs)->isVisible(); }, 20000));
    EXPECT_EQ(ui.item(u"accountTitle"_qs)->property("text").toString(), u"Reset password");

    // Five characters are refused by the form; six pass and lead to sign-in.
    ASSERT_TRUE(ui.type(ui.item(u"newPasswordField"_qs), u"abcde"_qs));
    ASSERT_TRUE(ui.click(u"newPasswordButton"_qs));
    // Compared without waiting, since the form itself refuses the password and no answer from the
    // cloud is needed.
    EXPECT_EQ(ui.item(u"newPasswordError"_qs)->property("text").toString(),
              u"Please enter a password that is at least 6 characters long");
    readyForPicture(*run);
    ui.screenshot(u"accounts_fallback_new_password"_qs);
    // Added to the five characters still in the field, this makes "abcdef", exactly the shortest
    // length allowed.
    ASSERT_TRUE(ui.type(ui.item(u"newPasswordField"_qs), u"f"_qs));
    ASSERT_TRUE(ui.click(u"newPasswordButton"_qs));
    ASSERT_TRUE(run->reaches(u"SignInRoute"_qs)) << run->top().toStdString();
    // A client without a session shows that the cloud really took the new password, and not only
    // that the page moved on.
    auto fresh = client();
    const auto session = hortana::test::awaitTask(fresh->auth().signInWithPassword(user.email, u"abcdef"_qs));
    EXPECT_EQ(session.user.email, user.email);
}

// A signed-in user: the app started on their stored session (a new account, so it opens
// the onboarding profile).
class SignedInPagesAppTest : public hortana::test::CloudClientTest
{
protected:
    // The client signs in first and leaves its session in the store; the app started afterwards
    // finds it there. The lambda holds its own share of the store, so it does not depend on the
    // fixture. The checks are EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    std::unique_ptr<AppRun> startSignedIn(const QString &label)
    {
        auto cloud = client(store);
        user = signedInUser(*cloud, label);
        auto shared = store;
        auto run = AppRun::start(env(), dir.path(), [shared] { return std::make_unique<hortana::test::SharedSessionStore>(shared); });
        EXPECT_TRUE(run->reaches(u"OnboardingProfilingRoute"_qs)) << run->top().toStdString();
        EXPECT_TRUE(run->settled());
        return run;
    }
    // Signs in with a new client each time, so the app's own session is left alone. An exception
    // counts as a refusal, whatever caused it.
    [[nodiscard]] static bool signsInWith(const QString &email, const QString &password)
    {
        try {
            auto fresh = client();
            return hortana::test::awaitTask(fresh->auth().signInWithPassword(email, password)).user.email == email;
        } catch (const std::exception &) {
            return false;
        }
    }
    // Gives an empty string while there is no snack bar, so it can be asked repeatedly in a wait.
    [[nodiscard]] static QString snackText(const UiHarness &ui)
    {
        QObject *bar = ui.object(u"snackBarText"_qs);
        return bar ? bar->property("text").toString() : QString();
    }

    QTemporaryDir dir;
    std::shared_ptr<hortana::infrastructure::MemorySessionStore> store =
        std::make_shared<hortana::infrastructure::MemorySessionStore>();
    // Filled in by startSignedIn; a test may use it only after that call.
    hortana::test::TestUser user;
};

TEST_F(SignedInPagesAppTest, AKnownPasswordIsChangedOnlyWithTheRightCurrentOne)
{
    auto run = startSignedIn(u"change-page"_qs);
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->startup->router().replaceWith(u"ChangePasswordRoute"_qs));
    ASSERT_TRUE(ui.waitForItem(u"changePasswordPage"_qs));
    ASSERT_TRUE(run->settled());
    // The pointers serve both attempts, because the page stays open after the refused one.
    QQuickItem *current = ui.item(u"changePasswordField_current_password"_qs);
    QQuickItem *next = ui.item(u"changePasswordField_new_password"_qs);
    QQuickItem *confirmation = ui.item(u"changePasswordField_confirm_new_password"_qs);

    // A wrong current password: "auth_error", and the old password still signs in.
    ASSERT_TRUE(ui.type(current, u"not-my-password"_qs));
    // The new password ends in a blank that the confirmation lacks; the second attempt shows that
    // the two still match.
    ASSERT_TRUE(ui.type(next, u"orchard-22 "_qs));
    ASSERT_TRUE(ui.type(confirmation, u"orchard-22"_qs));
    ASSERT_TRUE(ui.click(u"changePasswordButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return snackText(ui) == u"Sign-in could not be started"; }, 20000)) << snackText(ui).toStdString();
    EXPECT_EQ(run->top(), u"ChangePasswordRoute");
    EXPECT_EQ(next->property("text").toString(), u"orchard-22 ") << "the fields keep what was typed";
    ui.screenshot(u"accounts_change_password_wrong_current"_qs);
    // Asks the cloud itself: the refused attempt must not have changed the password.
    EXPECT_TRUE(signsInWith(user.email, user.password));

    // The right one: a new password and its confirmation that differ only in a space match.
    current->setProperty("text", QString());
    // Only this field is typed again. The new password and its confirmation are still those of the
    // first attempt, which is why the fields had to keep them.
    ASSERT_TRUE(ui.type(current, user.password));
    ASSERT_TRUE(ui.click(u"changePasswordButton"_qs));
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    // The app's own session must survive the change, which the sign-ins below cannot show, as they
    // use other clients.
    EXPECT_TRUE(run->startup->services().get<hortana::infrastructure::CloudService>()->auth().currentSession())
        << "still signed in";
    // The password was stored without its trailing blank, so what works is "orchard-22" and not
    // "orchard-22 ".
    EXPECT_TRUE(signsInWith(user.email, u"orchard-22"_qs));
    EXPECT_FALSE(signsInWith(user.email, user.password));
}

TEST_F(SignedInPagesAppTest, WithoutAUserRecordEnteringOffersTheWayBackToSignIn)
{
    auto run = startSignedIn(u"no-record"_qs);
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(ui.waitForItem(u"onboardingProfilingPage"_qs));
    // Deleted only after the page has opened, so the app starts as usual and misses the record on
    // entering. The account and its session remain.
    sql(u"DELETE FROM users WHERE id = '%1'"_qs.arg(user.id));

    // Without a country nothing is read: only the message.
    ASSERT_TRUE(ui.type(ui.item(u"nicknameField"_qs), u"Lost"_qs + QString::number(QDateTime::currentMSecsSinceEpoch() % 100000)));
    // The nickname is given, so the missing country is the only reason for the refusal.
    ASSERT_TRUE(ui.click(u"enterAppButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return snackText(ui) == u"Please select your country"; })) << snackText(ui).toStdString();

    ASSERT_TRUE(ui.click(u"countrySelector"_qs));
    QObject *sheet = ui.object(u"countryPickerSheet"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return sheet->property("opened").toBool(); }));
    ASSERT_TRUE(ui.type(ui.item(u"countrySearchField"_qs), u"Nether"_qs));
    ASSERT_TRUE(ui.waitForItem(u"countryRow_NL"_qs));
    ASSERT_TRUE(ui.click(u"countryRow_NL"_qs));
    // The sheet has to be gone before the next click, or it would take the click meant for the
    // button.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); }));
    ASSERT_TRUE(ui.click(u"enterAppButton"_qs));
    // With the country chosen the page goes on to the cloud, finds no user record and answers with
    // the dialog.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"enterAppErrorDialog"_qs) != nullptr; }, 20000));
    ui.screenshot(u"accounts_onboarding_error_dialog"_qs);
    EXPECT_EQ(run->top(), u"OnboardingProfilingRoute");

    ASSERT_TRUE(ui.click(u"backToLoginButton"_qs));
    ASSERT_TRUE(run->reaches(u"SignInRoute"_qs)) << run->top().toStdString();
    // A depth of 1 means that sign-in is the only page left: there is no way back into the
    // onboarding.
    EXPECT_EQ(run->startup->router().depth(), 1);
    // The sign-in page may be shown before the signing out has finished, so the end of the session
    // is waited for.
    EXPECT_TRUE(UiHarness::waitFor([&] {
        return !run->startup->services().get<hortana::infrastructure::CloudService>()->auth().currentSession();
    })) << "the session has ended";
}
