// The help dialogs: the about dialog's version and build, the consent that writes its one
// column (also unchanged) and stays open when that fails, the support mail's address, and
// the update check, configured once per run, that says when the feed fails and offers a
// newer release's download page.
#include "presentation/help/help_contacts.h"
#include "presentation/help/personal_logging_consent.h"
#include "presentation/help/update_checker.h"
#include "domain/core/db_failure.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

using hortana::presentation::HelpContacts;
using hortana::presentation::PersonalLoggingConsent;
using hortana::presentation::UpdateChecker;
using hortana::services::DesktopUpdater;
using hortana::test::UiHarness;

TEST(HelpDialogsTest, TheAboutDialogShowsTheVersionAndTheBuild)
{
    // A narrow and a wide window, with a fresh harness for each. The width goes into the
    // screenshot's name, giving about-390 and about-1280.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Help"_qs, u"AboutHortanaDialog"_qs,
                                 {{u"version"_qs, u"1.4.0"_qs}, {u"build"_qs, u"27"_qs}}, size))
            << ui.errors().join(u'\n').toStdString();
        QObject *dialog = ui.object(u"aboutHortanaDialog"_qs);
        ASSERT_NE(dialog, nullptr);
        // The dialog is known here only as a QObject, so open is invoked by name. The property
        // opened turns true once the popup is fully open, hence the wait before reading texts and
        // clicking.
        QMetaObject::invokeMethod(dialog, "open");
        ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
        EXPECT_EQ(ui.item(u"aboutVersion"_qs)->property("text").toString(), u"v1.4.0");
        EXPECT_EQ(ui.item(u"aboutBuild"_qs)->property("text").toString(), u"Build 27");
        ui.screenshot(u"about-%1"_qs.arg(size.width()));
        ASSERT_TRUE(ui.click(u"aboutOk"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

// Needs no scene: the address is built by a plain function, and the subject has to be part of the
// link.
TEST(HelpDialogsTest, TheSupportMailHasItsSubject)
{
    EXPECT_EQ(HelpContacts::supportMail(u"help@hortana.example"_qs).toString(),
              u"mailto:help@hortana.example?subject=Support-Anfrage");
}

TEST(HelpDialogsTest, TheConsentWritesItsOneColumnAlsoUnchangedAndStaysOpenWhenThatFails)
{
    QList<nlohmann::ordered_json> written;
    bool failing = false;
    PersonalLoggingConsent::install(
        [&](QString userId, nlohmann::ordered_json columns) -> QCoro::Task<hortana::domain::UnitResult> {
            // An EXPECT is required here, since a failing ASSERT contains a plain return, which a
            // coroutine does not allow.
            EXPECT_EQ(userId, u"u1");
            // Recorded before the failure is decided, so a failed attempt is visible as well and
            // the wait for a write works in both outcomes.
            written << columns;
            if (failing)
                co_return std::unexpected(hortana::domain::DBFailure::unexpectedWithMessage(u"offline"_qs));
            co_return hortana::domain::UnitResult{};
        });
    struct Case
    {
        bool allowed;
        bool tick;
        bool fails;
    };
    // In order: saving an untouched box writes false; ticking it writes true; unticking an allowed
    // one writes false and the write fails.
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.allowed << c.tick << c.fails);
        written.clear();
        failing = c.fails;
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Help"_qs, u"PersonalLoggingDialog"_qs,
                                 {{u"userId"_qs, u"u1"_qs}, {u"allowed"_qs, c.allowed}}, {390, 844}))
            << ui.errors().join(u'\n').toStdString();
        QObject *dialog = ui.object(u"personalLoggingDialog"_qs);
        ASSERT_NE(dialog, nullptr);
        // Created before the save so that no emission is missed. The signal is named as a string
        // because no C++ member pointer for it is at hand.
        QSignalSpy changed(dialog, SIGNAL(changed(bool)));
        QMetaObject::invokeMethod(dialog, "open");
        ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
        if (c.tick) {
            ASSERT_TRUE(ui.click(u"personalLoggingEnable"_qs));
        }
        // The click toggles the box, so the expected value is the opposite of the initial one if
        // it was clicked: allowed true with a click expects false.
        const bool flag = c.tick ? !c.allowed : c.allowed;
        if (!c.fails)
            ui.screenshot(u"personal-logging"_qs);
        ASSERT_TRUE(ui.click(u"personalLoggingSave"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !written.isEmpty(); }));
        // Comparing the whole object also proves that no other column is sent along.
        EXPECT_EQ(written.front(), (nlohmann::ordered_json{{"allow_personal_logging", flag}}));
        if (c.fails) {
            // Waits for the button to be usable again, so the user can retry; only then are the
            // dialog, its box and the missing signal checked.
            EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"personalLoggingSave"_qs)->isEnabled(); }));
            EXPECT_TRUE(dialog->property("opened").toBool());
            EXPECT_EQ(dialog->property("flag").toBool(), flag) << "the box stays as it was";
            EXPECT_EQ(changed.size(), 0);
        } else {
            // An ASSERT, because the next line reads the first emission and would be out of range
            // without one.
            ASSERT_TRUE(UiHarness::waitFor([&] { return changed.size() == 1; }));
            EXPECT_EQ(changed.at(0).at(0).toBool(), flag);
            EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
        }
    }
    // The installed function refers to locals of this test, so it is removed before they are gone.
    PersonalLoggingConsent::install(std::nullopt);
}

