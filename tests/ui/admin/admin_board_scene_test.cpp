// The admin board's own actions over installed sources: the cache size of a missing
// temporary folder, the garden dump that waits for an id, the go-to tools, the tour reset
// and the preferences dump.
#include "app/navigation/snack_bar_queue.h"
#include "app/router/app_router.h"
#include "application/preferences/user_preferences.h"
#include "presentation/admin/admin_board_tools.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/home/home_fixture.h"

#include <QQuickItem>
#include <QTemporaryDir>

using namespace hortana;
using presentation::AdminBoardSources;
using test::UiHarness;
namespace homeui = hortana::test::homeui;

namespace {

// Drives the admin board page with clicks and typed ids, and reads the outcome from records the
// fixture keeps. The set-up installs the sources, the snack bar queue and the router through
// static hooks before a test loads the page, and the tear-down takes them out again. A tool's
// effect then shows up in the snack bar texts, the garden events, the router's stack, the
// preferences or an open dialog. GoogleTest builds a new fixture for each test, so the records,
// the route stack and the preferences file start afresh.
class AdminBoardScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file lies in the fixture's own temporary directory, so no test reads or changes the
        // user's real preferences.
        store = std::make_shared<infrastructure::KeyValueStore>(dir.filePath(u"prefs.json"_qs));
        preferences->initialize(store);
        AdminBoardSources sources;
        // Nothing creates this path inside the temporary directory, which is what makes the cache
        // size come out as 0.00 MB.
        sources.temporaryFolder = [this] { return dir.filePath(u"no-such-temporary-folder"_qs); };
        sources.preferences = preferences;
        sources.gardens.state = [this] { return gardenState; };
        // Events are only recorded and never change gardenState, so a test can tell reading the
        // state from sending an event.
        sources.gardens.send = [this](application::GardenEvent event) { sent.append(std::move(event)); };
        AdminBoardSources::install(sources);
        queue = std::make_shared<app::SnackBarQueue>(std::make_shared<test::FakeScheduler>());
        // Texts are copied as each bar becomes current, so a test still finds one after the bar
        // has gone. The check is needed because the current bar may be empty when the signal
        // fires. With the queue as context object, the connection ends with the queue.
        QObject::connect(queue.get(), &app::SnackBarQueue::currentChanged, queue.get(), [this] {
            if (queue->current())
                shown.append(queue->current()->text);
        });
        presentation::SnackBars::install(queue, nullptr, nullptr);
        // The hook gets the address of a fixture member, so it has to be cleared before the
        // fixture is destroyed.
        presentation::NavigationDestinations::useRouter(&router);
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    // Runs before the members are destroyed: the installed lambdas capture this fixture and the
    // router is held by address, so leaving them in place would let later code reach a dead
    // object.
    void TearDown() override
    {
        presentation::NavigationDestinations::useRouter(nullptr);
        AdminBoardSources::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    // Returns false after recording the page's errors, so callers wrap it in ASSERT_TRUE to stop
    // there. A fatal assertion cannot be used here because it returns without a value.
    bool load(UiHarness &ui)
    {
        if (ui.loadPage(u"Hortana.Admin"_qs, u"AdminControlsWidget"_qs, {{u"userId"_qs, u"u1"_qs}}, {620, 760}))
            return true;
        ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        return false;
    }

    QTemporaryDir dir;
    std::shared_ptr<infrastructure::KeyValueStore> store;
    std::shared_ptr<application::UserPreferences> preferences = std::make_shared<application::UserPreferences>();
    // The id and name are what the garden dump test looks for: it types 12 and expects "#12
    // Schattengarten".
    application::GardenState gardenState = application::GardenListLoaded{{homeui::garden(12, u"Schattengarten"_qs, {})}};
    QList<application::GardenEvent> sent;
    std::shared_ptr<app::SnackBarQueue> queue;
    QStringList shown;
    // The guard's callback answers true every time, so navigation does not depend on a sign-in.
    app::AppRouter router{app::AuthGuard([] { return true; })};
};

} // namespace

