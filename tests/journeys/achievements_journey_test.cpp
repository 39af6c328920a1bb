// The achievements as a gardener reaches them: from the avatar menu of the home page, whose
// dot says something waits; the daily goals with their combo and countdown, the weekly ones,
// and the lifetime cards, where a ready one is claimed and shows itself unlocked.
#include "journeys/journey_fixture.h"

#include "services/rewards/activity_service.h"

using hortana::test::Journey;

namespace {

class AchievementsJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(AchievementsJourney, TheMenuLeadsToTheGoalsAndALifetimeCardIsClaimedThere)
{
    const OwnAccount account = ownAccount(u"achievements"_qs);
    {
        // Today's play and a first plant, as the app would have reported them.
        const auto cloud = client();
        (void)hortana::test::awaitTask(cloud->auth().signInWithPassword(account.user.email, account.user.password));
        hortana::services::ActivityService activities(*cloud);
        (void)hortana::test::awaitTask(activities.log(u"game_played"_qs));
        (void)hortana::test::awaitTask(activities.log(u"plant_discovered"_qs, u"777"_qs));
    }
    Journey journey(env(), u"achievements"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectVisible(u"homeGardenQuickOverview"_qs));

    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"dropMenu"_qs));
    ASSERT_TRUE(journey.click(u"menuAchievements"_qs));
    ASSERT_TRUE(journey.expectPage(u"achievementsPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Daily combo"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Play a game"_qs));
    EXPECT_TRUE(journey.expectVisible(u"countdownChip"_qs));
    EXPECT_TRUE(journey.expectVisible(u"1 of 3 goals done"_qs));
    journey.screenshot(u"daily"_qs);

    ASSERT_TRUE(journey.click(u"achievementsWeeklyTab"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Weekly combo"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Play 3 games"_qs));
    journey.screenshot(u"weekly"_qs);

    ASSERT_TRUE(journey.click(u"achievementsLifetimeTab"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Your collection"_qs));
    ASSERT_TRUE(journey.expectVisible(u"First plant"_qs));
    journey.screenshot(u"lifetime"_qs);
    ASSERT_TRUE(journey.expectVisible(u"Claim 10"_qs));
    // The button itself: its face pulses, its place stands still.
    ASSERT_TRUE(journey.click(u"tieredCardClaimButton"_qs));
    ASSERT_TRUE(journey.expectVisible(u"1 of 13 unlocked"_qs));
    // Claimed, the card goes below the others, under the divider.
    ASSERT_TRUE(journey.wheel(u"achievementsLifetimeList"_qs, -20));
    ASSERT_TRUE(journey.expectVisible(u"Already claimed"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Unlocked"_qs));
    journey.screenshot(u"lifetime-claimed"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_achievement_progress WHERE user_id = '%1' "
                       "AND achievement_key = 'first_plant' AND claimed_at IS NOT NULL"_qs.arg(account.user.id)),
              u"1"_qs);

    ASSERT_TRUE(journey.click(u"achievementsBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
