// The help tours: the step tables, the done flags in the preferences store, the
// first-visit wrapper, the tour's buttons and the configure dialog.
#include "home_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"
#include "support/await_task.h"
#include "support/zero_timers.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/help/help_overlay_service.h"
#include "presentation/help/help_overlay_state.h"
#include "presentation/help/help_tour_steps.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::HelpOverlayService;
using presentation::HelpOverlayType;
using presentation::HelpTourSteps;
using test::UiHarness;
namespace homeui = hortana::test::homeui;

namespace {

// Follows the help tours from their step tables to the flags that mark them done. The installed
// service works on one store that is new for each test; a flag stands under its tour's name, and a
// tour is due while its flag is absent or false. On a page, the wrapper asks the service, turns
// "answered" true once the reply is in and "showing" true while its tour is up, and a skipped or
// finished tour is stored as true. Tests therefore set the flags first, load the wrapper and wait
// for "answered" before they conclude that nothing shows.
class HelpToursTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<infrastructure::KeyValueStore>(dir.filePath(u"prefs.json"_qs));
        // The service gets a plain pointer; the fixture keeps the store and takes the pointer out
        // in TearDown, before the store is destroyed.
        HelpOverlayService::install(store.get());
    }
    void TearDown() override { HelpOverlayService::install(nullptr); }

    // Reports a failed load with its QML errors and passes the result on. The ASSERT macros need a
    // function that returns nothing, so stopping the test is left to the caller.
    bool loadWrapper(UiHarness &ui, const QString &tour)
    {
        const bool loaded = ui.loadPage(u"Hortana.Help"_qs, u"HelpOverlayWrapper"_qs, {{u"tour"_qs, tour}}, {900, 700});
        if (!loaded)
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        return loaded;
    }

    // Declared before the store, so it is destroyed after it and the store's file keeps its
    // directory.
    QTemporaryDir dir;
    std::unique_ptr<infrastructure::KeyValueStore> store;
};

} // namespace

// Checks the tables without a window: the tours' names and order, how many steps each has, and
// which steps of the map tour show a preview.
TEST_F(HelpToursTest, StepTablesHoldEveryTourInOrder)
{
    const QStringList names = presentation::helpOverlayNames();
    EXPECT_EQ(names, (QStringList{u"start"_qs, u"gardenDetail"_qs, u"gardenPlant"_qs, u"gardens"_qs, u"search"_qs,
                                  u"market"_qs, u"game"_qs, u"searchresult"_qs, u"srplant"_qs, u"groupmanagement"_qs,
                                  u"gardenMap"_qs}));
    // One count for each name above, in the same order: start has 6 steps, gardenMap 19. The loop
    // below also turns the position into the enum value, so names, counts and enum have to change
    // together.
    const QList<int> counts{6, 4, 3, 5, 3, 3, 3, 3, 3, 3, 19};
    // Gives the key itself back between « and », so the checks see which key a step asks for,
    // whatever its translation says.
    const auto keys = [](const QString &key, const QVariantMap &) { return u"«"_qs + key + u"»"_qs; };
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(HelpTourSteps::forType(HelpOverlayType(i), keys).size(), counts[i]) << names[i].toStdString();

    // Splits the map tour's steps into those with a preview and those without. Steps are noted
    // counting from 1, hence i + 1: 16 previews and the steps 1, 18 and 19 make up the 19.
    const auto map = HelpTourSteps::forType(HelpOverlayType::gardenMap, keys);
    QList<int> withIcon;
    int previews = 0;
    for (int i = 0; i < map.size(); ++i) {
        if (map[i].preview)
            ++previews;
        else
            withIcon.append(i + 1);
    }
    EXPECT_EQ(previews, 16);
    EXPECT_EQ(withIcon, (QList<int>{1, 18, 19}));
    // Built with the texts of the moment.
    EXPECT_EQ(map[0].title, u"«tTOUR_MAP_INTRO_TITLE»"_qs);
    // Index 1 is the second step, which goes with PAGE2 in its key.
    EXPECT_EQ(HelpTourSteps::forType(HelpOverlayType::groupmanagement, keys)[1].body,
              u"«tAPP_INTRODUCTION_TEXT_HELP_GARDENPLANT__GROUPS_PAGE2»"_qs);
}

