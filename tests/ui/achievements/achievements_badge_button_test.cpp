// The app bar's achievements trophy: its dot follows the achievements badge, which is asked
// again when the signed-in user changes, and a tap opens the achievements.
#include "app/router/app_router.h"
#include "application/badges/badge_cubit.h"
#include "application/user/user_cubit.h"
#include "presentation/core/badge_counts.h"
#include "presentation/core/navigation_destinations.h"
#include "support/ui_harness.h"
#include "ui/home/home_fixture.h"

#include <gtest/gtest.h>

using namespace hortana;
using presentation::BadgeCounts;
using test::UiHarness;

namespace {

// Holds what the button's surroundings need: a router with a home page at the bottom, and a count
// source the tests steer through `unclaimed` and observe through `asked`.
class AchievementsBadgeButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        presentation::NavigationDestinations::useRouter(&router);
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    // The router and the badge source are reached through state shared by the whole process, so
    // they are unhooked here and the next test starts without them.
    void TearDown() override
    {
        BadgeCounts::instance().followAchievements(nullptr);
        presentation::NavigationDestinations::useRouter(nullptr);
    }

    [[nodiscard]] std::shared_ptr<application::AchievementsBadgeCubit> badge()
    {
        // The answer is read when the cubit asks, not when it is made, so a test sets `unclaimed`
        // first and then changes the user.
        return std::make_shared<application::AchievementsBadgeCubit>([this]() -> QCoro::Task<int> {
            ++asked;
            co_return unclaimed;
        });
    }

    // Returns a bool so that the caller can stop with ASSERT_TRUE, and adds the QML errors that
    // explain a failed load.
    bool load(UiHarness &ui)
    {
        if (ui.loadPage(u"Hortana.Achievements"_qs, u"AchievementsBadgeButton"_qs, {}, {120, 80}))
            return true;
        ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        return false;
    }

    app::AppRouter router{app::AuthGuard([] { return true; })};
    int unclaimed = 0;
    int asked = 0;
};

TEST_F(AchievementsBadgeButtonTest, TheDotShowsWhileAnAchievementWaitsAndGoesWithTheLastClaim)
{
    UiHarness ui;
    ASSERT_TRUE(load(ui));
    const auto cubit = badge();
    test::homeui::FakeState<application::UserState> users;
    BadgeCounts::instance().followAchievements(cubit, &users);
    EXPECT_EQ(asked, 0) << "nobody signed in: nothing to ask";
    EXPECT_FALSE(ui.item(u"achievementsBadgeDot"_qs)->isVisible());

    unclaimed = 2;
    // A new user id is what triggers the question. The answer arrives through a coroutine, hence
    // the wait before looking at the dot.
    users.set({u"user-a"_qs, std::nullopt});
    ASSERT_TRUE(UiHarness::waitFor([&] { return BadgeCounts::instance().achievements() == 2; }));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ui.item(u"achievementsBadgeDot"_qs)->isVisible());
    ui.screenshot(u"achievements-badge-button"_qs);

    // A claim lowers the shown count by one on the spot, without asking the source: 2, 1, 0, and
    // the dot goes only at 0.
    cubit->markClaimed();
    EXPECT_EQ(BadgeCounts::instance().achievements(), 1);
    EXPECT_TRUE(ui.item(u"achievementsBadgeDot"_qs)->isVisible());
    cubit->markClaimed();
    EXPECT_EQ(BadgeCounts::instance().achievements(), 0);
    EXPECT_FALSE(ui.item(u"achievementsBadgeDot"_qs)->isVisible());

    // Another user's count replaces the first one's; signing out asks once more.
    unclaimed = 5;
    users.set({u"user-b"_qs, std::nullopt});
    ASSERT_TRUE(UiHarness::waitFor([&] { return BadgeCounts::instance().achievements() == 5; }));
    unclaimed = 0;
    users.set({});
    ASSERT_TRUE(UiHarness::waitFor([&] { return BadgeCounts::instance().achievements() == 0; }));
    // One question each for user-a, user-b and signing out; the two claims added none.
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AchievementsBadgeButtonTest, ATapOpensTheAchievements)
{
    UiHarness ui;
    ASSERT_TRUE(load(ui));
    EXPECT_EQ(ui.item(u"achievementsBadgeButton"_qs)->property("text").toString(), u"emoji_events"_qs);
    ASSERT_TRUE(ui.click(u"achievementsBadgeButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"AchievementsRoute"_qs; }));
    // The page is pushed on top of HomeRoute, not put in its place, so going back leads home.
    EXPECT_EQ(router.depth(), 2);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

} // namespace
