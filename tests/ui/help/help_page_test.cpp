// The settings-and-help page: its rows in their sections and order, the language row that
// follows a language change, the consent row that needs a held user, the events its rows
// record, and the permissions dialog whose settings pages open or say that there is none.
#include "app/i18n/localization.h"
#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"
#include "presentation/help/help_page_model.h"
#include "presentation/help/system_settings_opener.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using hortana::presentation::HelpPageModel;
using hortana::presentation::SystemSettingsOpener;
using hortana::test::UiHarness;

namespace {

// Loads the help page in a test window and checks what its rows show, open and record. The page
// model gets its user, its publish step and its event log from functions over this fixture's
// fields, so a test installs them first, loads the page, clicks and then compares the fields.
// Messages arrive by a second path: the installed snack bar queue reports each change of its
// current message, and the text lands in m_shown. Model, settings opener and snack bars are
// installed through static functions and not owned by a page, so they are emptied after each test.
class HelpPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_queue = std::make_shared<hortana::app::SnackBarQueue>(std::make_shared<hortana::test::FakeScheduler>());
        // The queue is sender and context at once, so the connection, whose lambda holds this
        // fixture, ends with the queue. A change can also mean that no message is left, hence the
        // check before the text is read.
        QObject::connect(m_queue.get(), &hortana::app::SnackBarQueue::currentChanged, m_queue.get(), [this] {
            if (m_queue->current())
                m_shown.append(m_queue->current()->text);
        });
        hortana::presentation::SnackBars::install(m_queue, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The installed functions point into this fixture, which gtest destroys after TearDown, so
        // all three are emptied here and the next test starts without them.
        hortana::presentation::SnackBars::install(nullptr, nullptr, nullptr);
        HelpPageModel::install(std::nullopt);
        SystemSettingsOpener::install(std::nullopt);
    }

    // A page whose model holds `user` (none: nobody) and counts its events.
    void install(std::optional<hortana::domain::CustomUser> user)
    {
        // The user is kept in the field and not copied into the getter: a user published later is
        // what the next read returns.
        m_user = std::move(user);
        HelpPageModel::Sources sources;
        sources.user = [this] { return m_user; };
        // Replaces the held user and counts the call. The counter is not reset by install, so it
        // runs over all cases of one test.
        sources.publish = [this](const hortana::domain::CustomUser &u) {
            m_user = u;
            ++m_published;
        };
        // Events are appended in the order they are recorded, and install does not clear them; a
        // test with several cases clears the list itself.
        sources.track = [this](const QString &event) { m_events << event; };
        sources.websiteUrl = u"https://hortana.example/"_qs;
        HelpPageModel::install(sources);
    }

    std::shared_ptr<hortana::app::SnackBarQueue> m_queue;
    // Texts in the order in which they became current. A message that still waits in the queue is
    // not in here.
    QStringList m_shown;
    std::optional<hortana::domain::CustomUser> m_user;
    int m_published = 0;
    QStringList m_events;
};

// The page's rows top to bottom: headers, rules' neighbours and entries.
const QStringList rowsInOrder{
    u"helpGeneralHeader"_qs, u"helpPermissions"_qs,  u"helpLanguage"_qs,       u"helpPreferences"_qs,
    u"helpUpdates"_qs,       u"helpBlockedUsers"_qs, u"helpSupportHeader"_qs,  u"helpInstructions"_qs,
    u"helpIndex"_qs,         u"helpConfigureTours"_qs, u"helpFaq"_qs,          u"helpOrderCards"_qs,
    u"helpLearnMore"_qs,     u"helpSuggestPlants"_qs, u"helpContact"_qs,       u"helpPersonalLogging"_qs,
    u"helpAbout"_qs,         u"helpRate"_qs,         u"helpLegalHeader"_qs,    u"helpPrivacy"_qs,
    u"helpImprint"_qs,       u"helpTerms"_qs,        u"helpLicenses"_qs,       u"helpDisclaimer"_qs};

} // namespace

