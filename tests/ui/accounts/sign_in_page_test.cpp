// The sign-in page and its e-mail sheet as scenes: everything the page shows,
// at a phone's and a desktop's width, and the sheet's field messages.
#include "support/layout_checks.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using hortana::test::UiHarness;

TEST(SignInPageTest, ShowsProvidersLegalNoticeEmailButtonAndRegistration)
{
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Accounts"_qs, u"SignInPage"_qs, {}, size)) << ui.errors().join(u'\n').toStdString();
        for (const char *name : {"appleSignInButton", "legalNoticeBox", "emailSignInButton", "registerLink", "accountLogo"})
            EXPECT_NE(ui.item(QString::fromLatin1(name)), nullptr) << name;
        // The Google button comes once the availability check has answered.
        EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"googleSignInButton"_qs)->isVisible(); }));
        EXPECT_EQ(ui.item(u"accountTitle"_qs)->property("text").toString(), u"Welcome");
        EXPECT_FALSE(ui.item(u"testAccountLink"_qs)->isVisible()) << "no test account is set";
        const QString notice = ui.item(u"legalNoticeText"_qs)->property("text").toString();
        EXPECT_TRUE(notice.contains(u"href=\"tTERMS_TITLE\">Terms of use</a>")) << notice.toStdString();
        EXPECT_TRUE(notice.contains(u"Privacy statement")) << notice.toStdString();
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        ui.screenshot(u"sign_in_page_%1"_qs.arg(size.width()));
    }
}

TEST(SignInPageTest, TheEmailSheetShowsEachFieldsMessageAndKeepsTheText)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Accounts"_qs, u"SignInPage"_qs, {}, {1280, 800}));
    ASSERT_TRUE(ui.click(u"emailSignInButton"_qs));
    ASSERT_TRUE(ui.waitForItem(u"loginEmailField"_qs));
    ui.settlePopups();
    ASSERT_TRUE(ui.type(ui.item(u"loginEmailField"_qs), u"a@b"_qs));
    ASSERT_TRUE(ui.type(ui.item(u"loginPasswordField"_qs), u"abc"_qs));
    ASSERT_TRUE(ui.click(u"loginSignInButton"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"loginEmailError"_qs)->isVisible(); }));
    EXPECT_EQ(ui.item(u"loginEmailError"_qs)->property("text").toString(), u"This is not a valid e-mail address");
    EXPECT_EQ(ui.item(u"loginPasswordError"_qs)->property("text").toString(), u"The password is too short");
    EXPECT_EQ(ui.item(u"loginEmailField"_qs)->property("text").toString(), u"a@b");
    EXPECT_EQ(ui.item(u"loginPasswordField"_qs)->property("echoMode").toInt(), 2) << "hidden until the eye is pressed";
    ASSERT_TRUE(ui.click(u"loginPasswordEye"_qs));
    EXPECT_EQ(ui.item(u"loginPasswordField"_qs)->property("echoMode").toInt(), 0);
    ui.screenshot(u"login_sheet_field_errors"_qs);

    // "forgot_password" before a valid e-mail was ever taken asks for it first.
    ASSERT_TRUE(ui.click(u"forgotPasswordLink"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.object(u"recoveryMessageDialog"_qs)->property("opened").toBool(); }));
    EXPECT_TRUE(ui.item(u"recoveryMessageText"_qs)->property("text").toString().startsWith(u"Please sign in once"));
    ui.screenshot(u"login_sheet_email_first"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// The controls follow each other without overlapping at a short and a tall window, narrow
// and wide: the Google button, which comes a turn later, has its place kept beforehand.
TEST(SignInPageTest, TheControlsNeverOverlapAtAnyWindowHeight)
{
    for (const QSize size : {QSize(390, 640), QSize(390, 1000), QSize(1280, 640), QSize(1280, 1200)}) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Accounts"_qs, u"SignInPage"_qs, {}, size)) << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"googleSignInButton"_qs)->isVisible(); }));
        hortana::test::expectStacked(ui,
                                     {u"appleSignInButton"_qs, u"googleSignInButton"_qs, u"legalNoticeBox"_qs,
                                      u"emailSignInButton"_qs, u"registerLink"_qs},
                                     size);
        ui.screenshot(u"sign_in_page_%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
}