TEST_F(AdminBoardScene, ShowsEveryBlockAndAMissingTemporaryFolderHasNoCache)
{
    UiHarness ui;
    ASSERT_TRUE(load(ui));
    // Pairs of object name and exact label; a renamed button or a changed label has to be updated
    // here too.
    const std::pair<QString, QString> controls[] = {
        {u"adminBoardHeading"_qs, u"ADMINBOARD"_qs},
        {u"adminUserboardButton"_qs, u"Userboard"_qs},
        {u"adminReportboardButton"_qs, u"Reportboard"_qs},
        {u"adminAnalyticsButton"_qs, u"Analytics (Logs · Features · Bewertungen)"_qs},
        {u"adminCacheSizeButton"_qs, u"Show Cache Size"_qs},
        {u"adminOnboardingTestButton"_qs, u"🎬 Onboarding testen"_qs},
        {u"adminGoToGardenButton"_qs, u"go to GardenID"_qs},
        {u"adminGoToGardenPlantButton"_qs, u"go to GardenPlantID"_qs},
        {u"adminPushIdButton"_qs, u"update one signal id"_qs},
        {u"adminAnimalsButton"_qs, u"Tiere ansehen"_qs},
        {u"adminFetchGardenButton"_qs, u"Fetch Garden Entity"_qs},
        {u"adminIntroTourButton"_qs, u"IntroTour"_qs},
        {u"adminResetTourButton"_qs, u"hasntseen tour"_qs},
        {u"adminPreferencesButton"_qs, u"read preferences"_qs},
    };
    for (const auto &[name, label] : controls) {
        QQuickItem *control = ui.item(name);
        ASSERT_TRUE(control) << name.toStdString();
        EXPECT_EQ(control->property("text").toString(), label);
        EXPECT_TRUE(control->isVisible() && control->isEnabled()) << name.toStdString();
    }
    ui.screenshot(u"admin_board"_qs);

    ASSERT_TRUE(ui.click(u"adminCacheSizeButton"_qs));
    // The text is polled for, since the size need not be reported by the time the click returns.
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown.contains(u"Cache size: 0.00 MB"_qs); })) << shown.join(u", "_qs).toStdString();
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AdminBoardScene, TheGardenDumpWaitsForAnIdAndShowsTheGardenState)
{
    UiHarness ui;
    ASSERT_TRUE(load(ui));
    ASSERT_TRUE(ui.click(u"adminFetchGardenButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return homeui::findVisible(ui, u"adminGardenIdField"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    // Three blanks stand for an id that is not empty but holds nothing usable.
    ASSERT_TRUE(ui.type(homeui::findVisible(ui, u"adminGardenIdField"_qs), u"   "_qs));
    ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"adminGardenIdFetch"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(ui.openPopup(u"adminGardenIdDialog"_qs)) << "blanks keep the dialog open";
    EXPECT_FALSE(ui.openPopup(u"adminGardenEntityDialog"_qs));

    ASSERT_TRUE(ui.type(homeui::findVisible(ui, u"adminGardenIdField"_qs), u"12"_qs));
    ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"adminGardenIdFetch"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"adminGardenEntityDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    // A usable id replaces the question with the answer: the id dialog must be gone once the
    // entity dialog is open.
    EXPECT_FALSE(ui.openPopup(u"adminGardenIdDialog"_qs));
    QQuickItem *content = homeui::findVisible(ui, u"adminTextDialogContent"_qs);
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->property("text").toString().contains(u"#12 Schattengarten"_qs))
        << content->property("text").toString().toStdString();
    ui.screenshot(u"admin_board_garden_entity"_qs);
    ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"adminTextDialogClose"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"adminGardenEntityDialog"_qs) == nullptr; }));
    // The garden shown came through the state source, so the event record must still be empty.
    EXPECT_TRUE(sent.isEmpty()) << "the dump only reads";
}

