// The design duel as a player reaches it: the hub's tile opens the game, the first-use
// tour is stepped through and started, each round's card is picked and dragged onto the
// field by mouse, a cell's rules and the game's rules open, and the full field leads to the
// end page, whose score is on the device's highscore list the end page opens.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::JourneyWidth;
using hortana::test::UiHarness;

namespace {

class DesignDuelJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
protected:
    // The way from the centre of hand card `handIndex` to the centre of cell `cellIndex`.
    static std::optional<QPointF> wayTo(Journey &journey, int handIndex, int cellIndex)
    {
        QQuickItem *card = journey.ui().item(u"designDuellHandCard_%1"_qs.arg(handIndex));
        QQuickItem *cell = journey.ui().item(u"designDuellCell_%1"_qs.arg(cellIndex));
        if (!card || !cell)
            return std::nullopt;
        return cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2))
               - card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
    }
};

} // namespace

TEST_P(DesignDuelJourney, APlayerFillsTheFieldAndFindsTheScoreOnTheHighscores)
{
    const JourneyWidth width = GetParam();
    const QString name = u"design-duel-"_qs + QString::fromLatin1(width.label);
    const OwnAccount account = ownAccount(name);
    // The design duel opens with Mossbits or after 20 days; this player has the Mossbits.
    sql(u"UPDATE users SET mossbits = 3000 WHERE id = '%1'"_qs.arg(account.user.id));
    Journey journey(env(), name, Journey::Options{.size = width.size});
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));

    ASSERT_TRUE(journey.click(u"Games"_qs));
    ASSERT_TRUE(journey.expectPage(u"gamePage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"gameTile_design_duell_cards"_qs));
    ASSERT_TRUE(journey.expectPage(u"designDuellCardsPage"_qs));

    // The first-use tour covers the game: a step on, then started from its last step.
    ASSERT_TRUE(journey.expectVisible(u"designDuellTour"_qs));
    journey.screenshot(u"tour"_qs);
    for (int step = 1; step < 7; ++step)
        ASSERT_TRUE(journey.click(u"helpTourNext"_qs));
    ASSERT_TRUE(journey.click(u"Let's go"_qs));

    for (int round = 1; round <= 9; ++round) {
        SCOPED_TRACE(round);
        // After the round's banner, two cards are offered.
        ASSERT_TRUE(journey.expectVisible(u"designDuellOption_0"_qs));
        if (round == 1)
            journey.screenshot(u"pick"_qs);
        ASSERT_TRUE(journey.click(round % 2 ? u"designDuellOption_0"_qs : u"designDuellOption_1"_qs));
        ASSERT_TRUE(journey.expectVisible(u"designDuellHandCard_0"_qs));
        if (round == 5) {
            // While the game waits for a card: the field, a cell's rules and the game's rules.
            journey.screenshot(u"board"_qs);
            ASSERT_TRUE(journey.click(u"designDuellCellInfo_8"_qs));
            ASSERT_TRUE(journey.expectPopup(u"designDuellFieldRules"_qs));
            journey.screenshot(u"field-rules"_qs);
            ASSERT_TRUE(journey.click(u"designDuellFieldRulesOk"_qs));
            ASSERT_TRUE(journey.click(u"designDuellRules"_qs));
            ASSERT_TRUE(journey.expectPopup(u"designDuellRulesDialog"_qs));
            journey.screenshot(u"rules"_qs);
            journey.key(Qt::Key_Escape);
            ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().openPopup(u"designDuellRulesDialog"_qs) == nullptr; },
                                           Journey::stepTimeoutMs));
        }
        // Filled from the bottom row up; a card is lifted by a press held past its threshold.
        const int cell = 8 - (round - 1);
        ASSERT_TRUE(UiHarness::waitFor([&] { return journey.reachable(u"designDuellHandCard_0"_qs) != nullptr; },
                                       Journey::stepTimeoutMs));
        const std::optional<QPointF> way = wayTo(journey, 0, cell);
        ASSERT_TRUE(way);
        QQuickItem *hand = journey.ui().item(u"designDuellHand"_qs);
        ASSERT_NE(hand, nullptr);
        ASSERT_TRUE(journey.drag(u"designDuellHandCard_0"_qs, *way, std::nullopt,
                                 [hand] { return hand->property("draggedIndex").toInt() == 0; }));
        // The card lands in its cell (the next round's offer may already cover the field).
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *placed = journey.ui().item(u"designDuellCellCard_%1"_qs.arg(cell));
            return placed && placed->isVisible();
        }, Journey::stepTimeoutMs));
    }

    // The full field ends the game: the end page follows with the score it saved.
    ASSERT_TRUE(journey.expectPage(u"designDuellEndPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Highscore saved"_qs));
    QQuickItem *score = journey.ui().item(u"designDuellEndHighscore"_qs);
    ASSERT_TRUE(score);
    const QString highscore = score->property("text").toString();
    journey.screenshot(u"end"_qs);

    ASSERT_TRUE(journey.click(u"designDuellEndLeaderboard"_qs));
    ASSERT_TRUE(journey.expectPage(u"designDuellHighscorePage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"designDuellHighscoreScore_1"_qs));
    EXPECT_EQ(journey.ui().item(u"designDuellHighscoreScore_1"_qs)->property("text").toString(), highscore);
    journey.screenshot(u"highscores"_qs);
    // Leaving the list returns to the finished field.
    ASSERT_TRUE(journey.click(u"designDuellHighscoreBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"designDuellCardsPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"designDuellCellTotal_0"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, DesignDuelJourney, ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
