// The overview menu and the garden menu on a fake app: offline refusals, the sync's
// messages, the UI mode, the administrator entries, the planning entry, a visitor's menu,
// and deleting a garden, which leaves the overview alone on the stack.
#include "gardens_ui_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "app/router/app_router.h"
#include "presentation/core/snack_bars.h"
#include "presentation/core/app_settings.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/garden_map/garden_map_opener.h"
#include "presentation/statistics/garden_handle.h"
#include "support/captured_logs.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

using hortana::domain::Garden;
using hortana::domain::PlantStatus;
using hortana::presentation::AppSettings;
using hortana::presentation::GardenHandle;
using hortana::test::UiHarness;
namespace gardensui = hortana::test::gardensui;
namespace statsui = hortana::test::statsui;

namespace {

// Each test places a menu in a fresh page, opens it and clicks an entry by its object name. The
// effects show up in the fake app, the snack bar queue, the router's stack or the settings. `ui`
// is declared last and so destroyed first, which lets the scene go before the handle and the
// router it uses.
class GardenMenusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake.installScene(&router);
        hortana::presentation::SnackBars::install(queue, nullptr, nullptr);
        // The stack starts as the overview with garden 1 on top, as if the user had opened that
        // garden. Tests that expect the garden page to stay, or the overview alone to remain,
        // depend on these two entries.
        router.replaceAll({{u"GardenRoutes"_qs, {}}, {u"GardenDetailRoute"_qs, {{u"gardenId"_qs, 1}}}});
        // The root future mode outlives each scene: every test starts with it off.
        future()->setFutureMode(false);
        // The switch may take effect only later, so the next test waits for it, for a second at
        // most.
        UiHarness::waitFor([this] { return !future()->isFutureMode(); }, 1000);
    }
    void TearDown() override
    {
        gardensui::FakeGardens::uninstall();
        hortana::presentation::SnackBars::install(nullptr, nullptr, nullptr);
        // The settings are one instance for the whole process, so a mode changed by a test would
        // carry over into the next one.
        settings()->setUiMode(AppSettings::UiMode::simple);
    }

    // Loads a new page and places `body` inside a tool bar. Returns null if either step fails; a
    // placement failure also reports the QML error.
    QQuickItem *place(const QByteArray &body)
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {1280, 800}))
            return nullptr;
        QString error;
        QQuickItem *item = statsui::place(ui,
                                          "import QtQuick\nimport QtQuick.Controls\nimport Hortana.Garden\n"
                                          "import Hortana.Gardens\nToolBar { width: 600; " + body + " }\n",
                                          &error);
        EXPECT_NE(item, nullptr) << error.toStdString();
        return item;
    }
    // The garden menu for `garden`, opened.
    QQuickItem *openGardenMenu(bool planningShown = true, bool owning = true)
    {
        // The two flags are written into the QML source as text, so the menu has them from its
        // creation on. The garden is an object and cannot be written that way; it is set as a
        // property afterwards.
        QQuickItem *bar = place(QByteArray("GardenPopupMenu { objectName: 'menuButton'; x: 500; planningShown: ")
                                + (planningShown ? "true" : "false") + "; isOwningGarden: "
                                + (owning ? "true" : "false") + " }");
        if (!bar)
            return nullptr;
        QQuickItem *button = statsui::findItem(ui, u"menuButton"_qs);
        button->setProperty("garden", QVariant::fromValue(static_cast<QObject *>(&handle)));
        EXPECT_TRUE(ui.click(button));
        // The entries can only be found and clicked reliably once the popup has finished opening.
        ui.settlePopups();
        return button;
    }
    // Returns the button, so a test can watch its signals or click it again without placing a new
    // one.
    QQuickItem *openOverviewMenu()
    {
        if (!place("DropMenuGarden { objectName: 'menuButton'; x: 500 }"))
            return nullptr;
        QQuickItem *button = statsui::findItem(ui, u"menuButton"_qs);
        EXPECT_TRUE(ui.click(button));
        ui.settlePopups();
        return button;
    }
    bool shown(const QString &name) const
    {
        QQuickItem *item = statsui::findItem(ui, name);
        return item && item->isVisible() && item->height() > 0;
    }
    // The shown labels of the open menu, in order.
    QStringList labels(const QString &prefix) const
    {
        QStringList out;
        // The search starts one level above the content item where there is one, so popups that
        // lie beside the page's content are found as well.
        QList<QQuickItem *> pending{ui.window()->contentItem()->parentItem() ? ui.window()->contentItem()->parentItem()
                                                                              : ui.window()->contentItem()};
        QList<std::pair<qreal, QString>> found;
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            // The prefix picks the entries of one menu. Hidden entries and those collapsed to zero
            // height are left out, as a user would not see them.
            if (item->objectName().startsWith(prefix) && item->isVisible() && item->height() > 0)
                found.append({item->mapToScene({0, 0}).y(), item->property("label").toString()});
            pending.append(item->childItems());
        }
        // The walk goes level by level and does not follow the order on screen, so the labels are
        // sorted by their vertical position in the scene.
        std::sort(found.begin(), found.end());
        for (const auto &[y, label] : found)
            out.append(label);
        return out;
    }
    // The process-wide instance every engine shares (the type registry may not know it yet).
    static AppSettings *settings() { return &AppSettings::instance(); }
    // The provider is shared beyond a single scene, which is why SetUp has to reset it.
    hortana::presentation::FutureModeProvider *future()
    {
        return hortana::presentation::RootFutureMode::provider();
    }

    gardensui::FakeGardens fake;
    std::shared_ptr<hortana::app::SnackBarQueue> queue = std::make_shared<hortana::app::SnackBarQueue>();
    // Garden 1 with one planted plant. The tests rely on its id and its name, for instance in the
    // delete event and the dialog title.
    GardenHandle handle{gardensui::garden(1, u"Obstwiese"_qs, {{1, PlantStatus::planted}})};
    // The guard's condition is always true, so no route is held back for a missing login.
    hortana::app::AppRouter router{hortana::app::AuthGuard([] { return true; })};
    UiHarness ui;
};

} // namespace