TEST(HelpDialogsTest, TwoChecksConfigureOnceAFailingFeedSaysSoANewerReleaseOffersItsPage)
{
    QList<QUrl> asked;
    QByteArray feed;
    // One fetch function serves both checks, as it sees the feed variable by reference: empty
    // gives an error answer, filled gives its content.
    UpdateChecker::install([&](QUrl url) -> QCoro::Task<DesktopUpdater::FeedAnswer> {
        asked << url;
        if (feed.isEmpty())
            co_return DesktopUpdater::FeedAnswer{std::nullopt, u"HTTP 404"_qs};
        co_return DesktopUpdater::FeedAnswer{feed, QString()};
    });
    UiHarness ui;
    // Loaded to have a window whose content item can be passed to the checker as the place for its
    // dialogs.
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"SnackBarHost"_qs, {}, {390, 844}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *page = ui.window()->contentItem();

    // The feed is still empty, so the fetch answers with the error and the failure dialog is
    // expected.
    UpdateChecker::checkForUpdates(page);
    QObject *failed = ui.waitForPopup(u"updateCheckFailedDialog"_qs);
    ASSERT_NE(failed, nullptr);
    ui.screenshot(u"update-check-failed"_qs);
    ASSERT_TRUE(ui.click(u"updateCheckFailedOk"_qs));
    // The first dialog has to be gone before the second check, so that the popups seen later
    // belong to that one.
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));

    // The version shown to the user comes from shortVersionString, 99.0.0, and not from version,
    // 5; the description becomes the notes and the link the download page.
    feed = R"(<rss><channel><item><shortVersionString>99.0.0</shortVersionString><version>5</version>
<description>Everything new.</description><link>https://hortana.example/download</link></item></channel></rss>)";
    UpdateChecker::checkForUpdates(page);
    QObject *offered = ui.waitForPopup(u"updateAvailableDialog"_qs);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->property("version").toString(), u"99.0.0");
    EXPECT_EQ(offered->property("downloadPage").toUrl(), QUrl(u"https://hortana.example/download"_qs));
    EXPECT_TRUE(ui.item(u"updateAvailableNotes"_qs)->property("text").toString() == u"Everything new.");
    ui.screenshot(u"update-available"_qs);
    ASSERT_TRUE(ui.click(u"updateLater"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));

    // Two checks have run: the feed was fetched twice, but the updater was configured once.
    EXPECT_EQ(UpdateChecker::configurations(), 1);
    ASSERT_EQ(asked.size(), 2);
    // Only the end of the address is compared, which leaves the host open.
    EXPECT_TRUE(asked.at(0).toString().endsWith(u"/storage/v1/object/public/app-releases/windows/appcast.xml"));
    EXPECT_EQ(UpdateChecker::updater()->scheduledCheckInterval(), 86400);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    // The fetch function refers to the local list and feed, so it is removed before they go out of
    // scope.
    UpdateChecker::install(std::nullopt);
}

TEST(HelpDialogsTest, TheContactChoiceOffersMailAndMessageAndAMessageWithoutASupportAccountOpensNothing)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Help"_qs, u"ContactChoiceDialog"_qs, {}, {390, 844}))
        << ui.errors().join(u'\n').toStdString();
    QObject *dialog = ui.object(u"contactChoiceDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_TRUE(ui.item(u"contactViaMail"_qs)->isVisible());
    ui.screenshot(u"contact-choice"_qs);
    // A scene has no support account: the message choice closes and opens no sheet.
    ASSERT_TRUE(ui.click(u"contactViaMessage"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
    // An empty popup list could also be the moment between the choice closing and a sheet opening,
    // so the popups are left to settle before the sheet's absence is checked.
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_FALSE(ui.openPopupNames().contains(u"genericMessageSheet"_qs));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
