// The design duel page under Xvfb on a fake scheduler: too few plants, the first-use tour
// that holds the game back, the round in the title, a whole game of picks and real drags
// onto the cells, the rules and field rules dialogs, and the end page's moment.
#include "ui/design_duel/design_duell_fixture.h"

#include <QSignalSpy>

using namespace hortana;
using presentation::DesignDuellGame;
using test::UiHarness;
using test::designduel::DesignDuellScene;

namespace {

// Adds opening the page and reading items by name to the shared duel scene. Two clocks are moved
// by hand: scheduler->advance() drives the phases of the game, and animate() drives what moves on
// screen.
class DesignDuellCardsPageTest : public DesignDuellScene
{
protected:
    // Returns null when the page has no game object, so callers assert on the result before using
    // it.
    DesignDuellGame *open(UiHarness &ui, QSize size = {900, 1000})
    {
        EXPECT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"DesignDuellCardsPage"_qs, {}, size))
            << ui.errors().join(u'\n').toStdString();
        auto *game = qobject_cast<DesignDuellGame *>(ui.object(u"designDuellGame"_qs));
        EXPECT_TRUE(game);
        return game;
    }

    // A missing item reads as an empty text, so a comparison fails instead of crashing.
    static QString text(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item ? item->property("text").toString() : QString();
    }
    // False for a missing item as well as a hidden one, so EXPECT_FALSE accepts either.
    static bool shown(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item && item->isVisible();
    }
};

} // namespace

// Nine plants would fill the nine cells exactly, yet the game still does not become ready.
TEST_F(DesignDuellCardsPageTest, NineQualifyingPlantsAreTooFewToPlay)
{
    // Nine open plants of layers A to D, beside a hidden one and one of layer E.
    installGame(9);
    UiHarness ui;
    DesignDuellGame *game = open(ui);
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->ready());
    EXPECT_TRUE(shown(ui, u"designDuellLoading"_qs));
    EXPECT_EQ(text(ui, u"designDuellLoading"_qs), u"Loading the plant cards …"_qs);
    EXPECT_FALSE(shown(ui, u"designDuellCardsView"_qs));
    // The pool is also counted directly. Nine shows that the hidden plant and the one of layer E
    // were left out.
    EXPECT_EQ(DesignDuellGame::poolOf(test::designduel::catalogue(9)).size(), 9);
    ui.screenshot(u"design_duell_loading"_qs);
}

TEST_F(DesignDuellCardsPageTest, OnFirstUseTheTourHoldsTheGameBackUntilItIsSkipped)
{
    UiHarness ui;
    DesignDuellGame *game = open(ui);
    ASSERT_TRUE(game);
    ASSERT_TRUE(ui.waitFor([&] { return game->showTour(); }, UiHarness::defaultTimeoutMs));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    EXPECT_EQ(game->phase(), u"setup"_qs);
    EXPECT_TRUE(shown(ui, u"designDuellTour"_qs));
    EXPECT_FALSE(shown(ui, u"designDuellBanner"_qs));
    // Ten seconds on the game's clock change nothing, so no phase timer is running behind the
    // tour.
    scheduler->advance(10000);
    EXPECT_EQ(game->phase(), u"setup"_qs);
    ui.screenshot(u"design_duell_tour"_qs);

    ASSERT_TRUE(ui.click(u"helpTourSkip"_qs));
    EXPECT_FALSE(game->showTour());
    EXPECT_EQ(store->getBool(QString::fromLatin1(DesignDuellGame::tourSeenKey)), true);
    EXPECT_EQ(game->phase(), u"roundIntro"_qs);
    EXPECT_TRUE(ui.waitForItem(u"designDuellBanner"_qs));
}

// The inner block destroys the page with the tour half seen. The same store then serves a second
// page, which must show the tour again.
TEST_F(DesignDuellCardsPageTest, LeavingDuringTheTourStoresNothing)
{
    {
        UiHarness ui;
        DesignDuellGame *game = open(ui);
        ASSERT_TRUE(game);
        ASSERT_TRUE(ui.waitFor([&] { return game->showTour(); }, UiHarness::defaultTimeoutMs));
        ASSERT_TRUE(ui.click(u"helpTourNext"_qs));
    }
    // No value at all is expected, which is stricter than finding false.
    EXPECT_FALSE(store->getBool(QString::fromLatin1(DesignDuellGame::tourSeenKey)).has_value());
    UiHarness again;
    DesignDuellGame *game = open(again);
    ASSERT_TRUE(game);
    EXPECT_TRUE(again.waitFor([&] { return game->showTour(); }, UiHarness::defaultTimeoutMs));
}

TEST_F(DesignDuellCardsPageTest, AWholeGameOfPicksAndDragsEndsOnTheEndPageMoment)
{
    tourSeen();
    UiHarness ui;
    DesignDuellGame *game = open(ui);
    ASSERT_TRUE(game);
    QSignalSpy endPage(game, &DesignDuellGame::endPageDue);
    ASSERT_TRUE(ui.waitFor([&] { return game->phase() == u"roundIntro"; }, UiHarness::defaultTimeoutMs));
    EXPECT_EQ(text(ui, u"designDuellRound"_qs), u"0/9"_qs);
    EXPECT_EQ(text(ui, u"designDuellScore"_qs), u"Score: 0"_qs);

    for (int round = 1; round <= 9; ++round) {
        SCOPED_TRACE(round);
        scheduler->advance(DesignDuellGame::introMs);
        ASSERT_EQ(game->phase(), u"choosing"_qs);
        // The cards must have come to rest before one is clicked.
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
        if (round == 1)
            ui.screenshot(u"design_duell_pick"_qs);
        ASSERT_TRUE(ui.click(u"designDuellOption_0"_qs));
        ASSERT_EQ(game->phase(), u"placing"_qs);
        EXPECT_EQ(text(ui, u"designDuellRound"_qs), u"%1/9"_qs.arg(round));
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
        // The field fills from the bottom row up, so that shade falls on plants already there.
        const int cell = 8 - (round - 1);
        ASSERT_TRUE(dragCard(ui, 0, cell));
        ASSERT_TRUE(ui.waitFor([&] { return game->phase() != u"placing"; }, UiHarness::defaultTimeoutMs));
        EXPECT_TRUE(game->cells().at(cell).toMap().value(u"hasPlant"_qs).toBool());
        if (round == 6) {
            animate(600);
            ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
            ui.screenshot(u"design_duell_board"_qs);
        }
        // 3600 ms is the full run of a floating score, so those of this round are gone before the
        // next begins.
        animate(3600);
        if (round < 9) {
            scheduler->advance(DesignDuellGame::placedMs);
            ASSERT_EQ(game->phase(), u"roundIntro"_qs);
        }
    }
    EXPECT_EQ(game->phase(), u"finished"_qs);
    EXPECT_EQ(endPage.count(), 0);
    // One millisecond short gives no signal and the next one does, which pins the delay exactly.
    scheduler->advance(DesignDuellGame::endPageMs - 1);
    EXPECT_EQ(endPage.count(), 0);
    scheduler->advance(1);
    EXPECT_EQ(endPage.count(), 1);
    EXPECT_EQ(game->result().value(u"fieldTotal"_qs).toInt(), game->runningTotal());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