// Every entry has to leave its own effect undone and show the same message, including those that
// would only change a local setting.
TEST_F(GardenMenusTest, OfflineTheOverviewMenuRefusesEveryEntry)
{
    fake.setOnline(false);
    const bool futureBefore = future()->isFutureMode();
    for (const char *value : {"ADD", "FUTUREMODE", "syncNow", "uiSimple", "uiExpert"}) {
        ASSERT_NE(openOverviewMenu(), nullptr);
        // Clears the message of the round before, so the one found after the click belongs to this
        // entry.
        queue->hideCurrent(true);
        const AppSettings::UiMode before = settings()->uiMode();
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"dropMenuGarden_"_qs + QString::fromLatin1(value)))) << value;
        EXPECT_EQ(settings()->uiMode(), before) << value;
        ASSERT_TRUE(queue->current().has_value()) << value;
        EXPECT_EQ(queue->current()->text, u"No internet connection: a garden can only be created online."_qs) << value;
    }
    EXPECT_TRUE(fake.messages.isEmpty()) << "no sync was started";
    EXPECT_EQ(future()->isFutureMode(), futureBefore);
}

TEST_F(GardenMenusTest, TheOverviewMenuSetsTheUiModeAndFutureModeAndSyncs)
{
    ASSERT_NE(openOverviewMenu(), nullptr);
    ui.screenshot(u"gardens_overview_menu"_qs);
    // Compared in order from top to bottom, not just as a set.
    EXPECT_EQ(labels(u"dropMenuGarden_"_qs),
              (QStringList{u"Add a new garden"_qs, u"Future mode"_qs, u"Sync now"_qs, u"Simple view"_qs, u"List view"_qs}));
    // Simple is the mode at the start, so the test goes to expert first; only then does choosing
    // simple prove a change.
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"dropMenuGarden_uiExpert"_qs)));
    EXPECT_EQ(settings()->uiMode(), AppSettings::UiMode::expert);
    ASSERT_NE(openOverviewMenu(), nullptr);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"dropMenuGarden_uiSimple"_qs)));
    EXPECT_EQ(settings()->uiMode(), AppSettings::UiMode::simple);

    const bool futureBefore = future()->isFutureMode();
    ASSERT_NE(openOverviewMenu(), nullptr);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"dropMenuGarden_FUTUREMODE"_qs)));
    // Compared with the value before the click, since the entry toggles the mode.
    EXPECT_TRUE(UiHarness::waitFor([&] { return future()->isFutureMode() != futureBefore; }));

    for (const bool fails : {false, true}) {
        fake.syncFails = fails;
        // Empties the list, so the two messages counted below come from this round: the start,
        // then success or failure.
        fake.messages.clear();
        fake.install();
        ASSERT_NE(openOverviewMenu(), nullptr);
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"dropMenuGarden_syncNow"_qs)));
        ASSERT_TRUE(UiHarness::waitFor([&] { return fake.messages.size() == 2; }));
        EXPECT_EQ(fake.messages, (QStringList{u"tSYNC_STARTED"_qs, fails ? u"tSYNC_FAILED"_qs : u"tSYNC_DONE"_qs}));
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(GardenMenusTest, AddingAGardenFromTheMenuNeedsTheUsersRecord)
{
    fake.user = std::nullopt;
    fake.install();
    QQuickItem *button = openOverviewMenu();
    ASSERT_NE(button, nullptr);
    // `addGardenRequested` is declared in QML and has no C++ member pointer, hence the SIGNAL text
    // form.
    QSignalSpy requested(button, SIGNAL(addGardenRequested()));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"dropMenuGarden_ADD"_qs)));
    // Without a user record the click must not ask for a new garden.
    EXPECT_EQ(requested.count(), 0);
    // An empty record is enough: what counts is that there is one, not what it contains.
    fake.user = hortana::domain::CustomUser{};
    fake.install();
    // The same button is clicked again, because the spy is attached to it; `openOverviewMenu`
    // would place a new button the spy does not see.
    ASSERT_TRUE(ui.click(button));
    ui.settlePopups();
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"dropMenuGarden_ADD"_qs)));
    EXPECT_EQ(requested.count(), 1);
}

