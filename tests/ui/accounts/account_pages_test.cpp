// The registration, onboarding profile and password pages as scenes, at a
// phone's and a desktop's width: their field messages, the masked passwords,
// the country selector with the picker sheet, and controls that never overlap.
#include "support/layout_checks.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using hortana::test::UiHarness;
using hortana::test::expectStacked;

namespace {

// Each page test loads its scene once per size, with a new UiHarness each time. The width also
// ends the screenshot's name, so two entries of equal width would share one name.
const QList<QSize> widths{QSize(390, 844), QSize(1280, 800)};

} // namespace

TEST(AccountPagesTest, RegisterShowsEachFieldsMessageWithTheTermsAcceptedAndMasksThePassword)
{
    for (const QSize size : widths) {
        UiHarness ui;
        // The load is asserted because the lines below use the found items without checking them.
        // A failed assertion leaves the whole test, so a failure at the first width also skips the
        // second.
        ASSERT_TRUE(ui.loadPage(u"Hortana.Accounts"_qs, u"RegisterPage"_qs, {}, size)) << ui.errors().join(u'\n').toStdString();
        EXPECT_EQ(ui.item(u"accountTitle"_qs)->property("text").toString(), u"Register");
        QQuickItem *password = ui.item(u"registerPasswordField"_qs);
        // In Qt Quick's echo modes 2 is Password and 0 is Normal. The value is read through the
        // property system, so it is compared as a number.
        EXPECT_EQ(password->property("echoMode").toInt(), 2) << "hidden until the eye is pressed";
        ASSERT_TRUE(ui.type(ui.item(u"registerEmailField"_qs), u"a@b.c.de"_qs));
        ASSERT_TRUE(ui.type(password, u"abcde"_qs));
        ASSERT_TRUE(ui.type(ui.item(u"registerReferralField"_qs), u"abc12"_qs));
        EXPECT_EQ(ui.item(u"registerReferralField"_qs)->property("text").toString(), u"ABC12") << "typed in capitals";
        // The terms are ticked before submitting, because without them the form shows only the
        // terms' own message and leaves the fields unvalidated.
        ASSERT_TRUE(ui.click(u"registerTermsCheck"_qs));
        ASSERT_TRUE(ui.click(u"registerButton"_qs));
        // Only the e-mail message is waited for. The password message is read right after it, so
        // both have to arrive together.
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"registerEmailError"_qs)->isVisible(); }));
        EXPECT_EQ(ui.item(u"registerEmailError"_qs)->property("text").toString(), u"This is not a valid e-mail address");
        EXPECT_EQ(ui.item(u"registerPasswordError"_qs)->property("text").toString(), u"The password is too short");
        EXPECT_EQ(ui.item(u"registerEmailField"_qs)->property("text").toString(), u"a@b.c.de") << "typed text stays";
        // The pointer taken before the typing is used again here, so the eye has to switch the
        // mode of the same item.
        ASSERT_TRUE(ui.click(u"registerPasswordEye"_qs));
        EXPECT_EQ(password->property("echoMode").toInt(), 0);
        // The three documents are links inside one text. Each link's target is the bare key, for
        // example href="tTERMS_TITLE".
        const QString terms = ui.item(u"registerTermsText"_qs)->property("text").toString();
        for (const char *link : {"tTERMS_TITLE", "tDISCLAIMER_TITLE", "tPRIVACY_TITLE"})
            EXPECT_TRUE(terms.contains(u"href=\"%1\""_qs.arg(QString::fromLatin1(link)))) << link;
        // This runs while both error messages are visible, so the form is checked with the extra
        // lines between its fields.
        expectStacked(ui,
                      {u"registerEmailField"_qs, u"registerEmailError"_qs, u"registerPasswordField"_qs,
                       u"registerPasswordError"_qs, u"registerReferralField"_qs, u"registerReferralHelper"_qs,
                       u"registerTermsText"_qs, u"registerButton"_qs, u"registerBackToLogin"_qs},
                      size);
        // Read at the end, so that errors from the typing and the clicks count as well as those
        // from loading.
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        ui.screenshot(u"register_page_errors_%1"_qs.arg(size.width()));
    }
}

