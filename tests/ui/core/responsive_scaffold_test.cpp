// The page frame at the window widths that switch its navigation, the rail's
// remembered mode, the badges' counts and the profile menu's entries.
#include "support/ui_harness.h"

#include "application/preferences/user_preferences.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/badge_counts.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/rail_mode_controller.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using hortana::presentation::BadgeCounts;
using hortana::presentation::NavigationDestinations;
using hortana::presentation::RailModeController;
using hortana::test::UiHarness;

namespace {

class ResponsiveMainScaffoldTest : public ::testing::Test
{
protected:
    void SetUp() override { usePreferencesFile(); }
    void TearDown() override
    {
        RailModeController::usePreferences(nullptr);
        BadgeCounts::instance().setMarket(0);
        BadgeCounts::instance().setMessages(0);
    }

    // A fresh read of the preferences file, as a new start of the app makes.
    void usePreferencesFile()
    {
        auto prefs = std::make_shared<hortana::application::UserPreferences>();
        prefs->initialize(std::make_shared<hortana::infrastructure::KeyValueStore>(dir.filePath(u"prefs.json"_qs)));
        RailModeController::usePreferences(prefs);
    }
    static bool load(UiHarness &ui, int width)
    {
        // The community area's market page.
        const bool ok = ui.loadPage(u"Hortana.Core"_qs, u"ResponsiveMainScaffold"_qs,
                                    {{u"selectedIndex"_qs, 3},
                                     {u"sectionDestinations"_qs, NavigationDestinations::marketSectionDestinations()},
                                     {u"selectedSectionIndex"_qs, 0}},
                                    {width, 700});
        if (!ok)
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        return ok && UiHarness::waitFor([&] { return ui.item(u"scaffoldBody"_qs) && ui.item(u"scaffoldBody"_qs)->width() > 0; });
    }
    static bool shown(QQuickItem *item) { return item && item->isVisible(); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ResponsiveMainScaffoldTest, TheWindowWidthChoosesBottomBarCompactRailOrExtendedRail)
{
    struct Case
    {
        int width;
        bool bottomBar;
        bool rail;
        double railWidth;
        bool toggle;
    };
    const Case cases[] = {
        {599, true, false, 0, false},
        {600, false, true, 88, false},
        {1239, false, true, 88, false},
        {1240, false, true, 220, true}, // no stored mode: extended
        {1600, false, true, 220, true},
    };
    for (const Case &c : cases) {
        UiHarness ui;
        ASSERT_TRUE(load(ui, c.width));
        SCOPED_TRACE(c.width);
        EXPECT_EQ(shown(ui.item(u"mainBottomNav"_qs)), c.bottomBar);
        QQuickItem *rail = ui.item(u"stackedRail"_qs);
        ASSERT_NE(rail, nullptr);
        EXPECT_EQ(rail->isVisible(), c.rail);
        if (c.rail) {
            EXPECT_TRUE(UiHarness::waitFor([&] { return rail->width() == c.railWidth; })) << rail->width();
            EXPECT_EQ(shown(ui.item(u"railToggle"_qs)), c.toggle);
            // The section group follows a divider; the current section is highlighted.
            EXPECT_TRUE(shown(ui.item(u"railDivider"_qs)));
            EXPECT_TRUE(ui.item(u"railSection0"_qs)->property("selected").toBool());
            EXPECT_TRUE(ui.item(u"railMain3"_qs)->property("selected").toBool());
        } else {
            EXPECT_EQ(ui.item(u"mainBottomNav"_qs)->property("currentIndex").toInt(), 3);
        }
        ui.screenshot(u"scaffold_width_%1"_qs.arg(c.width));
    }
}

TEST_F(ResponsiveMainScaffoldTest, TheCompactRailShowsEveryLabelWholeInEachLanguage)
{
    for (const QString &locale : {u"en"_qs, u"de"_qs}) {
        SCOPED_TRACE(locale.toStdString());
        UiHarness ui(locale);
        ASSERT_TRUE(load(ui, 900));
        QQuickItem *rail = ui.item(u"stackedRail"_qs);
        ASSERT_TRUE(UiHarness::waitFor([&] { return rail->width() == 88; })) << rail->width();
        const QList<QQuickItem *> labels = ui.items(u"railItemLabel"_qs);
        ASSERT_FALSE(labels.isEmpty());
        for (QQuickItem *label : labels) {
            if (label->isVisible()) {
                EXPECT_FALSE(label->property("truncated").toBool()) << label->property("text").toString().toStdString();
            }
        }
        ui.screenshot(u"scaffold_compact_rail_"_qs + locale);
    }
}

TEST_F(ResponsiveMainScaffoldTest, TheToggledRailModeHoldsAcrossARestart)
{
    {
        UiHarness ui;
        ASSERT_TRUE(load(ui, 1280));
        QQuickItem *rail = ui.item(u"stackedRail"_qs);
        EXPECT_TRUE(UiHarness::waitFor([&] { return rail->width() == 220; }));
        ASSERT_TRUE(ui.click(u"railToggle"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] { return rail->width() == 88; })) << rail->width();
        ui.screenshot(u"scaffold_rail_collapsed"_qs);
    }
    usePreferencesFile();
    UiHarness restarted;
    ASSERT_TRUE(load(restarted, 1280));
    QQuickItem *rail = restarted.item(u"stackedRail"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return rail->width() == 88; })) << rail->width();
    EXPECT_FALSE(RailModeController::instance().extended());
    // Toggling again extends it.
    ASSERT_TRUE(restarted.click(u"railToggle"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return rail->width() == 220; }));
    restarted.screenshot(u"scaffold_rail_after_restart"_qs);
}