TEST_F(GardenMenusTest, OnlyTheRoleAdminSeesTheAdministratorEntries)
{
    const QStringList common{u"Add plants"_qs, u"Edit garden"_qs, u"Share garden"_qs, u"Garden map"_qs,
                             u"Export garden"_qs, u"Open dashboard"_qs, u"Future mode off"_qs,
                             u"Prepare for offline use"_qs, u"Delete this garden"_qs};
    // The role must match "admin" exactly. A capital letter or a trailing space gives the normal
    // menu.
    for (const char *role : {"user", "Admin", "admin "}) {
        fake.user->role = QString::fromLatin1(role);
        fake.install();
        ASSERT_NE(openGardenMenu(), nullptr);
        EXPECT_EQ(labels(u"gardenMenu_"_qs), common) << role;
    }
    fake.user->role = u"admin"_qs;
    fake.install();
    ASSERT_NE(openGardenMenu(), nullptr);
    // The three administrator entries go in together after the common "Garden map" at index 3.
    // They take the indexes 4 to 6 and push "Export garden" from 4 to 7.
    QStringList admin = common;
    admin.insert(4, u"Garden simulation"_qs);
    admin.insert(5, u"Plan garden"_qs);
    admin.insert(6, u"Garden map"_qs);
    EXPECT_EQ(labels(u"gardenMenu_"_qs), admin);
    // The label appears twice on purpose, once from the common entries and once from the
    // administrator's.
    EXPECT_EQ(admin.count(u"Garden map"_qs), 2);
    ui.screenshot(u"garden_popup_menu_admin"_qs);

    // The role is asked again on choice: one who lost it opens nothing.
    fake.user->role = u"user"_qs;
    fake.install();
    // The menu was opened while the role was still admin, so the entry is still there to be
    // clicked. The router must remain on the garden page all the same.
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenMenu_PLAN"_qs)));
    EXPECT_EQ(router.topRouteName(), u"GardenDetailRoute"_qs);
}

TEST_F(GardenMenusTest, ThePlanningEntryShowsOnlyWhileTheGuideIsHiddenAndAVisitorCannotChangeTheGarden)
{
    // `planningShown` says whether the guide is already visible. The entry that brings it back
    // appears only when it is not.
    ASSERT_NE(openGardenMenu(true), nullptr);
    EXPECT_FALSE(labels(u"gardenMenu_"_qs).contains(u"Show the planning guide"_qs));
    ASSERT_NE(openGardenMenu(false), nullptr);
    EXPECT_TRUE(labels(u"gardenMenu_"_qs).contains(u"Show the planning guide"_qs));
    ui.screenshot(u"garden_popup_menu"_qs);

    // The second argument makes the user a visitor. The entries that change the garden disappear,
    // while sharing stays.
    ASSERT_NE(openGardenMenu(true, false), nullptr);
    const QStringList visitor = labels(u"gardenMenu_"_qs);
    for (const char *label : {"Add plants", "Edit garden", "Delete this garden"})
        EXPECT_FALSE(visitor.contains(QString::fromLatin1(label))) << label;
    EXPECT_TRUE(visitor.contains(u"Share garden"_qs));
}

TEST_F(GardenMenusTest, SharingIsTrackedAndHandsTheGardenOn)
{
    ASSERT_NE(openGardenMenu(), nullptr);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenMenu_SHARE"_qs)));
    // The garden may be handed on some time after the click, so the test waits for it before
    // reading the name.
    ASSERT_TRUE(UiHarness::waitFor([&] { return fake.shared.size() == 1; }));
    EXPECT_EQ(fake.shared.first().name(), u"Obstwiese"_qs);
    EXPECT_EQ(fake.tracked, QStringList{u"share_garden_initiated"_qs});
}