// Walks the rows by their position in the window at a narrow and a wide size, in German, then
// switches the language under the loaded page and waits for the language row to follow.
TEST_F(HelpPageTest, TheRowsStandInTheirSectionsInOrderAndTheLanguageRowFollowsTheLanguage)
{
    install(std::nullopt);
    for (const QSize size : {QSize(420, 800), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        UiHarness ui(u"de"_qs);
        ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"HelpPage"_qs, {}, size)) << ui.errors().join(u'\n').toStdString();
        // Below any position in the window, so a first row at 0 still passes the strict
        // comparison.
        qreal previous = -1;
        for (const QString &name : rowsInOrder) {
            QQuickItem *row = ui.item(name);
            ASSERT_NE(row, nullptr) << name.toStdString();
            // Scene coordinates, because a row's own y counts from its parent and could not be
            // compared between rows with different parents.
            const qreal y = row->mapToScene({0, 0}).y();
            // Strictly greater: two rows at the same height fail as well as two in the wrong
            // order.
            EXPECT_GT(y, previous) << name.toStdString() << " follows the row before it";
            previous = y;
        }
        // The harness was started with "de", so the title is the German one and the subtitle shows
        // the code in capitals.
        EXPECT_EQ(ui.item(u"helpTitle"_qs)->property("text").toString(), u"Einstellungen und Hilfe");
        EXPECT_EQ(ui.item(u"helpLanguageSubtitle"_qs)->property("text").toString(), u"DE");
        // The home page's bottom bar, with the fourth destination marked, on a narrow window only.
        const QQuickItem *bottomBar = ui.item(u"appBottomBarHome"_qs);
        // Of the two sizes, 420 takes this branch and 1280 the other.
        if (size.width() < 600) {
            ASSERT_NE(bottomBar, nullptr);
            EXPECT_TRUE(bottomBar->isVisible());
            // The index counts from zero, so the fourth destination is 3.
            EXPECT_EQ(bottomBar->property("selectedIndex").toInt(), 3);
        } else {
            // A wide window may leave the bar out or keep it hidden; either is accepted.
            EXPECT_TRUE(bottomBar == nullptr || !bottomBar->isVisible());
        }
        ui.screenshot(u"help-page-%1"_qs.arg(size.width()));
        ui.localization().setLocale(u"fr"_qs);
        // Polled rather than read once, so the row may follow on a later turn of the event loop.
        EXPECT_TRUE(UiHarness::waitFor(
            [&] { return ui.item(u"helpLanguageSubtitle"_qs)->property("text").toString() == u"FR"; }));
        ui.localization().setLocale(u"en"_qs);
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

// Runs the same tap without and with a user. The event is expected both times, the dialog only the
// second time, and the dialog's changed signal must end in the publish function.
TEST_F(HelpPageTest, TheConsentRowOpensItsDialogOnlyForAHeldUserAndPassesTheSavedConsentOn)
{
    struct Case
    {
        bool withUser;
        bool opens;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.withUser);
        std::optional<hortana::domain::CustomUser> user;
        if (c.withUser) {
            user.emplace();
            user->id = u"u1"_qs;
            // Starts as true so that the change to false further down can be seen in the held
            // user.
            user->allowPersonalLogging = true;
        }
        install(user);
        // Without this the second case would still hold the first one's event and compare two
        // entries with one.
        m_events.clear();
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"HelpPage"_qs, {}, {1280, 800}))
            << ui.errors().join(u'\n').toStdString();
        // Below the window's fold: the row's own tap, as the list's other rows are clicked below.
        QMetaObject::invokeMethod(ui.item(u"helpPersonalLogging"_qs), "clicked");
        EXPECT_EQ(m_events, QStringList{u"help_personal_logging_opened"_qs});
        if (!c.opens) {
            // Popups are given time to settle first; an empty list read straight after the tap
            // could just mean that the dialog is still on its way.
            ASSERT_TRUE(ui.settlePopups());
            EXPECT_TRUE(ui.openPopupNames().isEmpty());
            continue;
        }
        QObject *dialog = ui.waitForPopup(u"personalLoggingDialog"_qs);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->property("userId").toString(), u"u1");
        EXPECT_TRUE(dialog->property("allowed").toBool());
        // The stored consent reaches the held user.
        QMetaObject::invokeMethod(dialog, "changed", Q_ARG(bool, false));
        // The counter was 0 before the first case, so 1 also shows that the case without a user
        // published nothing.
        EXPECT_EQ(m_published, 1);
        // Stops the test before the next line would read through an empty optional.
        ASSERT_TRUE(m_user);
        EXPECT_FALSE(m_user->allowPersonalLogging);
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