// Uses a service of its own over the fixture's store, so that what the service writes and what the
// store holds can be compared directly.
TEST_F(HelpToursTest, FlagsAreStoredRawUnderTheTourNames)
{
    const HelpOverlayService service(store.get());
    // The store is still empty: all 11 tours are due without any flag having been written.
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(test::awaitTask(service.shouldShowOverlay(HelpOverlayType(i)))) << i;
    test::awaitTask(service.markOverlayDone(HelpOverlayType::market));
    // The key is the bare tour name, without a prefix. The result is optional, so an absent flag
    // would not pass as true.
    EXPECT_EQ(store->getBool(u"market"_qs), true);
    EXPECT_FALSE(test::awaitTask(service.shouldShowOverlay(HelpOverlayType::market)));
    // A stored false shows the tour again.
    store->setBool(u"market"_qs, false);
    EXPECT_TRUE(test::awaitTask(service.shouldShowOverlay(HelpOverlayType::market)));
}

// Ends the start tour once by skipping and once by its last step, then loads the page again in a
// second harness to see that the stored flag keeps the tour away.
TEST_F(HelpToursTest, TourShowsOnceAndSkipOrLastStepMarksItDone)
{
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skip" : "last step");
        // Both rounds use the same store, and the first leaves the flag true; without the reset
        // the second round would have no tour to end.
        store->setBool(u"start"_qs, false);
        UiHarness ui;
        ASSERT_TRUE(loadWrapper(ui, u"start"_qs));
        ASSERT_TRUE(ui.waitForItem(u"appHelpTour"_qs));
        EXPECT_FALSE(ui.item(u"helpTourBack"_qs)->isEnabled()) << "back is off on the first step";
        if (skip) {
            ASSERT_TRUE(ui.click(u"helpTourSkip"_qs));
        } else {
            // The tour has six steps, so five clicks lead from the first to the last. There the
            // button carries its closing text, and the sixth click ends the tour.
            for (int step = 0; step < 5; ++step)
                ASSERT_TRUE(ui.click(u"helpTourNext"_qs));
            EXPECT_EQ(ui.item(u"helpTourNext"_qs)->property("text").toString(),
                      ui.localization().translations().text(u"tDD_TOUR_START"_qs));
            ASSERT_TRUE(ui.click(u"helpTourNext"_qs));
        }
        // Flag and removal are waited for separately, since the click need not have finished
        // either when it returns.
        ASSERT_TRUE(UiHarness::waitFor([&] { return store->getBool(u"start"_qs) == true; }));
        EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"appHelpTour"_qs) == nullptr; }));

        // Opened again: nothing shows.
        UiHarness again;
        ASSERT_TRUE(loadWrapper(again, u"start"_qs));
        // Before the answer no tour would show in any case, so its absence means something only
        // from here on.
        ASSERT_TRUE(UiHarness::waitFor([&] { return again.item(u"helpOverlayWrapper"_qs)->property("answered").toBool(); }));
        again.waitUntilDrawn();
        EXPECT_EQ(again.item(u"appHelpTour"_qs), nullptr);
    }
}