TEST_F(GardenMenusTest, TheGardenMapEntryOpensTheGardensMap)
{
    using hortana::presentation::GardenMapOpener;
    QVariantList opened;
    GardenMapOpener::Backend backend;
    // Knows garden 1 only, so a menu that passed a wrong id would open nothing.
    backend.garden = [](qint64 id) -> std::optional<Garden> {
        return id == 1 ? std::optional<Garden>(gardensui::garden(1, u"Obstwiese"_qs, {})) : std::nullopt;
    };
    // The editor and the map write to the same list. This test only asks that one of them opens,
    // and with the right garden; the next one tells them apart.
    backend.openEditor = [&](const QVariantMap &garden, double, double, double) { opened.append(garden); };
    backend.pushMap = [&](const QVariantMap &garden) {
        opened.append(garden);
        return true;
    };
    GardenMapOpener::install(backend);
    ASSERT_NE(openGardenMenu(), nullptr);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenMenu_VIEWPLAN"_qs)));
    // Withdrawn before the checks, because its functions hold references to `opened`, which ends
    // with this test.
    GardenMapOpener::install(std::nullopt);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toMap().value(u"id"_qs).toLongLong(), 1);
}

// Both ways to a garden's map (the garden menu's "Garden map" and the garden bottom bar's "Map")
// on a page that gets its garden after it has loaded, as the garden page does: a garden with a
// boundary opens its map, one without the boundary editor, and one the garden state does not
// hold says so in a snack bar and a log line instead of doing nothing.
TEST_F(GardenMenusTest, BothMapEntriesOpenTheMapTheBoundaryEditorOrSayWhyNot)
{
    using hortana::presentation::GardenMapOpener;
    // The boundary is a list of paths, each a list of points; here it is one path with three
    // corners. Its presence is the only thing that sends the map entries to the map and not to the
    // editor.
    const auto withBoundary = [](Garden::Fields &f) {
        f.geoData = hortana::domain::Json{
            {"paths", hortana::domain::Json::array({hortana::domain::Json::array(
                          {{{"type", "Point"}, {"coordinates", {10.0, 50.0}}},
                           {{"type", "Point"}, {"coordinates", {10.001, 50.0}}},
                           {{"type", "Point"}, {"coordinates", {10.001, 50.001}}}})})}};
    };
    // `shown` is the garden the page displays, `inState` the one the backend can look up, and
    // `opens` the expected outcome. In the last case the page has a garden that the lookup does
    // not know.
    struct Case
    {
        const char *name;
        Garden shown;
        std::optional<Garden> inState;
        const char *opens;
    };
    const Garden bounded = gardensui::garden(1, u"Obstwiese"_qs, {}, withBoundary);
    const Garden open = gardensui::garden(2, u"Brache"_qs, {});
    const Case cases[] = {
        {"a garden with a boundary", bounded, bounded, "map"},
        {"a garden without a boundary", open, open, "editor"},
        {"a garden the garden state does not hold", bounded, std::nullopt, "message"},
    };
    for (const char *entry : {"bottom bar", "menu"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(entry) + ", " + c.name);
            QStringList opened;
            GardenMapOpener::Backend backend;
            // The id is compared as well, so a lookup with a wrong or missing id falls into the
            // "message" outcome.
            backend.garden = [&c](qint64 id) { return c.inState && c.inState->id() == id ? c.inState : std::nullopt; };
            backend.pushMap = [&](const QVariantMap &garden) {
                opened << u"map "_qs + garden.value(u"name"_qs).toString();
                return true;
            };
            backend.openEditor = [&](const QVariantMap &garden, double, double, double) {
                opened << u"editor "_qs + garden.value(u"name"_qs).toString();
            };
            GardenMapOpener::install(backend);
            // Six rounds share one queue. Without this the message of an earlier round would still
            // be there when a later one expects none.
            queue->hideCurrent(true);
            // Created anew in each round, so a log line found below was written in this round.
            hortana::test::CapturedLogs logs;

            // The page's garden arrives once the entry is there.
            GardenHandle late{Garden(Garden::Fields{})};
            // Neither entry gets a garden in its QML source, so each has to cope with being
            // created before the garden is known.
            QQuickItem *bar = std::string(entry) == "menu"
                                  ? place("GardenPopupMenu { objectName: 'menuButton'; x: 500 }")
                                  : place("AppBottomBarGardenProfile { objectName: 'bottomBar'; width: 420 }");
            ASSERT_NE(bar, nullptr);
            if (std::string(entry) == "menu") {
                QQuickItem *button = statsui::findItem(ui, u"menuButton"_qs);
                // The menu gets the handle while it is still empty, and the real garden is set
                // into it afterwards. The entry therefore has to read the garden on choice and
                // must not keep what it saw at the start.
                button->setProperty("garden", QVariant::fromValue(static_cast<QObject *>(&late)));
                late.setGarden(c.shown);
                ASSERT_TRUE(ui.click(button));
                ui.settlePopups();
                ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenMenu_VIEWPLAN"_qs)));
            } else {
                // The bottom bar takes a map of values, not the handle, so the garden has to be
                // set before `routeMap` is called; a map taken earlier would describe the empty
                // garden.
                late.setGarden(c.shown);
                QQuickItem *bottom = statsui::findItem(ui, u"bottomBar"_qs);
                bottom->setProperty("garden", late.routeMap());
                ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenBottomBarItem4"_qs)));
            }
            ui.settlePopups();
            // The functions refer to variables of this loop round, so they are withdrawn before an
            // ASSERT can leave it.
            GardenMapOpener::install(std::nullopt);
            const QString name = c.shown.fields().name;
            // A garden that cannot be looked up opens neither view. The user gets the message, and
            // the log names the garden by its id, 1 for the bounded one.
            if (std::string(c.opens) == "message") {
                EXPECT_TRUE(opened.isEmpty()) << opened.join(u", "_qs).toStdString();
                ASSERT_TRUE(queue->current().has_value());
                EXPECT_EQ(queue->current()->text, u"The garden is not loaded yet: its map opens once it is there."_qs);
                EXPECT_TRUE(logs.anyContains(u"The map of garden 1 cannot open"_qs)) << logs.all().join(u'\n').toStdString();
            } else {
                // Exactly one view opens and it gets the displayed garden: "map Obstwiese" for the
                // one with a boundary, "editor Brache" for the one without.
                EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.opens) + u' ' + name});
                EXPECT_FALSE(queue->current().has_value());
            }
            EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        }
    }
}

