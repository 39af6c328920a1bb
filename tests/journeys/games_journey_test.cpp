// The games as a player reaches them: the main navigation's Games open the hub, whose locked
// tiles say what they still need; the plant duel starts from its tile, a pick reveals the
// answer, and the way back leads to the hub, as it does from the relate quiz after a pick;
// the section's highscores show the leaderboards, and the section's hub entry leaves the hub
// alone on the way back home. A player with Mossbits enough opens both who-am-I quizzes.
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
    // A score of this week, so the leaderboards have a row to show.
    sql(u"INSERT INTO relate_highscore_this_week (user_id, points, game_type, timestamp) VALUES ('%1', 1, 'compare', now())"_qs
            .arg(account.user.id));
    Journey journey(env(), name, Journey::Options{.size = width.size});
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    // The home page shows this week's best two: there is a score this week. The panels
    // above them grow with what the shared cloud holds, so a narrow page scrolls to them.
    ASSERT_TRUE(scrollTo(journey, u"homeBody"_qs, u"topTwoRow0"_qs));
    ASSERT_TRUE(journey.expectVisible(u"topTwoRow0"_qs));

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

    // The relate quiz with photos: a pick turns the cards over to another plant's name.
    ASSERT_TRUE(journey.click(u"gameTile_relate_photos"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameRelatePlayPage"_qs));
    ASSERT_TRUE(journey.click(u"relateStart"_qs));
    ASSERT_TRUE(journey.expectVisible(u"relateAnswer1"_qs));
    QQuickItem *askedName = journey.ui().item(u"relateTargetName"_qs);
    const QString asked = askedName->property("text").toString();
    EXPECT_FALSE(asked.isEmpty());
    journey.screenshot(u"relate-question"_qs);
    ASSERT_TRUE(journey.click(u"relateAnswer0"_qs));
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return askedName->property("text").toString() != asked; },
                                                  Journey::stepTimeoutMs))
        << "the next question names a plant of another pair";
    journey.screenshot(u"relate-next"_qs);
    ASSERT_TRUE(journey.click(u"relateBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));

    // The section's highscores show the leaderboards; the section's hub entry leaves only the
    // hub on the way back.
    ASSERT_TRUE(journey.click(width.narrow() ? u"bottomNav2"_qs : u"railSection1"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameRelateScorePage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"scoreEndsOnSunday"_qs));
    // The player's own score of this week stands among the rows (at least its first).
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return journey.ui().item(u"scoreRow0"_qs) != nullptr; }));
    journey.screenshot(u"leaderboard"_qs);
    ASSERT_TRUE(journey.click(u"scoreTotal"_qs));
    ASSERT_TRUE(journey.expectVisible(u"scoreAllTimeList"_qs));
    // The section's players: those of more than ten games, or a word that there are none yet.
    ASSERT_TRUE(journey.click(width.narrow() ? u"bottomNav4"_qs : u"railSection3"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePlayersPage"_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] {
        return journey.reachable(u"playersList"_qs) || journey.reachable(u"playersMessage"_qs);
    }, Journey::stepTimeoutMs));
    journey.screenshot(u"players"_qs);
    ASSERT_TRUE(journey.click(width.narrow() ? u"bottomNav1"_qs : u"Games"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    EXPECT_EQ(journey.ui().item(u"gameBack"_qs)->isVisible(), true);
    ASSERT_TRUE(journey.click(u"gameBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_P(GamesJourney, TheWhoAmIQuizzesOpenFromTheirTilesForAWellOffPlayer)
{
    const JourneyWidth width = GetParam();
    const QString name = u"whoami-"_qs + QString::fromLatin1(width.label);
    const OwnAccount account = ownAccount(name);
    // Enough Mossbits for both who-am-I tiles of a new account.
    sql(u"UPDATE users SET mossbits = 2500 WHERE id = '%1'"_qs.arg(account.user.id));
    Journey journey(env(), name, Journey::Options{.size = width.size});
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    ASSERT_TRUE(journey.click(u"Games"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));

    // The text mode: the first hint shows with the names to pick from.
    ASSERT_TRUE(journey.click(u"gameTile_whoami_text"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameWhoAmIPlayPage"_qs));
    ASSERT_TRUE(journey.click(u"whoAmIStart"_qs));
    ASSERT_TRUE(journey.expectVisible(u"whoAmIHint_other"_qs));
    ASSERT_TRUE(journey.expectVisible(u"whoAmIOption0"_qs));
    journey.screenshot(u"whoami-text"_qs);
    ASSERT_TRUE(journey.click(u"whoAmIOption0"_qs));
    ASSERT_TRUE(journey.click(u"whoAmIBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));

    // The card mode: a tap on a cover uncovers its segment and costs its price.
    ASSERT_TRUE(journey.click(u"gameTile_whoami_tcg"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameWhoAmIPlayPage"_qs));
    ASSERT_TRUE(journey.click(u"whoAmIStart"_qs));
    ASSERT_TRUE(journey.expectVisible(u"plantCardCover_photo"_qs));
    ASSERT_TRUE(journey.click(u"plantCardCover_photo"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Score -800"_qs));
    journey.screenshot(u"whoami-card"_qs);
    ASSERT_TRUE(journey.click(u"whoAmIBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    EXPECT_EQ(sqlValue(u"SELECT played_games FROM users WHERE id = '%1'"_qs.arg(account.user.id)), u"0"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, GamesJourney, ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
