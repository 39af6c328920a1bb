// The weekly feature vote as a user reaches it: the home page's card opens the vote, its
// ranking card opens the ranking, and the vote's back arrow saves and leads home.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

class FeatureVotingJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(FeatureVotingJourney, TheHomeCardOpensTheVoteAndItsRanking)
{
    const OwnAccount account = ownAccount(u"feature-voting"_qs);
    Journey journey(env(), u"voting"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    // The panels above the card grow with what the shared cloud holds.
    ASSERT_TRUE(scrollTo(journey, u"homeBody"_qs, u"featureVotingEntry"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Feature voting"_qs));
    journey.screenshot(u"home-card"_qs);

    ASSERT_TRUE(journey.click(u"featureVotingEntry"_qs));
    ASSERT_TRUE(journey.expectPage(u"votingPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Remaining points: 100"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Harvest calendar"_qs));
    journey.screenshot(u"vote"_qs);

    ASSERT_TRUE(journey.click(u"featureRankingHeader"_qs));
    ASSERT_TRUE(journey.expectPopup(u"featureRankingDialog"_qs));
    ASSERT_TRUE(journey.expectVisible(u"featureRankingRow"_qs));
    journey.screenshot(u"ranking"_qs);
    ASSERT_TRUE(journey.click(u"featureRankingClose"_qs));

    ASSERT_TRUE(journey.click(u"votingBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
}