TEST_F(ResponsiveMainScaffoldTest, BadgesShowTheCountUpTo99AndThen99Plus)
{
    UiHarness ui;
    ASSERT_TRUE(load(ui, 1280));
    const auto badgeTexts = [&] {
        QStringList texts;
        QQuickItem *market = ui.item(u"railSection0"_qs);
        for (QQuickItem *badge : market->findChildren<QQuickItem *>(u"badgeIconBadge"_qs)) {
            if (badge->isVisible())
                texts << badge->findChild<QQuickItem *>(u"badgeCount"_qs)->property("text").toString();
        }
        return texts;
    };
    struct Case
    {
        int count;
        QStringList shown;
    };
    const Case cases[] = {{0, {}}, {1, {u"1"_qs}}, {99, {u"99"_qs}}, {100, {u"99+"_qs}}, {12345, {u"99+"_qs}}};
    for (const Case &c : cases) {
        BadgeCounts::instance().setMarket(c.count);
        EXPECT_TRUE(UiHarness::waitFor([&] { return badgeTexts() == c.shown; })) << c.count << " shows "
                                                                                 << badgeTexts().join(u',').toStdString();
    }
    ui.screenshot(u"scaffold_badge_99_plus"_qs);
}

TEST_F(ResponsiveMainScaffoldTest, OnlyAnAdminSeesTheShowroomEntry)
{
    struct Case
    {
        QString role;
        bool showroom;
    };
    const Case cases[] = {{u"admin"_qs, true}, {u"Admin"_qs, false}, {u"user"_qs, false}, {QString(), false}};
    for (const Case &c : cases) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Core"_qs, u"DropMenu"_qs, {{u"userRole"_qs, c.role}}, {420, 700}))
            << ui.errors().join(u'\n').toStdString();
        QQuickItem *button = ui.item(u"dropMenuButton"_qs);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(ui.click(button));
        QObject *wallet = ui.object(u"menuWallet"_qs);
        ASSERT_TRUE(UiHarness::waitFor([&] { return wallet && wallet->property("visible").toBool(); }));
        EXPECT_EQ(ui.object(u"menuShowroom"_qs)->property("visible").toBool(), c.showroom) << c.role.toStdString();
        // Without a user record the wallet shows a balance of 0.
        EXPECT_TRUE(wallet->property("label").toString().endsWith(u"(0 ₥)"_qs));
        if (c.showroom)
            ui.screenshot(u"drop_menu_admin"_qs);
    }
}