// Places two due tours side by side and a third under an invisible parent. Only one of the two may
// show during the visit, and the other must still be due on the next.
TEST_F(HelpToursTest, TwoToursDueOnOnePageShowOneAVisit)
{
    // Written as false rather than left absent: both count as due, but a stored false makes it
    // possible to check later that the flag was left alone.
    store->setBool(u"search"_qs, false);
    store->setBool(u"searchresult"_qs, false);
    store->setBool(u"start"_qs, false);
    const char *const scene = "import QtQuick\nimport Hortana.Help\n"
                              "Item { width: 900; height: 700\n"
                              "  HelpOverlayWrapper { objectName: \"pageTour\"; tour: \"search\" }\n"
                              "  HelpOverlayWrapper { objectName: \"paneTour\"; tour: \"searchresult\" }\n"
                              // A page further down the stack: its tour gives way.
                              "  Item { anchors.fill: parent; visible: false\n"
                              "    HelpOverlayWrapper { objectName: \"hiddenTour\"; tour: \"start\" } } }\n";
    QString second;
    {
        // The harness lives in this block, so its end is the end of the visit.
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {900, 700}));
        QString error;
        ASSERT_NE(hortana::test::statsui::place(ui, scene, &error), nullptr) << error.toStdString();
        const auto wrapper = [&](const char *name) { return ui.item(QString::fromLatin1(name)); };
        const auto showing = [&](const char *name) { return wrapper(name)->property("showing").toBool(); };
        const auto answered = [&](const char *name) { return wrapper(name)->property("answered").toBool(); };
        // Whichever answer comes first shows; the other waits, never over it.
        ASSERT_TRUE(UiHarness::waitFor([&] { return answered("pageTour") && answered("paneTour"); }));
        // Which check is answered first is not fixed, so the test reads the result and works out
        // the other: with pageTour up, "searchresult" is left for the next visit.
        const bool pageFirst = showing("pageTour");
        EXPECT_NE(showing("pageTour"), showing("paneTour")) << "never two tours over each other";
        second = pageFirst ? u"searchresult"_qs : u"search"_qs;
        ASSERT_TRUE(ui.click(u"helpTourSkip"_qs));
        // Only the flag of the tour that was skipped turns true.
        ASSERT_TRUE(UiHarness::waitFor([&] { return store->getBool(pageFirst ? u"search"_qs : u"searchresult"_qs) == true; }));
        // Skipped, it goes, and the other does not follow it on this visit: one tour to skip, not two.
        EXPECT_TRUE(UiHarness::waitFor([&] { return !showing("pageTour") && !showing("paneTour"); }));
        EXPECT_EQ(ui.item(u"appHelpTour"_qs), nullptr);
        EXPECT_EQ(store->getBool(second), false) << "still due";
        EXPECT_FALSE(showing("hiddenTour"));
    }
    // The next visit shows the other.
    UiHarness again;
    ASSERT_TRUE(loadWrapper(again, second));
    EXPECT_TRUE(UiHarness::waitFor([&] { return again.item(u"appHelpTour"_qs) != nullptr; }));
}

// The wrapper's onScreen is bound to whether its page is the current one. The test shows that
// being visible is not enough for a due tour, and that turning to the page brings it up.
TEST_F(HelpToursTest, ATourOnASwipePageBesideTheCurrentOneWaitsUntilItsPageIsShown)
{
    // Only searchresult is left due of these two.
    store->setBool(u"search"_qs, true);
    store->setBool(u"searchresult"_qs, false);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {600, 700}));
    QString error;
    // Pages of a swipe view stay visible beside the current one, out of sight.
    QQuickItem *root = hortana::test::statsui::place(ui,
                                                     "import QtQuick\nimport QtQuick.Controls\nimport Hortana.Help\n"
                                                     "SwipeView { objectName: \"pages\"; width: 600; height: 700\n"
                                                     "  Item { }\n"
                                                     "  Item { HelpOverlayWrapper { objectName: \"paneTour\"; tour: \"searchresult\";\n"
                                                     "         onScreen: parent.SwipeView.isCurrentItem } } }\n",
                                                     &error);
    ASSERT_NE(root, nullptr) << error.toStdString();
    QQuickItem *pane = ui.item(u"paneTour"_qs);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->isVisible()) << "the page beside the current one is visible";
    // Waits for the answer while the page is out of sight, so what holds the tour back from here
    // on is its place and not an open check.
    ASSERT_TRUE(UiHarness::waitFor([&] { return pane->property("answered").toBool(); }));
    ui.waitUntilDrawn();
    EXPECT_FALSE(pane->property("showing").toBool()) << "a tour out of sight waits";

    // Pages count from zero: 1 is the second page, the one that holds the wrapper.
    root->setProperty("currentIndex", 1);
    EXPECT_TRUE(UiHarness::waitFor([&] { return pane->property("showing").toBool(); }));
    EXPECT_EQ(store->getBool(u"searchresult"_qs), false) << "shown, not yet done";
}