// One loaded page serves all seven rows in turn: tap, wait for the named dialog, compare the
// events, close. No user is held, so none of these dialogs may depend on one to open.
TEST_F(HelpPageTest, EachDialogRowOpensItsDialogAndRecordsItsEvent)
{
    install(std::nullopt);
    struct Case
    {
        const char *row;
        const char *dialog;
        const char *event;
    };
    // Row, dialog and event of each case. An empty event means that the row opens its dialog
    // without recording anything.
    const Case cases[] = {{"helpPermissions", "permissionsDialog", "help_permissions_viewed"},
                          {"helpBlockedUsers", "blockedUsersDialog", ""},
                          {"helpConfigureTours", "configureOnboardingDialog", "help_configure_onboarding_viewed"},
                          {"helpSuggestPlants", "suggestPlantDialog", "help_suggest_plant_opened"},
                          {"helpContact", "contactChoiceDialog", "help_contact_us_clicked"},
                          {"helpAbout", "aboutHortanaDialog", "help_about_app_viewed"},
                          {"helpRate", "appRatingDialog", "help_rate_app_clicked"}};
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"HelpPage"_qs, {}, {1280, 800})) << ui.errors().join(u'\n').toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        // Each row is compared with its own event alone, not with those of the rows before it.
        m_events.clear();
        QQuickItem *row = ui.item(QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr);
        QMetaObject::invokeMethod(row, "clicked");
        QObject *dialog = ui.waitForPopup(QString::fromLatin1(c.dialog));
        ASSERT_NE(dialog, nullptr);
        // Reads the first character of the event: for "" that is the closing zero, so
        // helpBlockedUsers must leave the list empty.
        EXPECT_EQ(m_events, *c.event ? QStringList{QString::fromLatin1(c.event)} : QStringList{});
        QMetaObject::invokeMethod(dialog, "close");
        // The next row is tapped only when no popup is left, so the dialog found there cannot be
        // one from an earlier row.
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(HelpPageTest, TheWebsiteRowsJoinTheirPathsToTheSettingOnce)
{
    struct Case
    {
        const char *site;
        const char *products;
        const char *website;
    };
    for (const Case &c : {Case{"https://hortana.example", "https://hortana.example/produkte/", "https://hortana.example/"},
                          Case{"https://hortana.example//", "https://hortana.example/produkte/", "https://hortana.example/"},
                          Case{" https://hortana.example/ ", "https://hortana.example/produkte/", "https://hortana.example/"}}) {
        EXPECT_EQ(HelpPageModel::productsAddress(QString::fromLatin1(c.site)), QString::fromLatin1(c.products));
        EXPECT_EQ(HelpPageModel::websiteAddress(QString::fromLatin1(c.site)), QString::fromLatin1(c.website));
    }
}

// Replaces the desktop by two functions: one says which programs exist, the other notes what would
// be started. Tiles are then clicked with different programs present.
TEST_F(HelpPageTest, APermissionOpensTheFirstSettingsProgramThereOrSaysThereIsNoneAndTheDialogStays)
{
    install(std::nullopt);
    // The programs that count as installed. The finder holds this list by reference, so a later
    // change takes effect without installing the opener again.
    QStringList present;
    QList<QPair<QString, QStringList>> started;
    // The finder answers with a full path, or an empty string for a program that is not there. The
    // starter only notes path and arguments and reports success, so no process runs during the
    // test.
    SystemSettingsOpener::install(SystemSettingsOpener::Platform{
        [&](const QString &program) { return present.contains(program) ? u"/usr/bin/"_qs + program : QString(); },
        [&](const QString &path, const QStringList &arguments) {
            started.append({path, arguments});
            return true;
        }});
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"HelpPage"_qs, {}, {420, 800})) << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(ui.click(u"helpPermissions"_qs));
    QObject *dialog = ui.waitForPopup(u"permissionsDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ui.settlePopups());
    for (const char *kind : {"notifications", "appSettings", "location", "storage"})
        EXPECT_NE(ui.item(u"permissionTile_"_qs + QString::fromLatin1(kind)), nullptr) << kind;
    ui.screenshot(u"help-permissions"_qs);

    // None of the kind's programs: a message, and nothing started.
    ASSERT_TRUE(ui.click(u"permissionTile_notifications"_qs));
    // The whole list is compared, so a second message from the same click would fail too.
    EXPECT_EQ(m_shown, QStringList{u"This desktop has no settings page for this that Hortana can open."_qs});
    EXPECT_TRUE(started.isEmpty());
    // The second choice is there: it is started with its own arguments.
    present = {u"systemsettings"_qs, u"baobab"_qs};
    ASSERT_TRUE(ui.click(u"permissionTile_location"_qs));
    ASSERT_EQ(started.size(), 1);
    // The starter receives the path the finder returned, not the bare program name.
    EXPECT_EQ(started.at(0).first, u"/usr/bin/systemsettings");
    EXPECT_EQ(started.at(0).second, QStringList{u"kcm_location"_qs});
    ASSERT_TRUE(ui.click(u"permissionTile_storage"_qs));
    // One click adds one start. systemsettings is still present here, yet the storage tile leads
    // to baobab.
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started.at(1).first, u"/usr/bin/baobab");
    EXPECT_TRUE(dialog->property("opened").toBool()) << "opening a settings page leaves the dialog open";
    // A kind without commands gives an empty list, and open then answers false.
    EXPECT_TRUE(SystemSettingsOpener::commandsFor(u"camera"_qs).isEmpty());
    EXPECT_FALSE(SystemSettingsOpener::open(u"camera"_qs));
    ASSERT_TRUE(ui.click(u"permissionsClose"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