TEST_F(AdminBoardScene, TheGoToToolsOpenAnyUsersGardenAndGardenPlant)
{
    UiHarness ui;
    ASSERT_TRUE(load(ui));
    // Both tools ask for their id through the same field and confirm button, so one helper serves
    // both. It returns false at the first step that fails.
    const auto goTo = [&](const QString &button, const QString &id) {
        if (!ui.click(button))
            return false;
        QQuickItem *field = nullptr;
        // The assignment inside the condition keeps the item that ended the wait, so the field is
        // typed into without a second search.
        if (!UiHarness::waitFor([&] { return (field = homeui::findVisible(ui, u"goToIdField"_qs)); }) || !ui.settlePopups())
            return false;
        return ui.type(field, id) && ui.click(homeui::findVisible(ui, u"goToIdConfirm"_qs));
    };

    // The garden bloc follows every user's gardens with this one selected before its page opens.
    ASSERT_TRUE(goTo(u"adminGoToGardenButton"_qs, u"77"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"GardenDetailRoute"_qs; }))
        << router.topRouteName().toStdString();
    const QVariantMap garden = router.stack().last().args;
    EXPECT_EQ(garden.value(u"gardenId"_qs).toLongLong(), 77);
    EXPECT_FALSE(garden.value(u"isOwningGarden"_qs).toBool());
    // The size is asserted first because taking the first element of an empty list is not allowed.
    ASSERT_EQ(sent.size(), 1);
    // get_if gives null when the event is of another kind, and the next assertion stops the test
    // before it is dereferenced.
    const auto *watch = std::get_if<application::WatchAllGardensEvent>(&sent.first());
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->scope, domain::GardenAccessScope::adminAll);
    EXPECT_EQ(watch->gardenId, std::optional<qint64>(77));
    ASSERT_TRUE(ui.settlePopups());

    // A garden plant opens straight away; the garden bloc is left alone.
    router.replaceAll({{u"HomeRoute"_qs, {}}});
    ASSERT_TRUE(goTo(u"adminGoToGardenPlantButton"_qs, u"313"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"GardenPlantDetailRoute"_qs; }))
        << router.topRouteName().toStdString();
    EXPECT_EQ(router.stack().last().args.value(u"gardenPlantId"_qs).toLongLong(), 313);
    // Still the one event from the garden tool above: opening garden plant 313 added none.
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AdminBoardScene, TheTourResetAndThePreferencesDump)
{
    // The stored flag starts as true, false or absent, and each start must end as a stored false,
    // not as a removed key. Each round loads the page in a new harness.
    for (const std::optional<bool> before : {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
        if (before)
            store->setBool(u"has_seen_tour"_qs, *before);
        else
            store->remove(u"has_seen_tour"_qs);
        UiHarness ui;
        ASSERT_TRUE(load(ui));
        ASSERT_TRUE(ui.click(u"adminResetTourButton"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] { return preferences->getBool(u"has_seen_tour"_qs) == std::optional(false); }))
            << before.value_or(-1);
    }

    // Together with the false left by the last round, this gives the two entries expected at the
    // start of the dump.
    store->setString(u"preferred_language"_qs, u"de"_qs);
    UiHarness ui;
    ASSERT_TRUE(load(ui));
    ASSERT_TRUE(ui.click(u"adminPreferencesButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"adminPreferencesDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    // The popup is looked up again after settling, so the title is read from the dialog that is
    // open now.
    QObject *dialog = ui.openPopup(u"adminPreferencesDialog"_qs);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), u"Preferences Debug"_qs);
    const QString text = homeui::findVisible(ui, u"adminTextDialogContent"_qs)->property("text").toString();
    EXPECT_TRUE(text.startsWith(u"🧾 Preferences DEBUG DUMP:\n🔑 has_seen_tour = false\n🔑 preferred_language = de"_qs))
        << text.toStdString();
    // This test never stores that key, so the dump has to print null for it rather than leave the
    // line out.
    EXPECT_TRUE(text.endsWith(u"⏱ last_update_check_silent = null"_qs)) << text.toStdString();
    ui.screenshot(u"admin_board_preferences"_qs);
}