// Destroys the page while its check is still open. An answer that comes late must neither show a
// tour nor write a flag.
TEST_F(HelpToursTest, LeavingBeforeTheAnswerShowsAndWritesNothing)
{
    {
        UiHarness ui;
        ASSERT_TRUE(loadWrapper(ui, u"search"_qs));
        // The page goes at once, before the event loop answers the check.
    }
    // What the page left behind runs on later turns: posted events and zero timers.
    ASSERT_TRUE(test::earlierZeroTimersFired());
    // Asks for presence and not for the value, as a stored false would be a write too.
    EXPECT_FALSE(store->getBool(u"search"_qs).has_value());
}

// No flag is stored, so the map tour is due. Its second step has a preview, which is where the
// pulsing highlight appears.
TEST_F(HelpToursTest, MapTourPulsesItsButtonsAndFollowsTheLanguage)
{
    UiHarness ui;
    ASSERT_TRUE(loadWrapper(ui, u"gardenMap"_qs));
    ASSERT_TRUE(ui.waitForItem(u"appHelpTour"_qs));
    // Leaves the first step, which has no preview and so nothing that pulses.
    ASSERT_TRUE(ui.click(u"helpTourNext"_qs));
    ASSERT_TRUE(ui.waitForItem(u"pulseHighlight"_qs));
    QQuickItem *glow = ui.item(u"pulseGlow"_qs);
    ASSERT_NE(glow, nullptr);
    // A single value cannot show movement, so the opacity is noted here and polled until it has
    // moved by more than 0.1.
    const double first = glow->property("opacity").toDouble();
    EXPECT_TRUE(UiHarness::waitFor([&] { return std::abs(glow->property("opacity").toDouble() - first) > 0.1; }))
        << "the glow pulses";
    // The glow keeps moving and is read afresh for each bound. The 1e-6 leaves room for rounding
    // at the ends of the range.
    EXPECT_GE(glow->property("opacity").toDouble(), 0.25 - 1e-6);
    EXPECT_LE(glow->property("opacity").toDouble(), 0.80 + 1e-6);
    ui.screenshot(u"help_tour_pulse"_qs);
    EXPECT_EQ(ui.item(u"helpTourTitle"_qs)->property("text").toString(),
              ui.localization().translations().text(u"tTOUR_MAP_ZOOM_TITLE"_qs));

    // A tour built after a language change speaks the new language.
    ui.localization().setLocale(u"de"_qs);
    // Builds the steps anew instead of reading the tour on screen, so this covers a tour opened
    // after the change, not the one already open. Index 1 is the zoom step again.
    const QVariantList steps = presentation::helpTourStepValues(u"gardenMap"_qs);
    EXPECT_EQ(steps[1].toMap().value(u"title"_qs).toString(), u"Vergrößern"_qs);
    ui.localization().setLocale(u"en"_qs);
}

// Uses one dialog twice: a choice that is cancelled must leave the store empty, a choice that is
// saved must reach every tour.
TEST_F(HelpToursTest, ConfigureDialogWritesOnlyOnSave)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Help"_qs, u"ConfigureOnboardingDialog"_qs, {}, {700, 800}))
        << ui.errors().join(u'\n').toStdString();
    // The harness keeps the loaded popup in the window's "page" property.
    QObject *dialog = ui.window()->property("page").value<QObject *>();
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    ui.settlePopups();
    // Makes a change before cancelling, so a dialog that wrote at each click would leave flags
    // behind for the loop below.
    ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"onboardingShowNone"_qs)));
    ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"onboardingCancel"_qs)));
    ui.settlePopups();
    for (const QString &name : presentation::helpOverlayNames())
        EXPECT_FALSE(store->getBool(name).has_value()) << name.toStdString();

    // One tour is marked done beforehand, so "show all" has a stored true to turn back into false.
    store->setBool(u"game"_qs, true);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    ui.settlePopups();
    ui.screenshot(u"help_configure_dialog"_qs);
    ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"onboardingShowAll"_qs)));
    ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"onboardingSave"_qs)));
    // The flags are read only after the dialog has closed.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
    // Compares with false, which an absent flag does not equal: saving has to write every name,
    // also for tours that were due already.
    for (const QString &name : presentation::helpOverlayNames())
        EXPECT_EQ(store->getBool(name), false) << name.toStdString();
}
