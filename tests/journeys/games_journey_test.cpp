// The games as a player reaches them: the main navigation's Games open the hub, whose locked
// tiles say what they still need; the plant duel starts from its tile, a pick reveals the
// answer, and the way back leads to the hub.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::JourneyWidth;

namespace {

class GamesJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
};

} // namespace

TEST_P(GamesJourney, TheHubOpensThePlantDuelAndLeadsBack)
{
    const JourneyWidth width = GetParam();
    const QString name = u"games-"_qs + QString::fromLatin1(width.label);
    const OwnAccount account = ownAccount(name);
    Journey journey(env(), name, Journey::Options{.size = width.size});
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));

    ASSERT_TRUE(journey.click(u"Games"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    // The hub's first-visit tour.
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Let's play"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Plant duel"_qs));
    // A new account waits a week for the mandala, or pays its way in.
    QQuickItem *mandala = journey.ui().item(u"gameTile_relate_mandala"_qs);
    ASSERT_TRUE(mandala);
    EXPECT_FALSE(mandala->isEnabled());
    journey.screenshot(u"hub"_qs);

    ASSERT_TRUE(journey.click(u"gameTile_plant_duel"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePlantDuelPlayPage"_qs));
    ASSERT_TRUE(journey.click(u"plantDuelStart"_qs));
    ASSERT_TRUE(journey.expectVisible(u"plantDuelClock"_qs));
    ASSERT_TRUE(journey.expectVisible(u"duelCardLeft"_qs));
    journey.screenshot(u"duel-question"_qs);
    ASSERT_TRUE(journey.click(u"duelCardLeft"_qs));
    ASSERT_TRUE(journey.expectVisible(u"duelValues"_qs));
    journey.screenshot(u"duel-revealed"_qs);

    // Left before its end, the game is neither submitted nor counted; back on the hub.
    ASSERT_TRUE(journey.click(u"plantDuelBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    EXPECT_EQ(sqlValue(u"SELECT played_games FROM users WHERE id = '%1'"_qs.arg(account.user.id)), u"0"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, GamesJourney, ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