TEST_F(GardenMenusTest, DeletingAGardenAsksFirstAndEndsOnTheOverviewAlone)
{
    ASSERT_NE(openGardenMenu(), nullptr);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenMenu_DELETE"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"removeGardenDialog"_qs) != nullptr; }));
    // At this point opening the dialog is the only action tracked.
    EXPECT_EQ(fake.tracked, QStringList{u"!DELETING_GARDEN-MODAL-opened"_qs});
    auto *dialog = ui.openPopup(u"removeGardenDialog"_qs);
    EXPECT_EQ(dialog->property("title").toString(), u"Delete the garden Obstwiese?"_qs);
    ui.screenshot(u"garden_remove_dialog"_qs);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"removeGardenDelete"_qs)));
    // One event, although the menu entry and the dialog's button were both clicked: only the
    // button deletes.
    ASSERT_EQ(fake.count<hortana::application::RemoveGardenEvent>(), 1);
    EXPECT_EQ(std::get<hortana::application::RemoveGardenEvent>(fake.sent.last()).gardenId, 1);
    EXPECT_EQ(fake.tracked.last(), u"!GARDEN_DELETED"_qs);
    // The garden page must be gone from the stack, not merely covered. The depth falls from 2 to
    // 1, so going back cannot lead to the deleted garden.
    ASSERT_EQ(router.depth(), 1);
    EXPECT_EQ(router.topRouteName(), u"GardenRoutes"_qs);
}

TEST_F(GardenMenusTest, TheSearchWayPresetsTheFilterAndOpensTheSearchWithTheNotice)
{
    ASSERT_NE(openGardenMenu(), nullptr);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenMenu_ADD_PLANT"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"addPlantsDialog"_qs) != nullptr; }));
    ui.screenshot(u"garden_add_plants_dialog"_qs);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"addPlantsWay_search"_qs)));
    // The filter must be preset exactly once on the way to the search.
    ASSERT_EQ(fake.presets.size(), 1);
    EXPECT_EQ(router.topRouteName(), u"SearchRoute"_qs);
    // The search page learns from its route arguments that the notice is to be shown and which
    // garden it names.
    const hortana::app::PageRouteInfo top = router.stack().last();
    EXPECT_EQ(top.args.value(u"showGardenAppliedSnackbar"_qs), QVariant(true));
    EXPECT_EQ(top.args.value(u"gardenName"_qs), QVariant(u"Obstwiese"_qs));
}