TEST(AccountPagesTest, OnboardingProfilePicksTheCountryFromTheSheet)
{
    for (const QSize size : widths) {
        UiHarness ui;
        // The page gets its user through routeArgs, as a map within a map. Here only the id is
        // given.
        ASSERT_TRUE(ui.loadPage(u"Hortana.Accounts"_qs, u"OnboardingProfilingPage"_qs,
                                {{u"routeArgs"_qs, QVariantMap{{u"user"_qs, QVariantMap{{u"id"_qs, u"u1"_qs}}}}}}, size))
            << ui.errors().join(u'\n').toStdString();
        // Before a choice the selector shows its placeholder and hides the flag. Both are checked
        // again after the pick.
        EXPECT_EQ(ui.item(u"countrySelectorText"_qs)->property("text").toString(), u"Select a country");
        EXPECT_FALSE(ui.item(u"countrySelectorFlag"_qs)->isVisible());
        QQuickItem *bio = ui.item(u"bioField"_qs);
        // The limit follows the field's own font: with 16 pixel text the field must be at least 64
        // pixels high.
        EXPECT_GE(bio->height(), 4 * bio->property("font").value<QFont>().pixelSize()) << "room for four lines";

        ASSERT_TRUE(ui.click(u"countrySelector"_qs));
        // The search field belongs to the sheet, so the sheet must be open before the field is
        // looked up and typed into.
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"countryPickerSheet"_qs) != nullptr; }));
        // Austria and Australia both begin with these letters, so the row is picked by its country
        // code, AT, and not by its place in the list. The row is waited for before it is clicked.
        ASSERT_TRUE(ui.type(ui.item(u"countrySearchField"_qs), u"austr"_qs));
        ASSERT_TRUE(ui.waitForItem(u"countryRow_AT"_qs));
        ui.screenshot(u"onboarding_country_sheet_%1"_qs.arg(size.width()));
        ASSERT_TRUE(ui.click(u"countryRow_AT"_qs));
        // The sheet has to be gone before the page beneath it is read and measured.
        ASSERT_TRUE(ui.settlePopups());
        EXPECT_EQ(ui.item(u"countrySelectorText"_qs)->property("text").toString(), u"Austria");
        QQuickItem *flag = ui.item(u"countrySelectorFlag"_qs);
        EXPECT_TRUE(flag->isVisible());
        EXPECT_EQ(flag->width(), 26);
        EXPECT_EQ(flag->height(), 16);
        // Measured after the pick, when the selector holds the flag and the country's name in
        // place of the placeholder.
        expectStacked(ui, {u"nicknameField"_qs, u"countrySelector"_qs, u"bioField"_qs, u"enterAppButton"_qs}, size);

        // The keyboard reaches the selector and opens the sheet as well.
        ui.item(u"countrySelector"_qs)->forceActiveFocus();
        // The key goes to whatever has the focus, which is why the selector is given it on the
        // line before.
        ui.key(Qt::Key_Space);
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"countryPickerSheet"_qs) != nullptr; }));
        // Escape leaves the sheet without a pick. The popups must settle again before the final
        // error check and the screenshot.
        ui.key(Qt::Key_Escape);
        ASSERT_TRUE(ui.settlePopups());
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        ui.screenshot(u"onboarding_profile_%1"_qs.arg(size.width()));
    }
}

// Runs the three password pages through the same checks, each at both widths. A new page needs
// only a row in the table.
TEST(AccountPagesTest, PasswordPagesMaskTheirFieldsAndShowTheirTitles)
{
    struct Case
    {
        const char *page;
        const char *title;
        // The object names of the page's fields. The same list serves the lookup, the mask check
        // and the layout check.
        QStringList fields;
    };
    const Case cases[] = {
        {"ChangePasswordPage", "Change password",
         {u"changePasswordField_current_password"_qs, u"changePasswordField_new_password"_qs,
          u"changePasswordField_confirm_new_password"_qs}},
        {"ResetPasswordFallbackPage", "Reset password", {u"fallbackEmailField"_qs, u"fallbackCodeField"_qs}},
        {"ResetPasswordPage", "Change password", {u"newPasswordField"_qs}},
    };
    for (const Case &c : cases) {
        for (const QSize size : widths) {
            UiHarness ui;
            // All three pages are given the same arguments, an access token with a placeholder
            // value, so that one call can load any row.
            ASSERT_TRUE(ui.loadPage(u"Hortana.Accounts"_qs, QString::fromLatin1(c.page),
                                    {{u"routeArgs"_qs, QVariantMap{{u"accessToken"_qs, u"t"_qs}}}}, size))
                << ui.errors().join(u'\n').toStdString();
            EXPECT_EQ(ui.item(u"accountTitle"_qs)->property("text").toString(), QString::fromLatin1(c.title)) << c.page;
            EXPECT_TRUE(ui.item(u"accountBackButton"_qs)->isVisible()) << c.page;
            for (const QString &field : c.fields) {
                QQuickItem *item = ui.item(field);
                // The item is used directly below, so a missing field has to stop the test here
                // and be named in the message.
                ASSERT_NE(item, nullptr) << field.toStdString();
                // The first letter is left out because the comparison is case-sensitive: this
                // matches newPasswordField as well as changePasswordField_current_password. The
                // fallback page's e-mail and code fields do not match and are not expected to be
                // masked.
                if (field.contains(u"assword")) {
                    EXPECT_EQ(item->property("echoMode").toInt(), 2) << field.toStdString();
                }
            }
            expectStacked(ui, c.fields, size);
            EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
            // The page's name and the width make the picture's name, for example
            // ResetPasswordPage_390, so the six runs keep separate pictures.
            ui.screenshot(u"%1_%2"_qs.arg(QString::fromLatin1(c.page)).arg(size.width()));
        }
    }
}
