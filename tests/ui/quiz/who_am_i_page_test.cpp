// The who-am-I quiz page under Xvfb on a fake clock and a seeded random source, in card and
// text mode: points by the time taken, the penalty below zero too, the paid segments, a
// repeated hidden plant keeping its view, the hints' timer, the clock's last seconds, the
// submission under the mode's name and an empty catalogue.
#include "presentation/quiz/plant_square_card_state.h"
#include "presentation/quiz/who_am_i_game.h"
#include "presentation/quiz/who_am_i_hints_state.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <random>

using namespace hortana;
using presentation::WhoAmIGame;
using test::UiHarness;

namespace {

// Builds a small plant catalogue, installs it behind the quiz game and drives the loaded page
// through clicks on its buttons. install() has to run before open(), which loads the page and
// stores the game object that option(), next() and the tests then read. Game, hints and tests
// share one scheduler, so a test moves the game's time by advancing it, while animations run in
// real time and are waited for. Submitted scores and counted games land in fixture fields for the
// tests to compare.
QList<domain::Plant> candidates(int count)
{
    QList<domain::Plant> plants;
    for (int i = 1; i <= count; ++i) {
        domain::PlantArgs args;
        args.category = u"C"_qs;
        args.growrate = 2;
        args.height = domain::Number(i);
        args.edible_text = u"Berries, cooked."_qs;
        plants << domain::Plant(i, u"Plant %1"_qs.arg(i), u"Planta %1"_qs.arg(i), args);
    }
    domain::PlantArgs hidden;
    hidden.read_permission = u"U"_qs;
    plants << domain::Plant(100, u"Hidden"_qs, u"Hidden"_qs, hidden);
    return plants;
}

// The harness is a local of each test body, so the page is gone before TearDown() takes away the
// backends whose callbacks capture this fixture.
class WhoAmIPageTest : public ::testing::Test
{
protected:
    void install(int count)
    {
        // The random callback holds the engine by shared pointer, so copies of the callback draw
        // from one sequence. The fixed seed makes that sequence the same in each run.
        auto engine = std::make_shared<std::mt19937>(99);
        // The game reads the time from the same scheduler that fires its timers, so one advance()
        // moves both together. Scores and game counts are only recorded in the fixture.
        WhoAmIGame::install(WhoAmIGame::Backend{
            .services = {.plants = [count] { return candidates(count); },
                         .onPlantsChanged = {},
                         .resetFilter = {},
                         .scheduler = scheduler,
                         .nowMs = [this] { return scheduler->now(); },
                         .submitScore = [this](qint64 points, const QString &type) { submitted << std::pair(points, type); },
                         .countGame = [this] { ++counted; },
                         .translate = {}},
            .random = [engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*engine); },
        });
        presentation::WhoAmIHintsState::install(scheduler);
        // The card's random choice always gives the highest index, so its picks do not vary
        // between runs.
        presentation::PlantSquareCardState::install([](int bound) { return bound - 1; });
    }
    void TearDown() override
    {
        WhoAmIGame::install(std::nullopt);
        presentation::WhoAmIHintsState::install(nullptr);
        presentation::PlantSquareCardState::install({});
    }

    // Returns false when the page fails to load, the game object is missing or it did not take the
    // mode from the route arguments. With start false it stops before the start button, which the
    // empty catalogue needs.
    bool open(UiHarness &ui, const QString &mode, bool start = true)
    {
        if (!ui.loadPage(u"Hortana.Quiz"_qs, u"GameWhoAmIPlayPage"_qs, {{u"routeArgs"_qs, QVariantMap{{u"gameMode"_qs, mode}}}},
                         {700, 1100})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        game = qobject_cast<WhoAmIGame *>(ui.object(u"whoAmIGame"_qs));
        if (!game || game->gameMode() != mode)
            return false;
        return !start || (ui.click(u"whoAmIStart"_qs) && game->running());
    }
    QQuickItem *option(UiHarness &ui, bool right)
    {
        const int count = int(game->options().size());
        // The wrong choice is the option after the right one, wrapping round: with three options
        // and the right one at 2, it is 0. With a single option this gives the right one again, so
        // asking for a wrong one needs at least two.
        const int index = right ? game->correctIndex() : (game->correctIndex() + 1) % count;
        return ui.item(u"whoAmIOption%1"_qs.arg(index));
    }
    // 300 ms on the fake clock, then the next-question animation in real time, until the
    // buttons of the last question are gone.
    bool next(UiHarness &ui)
    {
        // The time a question is answered in counts from its own start, so the wait below must not
        // use up fake time, or later scores would shift.
        scheduler->advance(300);
        return UiHarness::waitFor([&] { return !game->answerLocked() && ui.items(u"whoAmIOption0"_qs).size() == 1; });
    }
    QString text(UiHarness &ui, const QString &name) { return ui.item(name)->property("text").toString(); }

    std::shared_ptr<test::FakeScheduler> scheduler = std::make_shared<test::FakeScheduler>();
    // One entry for each submission, so a score sent twice shows as a second entry.
    QList<std::pair<qint64, QString>> submitted;
    int counted = 0;
    WhoAmIGame *game = nullptr;
};

// The colour belongs to the item in the button's background property, not to the button itself.
QColor background(QQuickItem *button)
{
    return button->property("background").value<QQuickItem *>()->property("color").value<QColor>();
}

} // namespace

TEST_F(WhoAmIPageTest, ARightAnswerEarnsLessTheLaterAndNeverLessThanNothing)
{
    struct Case
    {
        const char *mode;
        qint64 elapsedMs;
        int points;
        const char *type;
    };
    // The points fit 900 in tcg and 500 in text, less one for each full 100 ms: 4350 ms takes off
    // 43, leaving 857 and 457. At 60000 ms the text sum would be -100 and is held at 0. An answer
    // at exactly 90000 ms still counts as right.
    const Case cases[] = {
        {"tcg", 4350, 857, "TCG"}, {"text", 4350, 457, "text"}, {"tcg", 90000, 0, "TCG"},
        {"text", 50000, 0, "text"}, {"text", 60000, 0, "text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " after " + std::to_string(c.elapsedMs));
        submitted.clear();
        counted = 0;
        // The scheduler is not reset between cases, so its time runs on from the last one. Each
        // game has to measure from its own start for the points to fit.
        install(6);
        UiHarness ui;
        ASSERT_TRUE(open(ui, QString::fromLatin1(c.mode)));
        EXPECT_EQ(text(ui, u"whoAmIClock"_qs), u"90"_qs);
        EXPECT_EQ(game->options().size(), 3);
        EXPECT_EQ(ui.items(u"whoAmIOption2"_qs).size(), 1);

        scheduler->advance(c.elapsedMs);
        // Both buttons are looked up before the first click. A QPointer turns null when its button
        // is deleted, so the check further down catches a result that vanished too early.
        QPointer<QQuickItem> right = option(ui, true);
        QPointer<QQuickItem> wrong = option(ui, false);
        ASSERT_TRUE(ui.clickOnly(right));
        // A second option while the result shows changes nothing.
        ASSERT_TRUE(ui.clickOnly(wrong));
        EXPECT_EQ(game->score(), c.points);
        EXPECT_EQ(game->rightCount(), 1);
        EXPECT_EQ(game->wrongCount(), 0);
        ASSERT_TRUE(right);
        EXPECT_FALSE(right->isEnabled());
        EXPECT_EQ(background(right), QColor(u"#43A047"_qs));

        // Longer than the whole 90 s game, so the end is passed whatever time the answer took.
        scheduler->advance(91000);
        EXPECT_TRUE(game->over());
        ASSERT_EQ(submitted.size(), 1);
        EXPECT_EQ(submitted.at(0), std::pair(qint64(c.points), QString::fromLatin1(c.type)));
        EXPECT_EQ(counted, 1);
        EXPECT_EQ(text(ui, u"whoAmIFinalScore"_qs), u"Score: %1"_qs.arg(c.points));
    }
}

TEST_F(WhoAmIPageTest, AWrongAnswerCostsTwoHundredAlsoBelowZeroAndTheClockTurnsRedAtTheEnd)
{
    install(2);
    UiHarness ui;
    ASSERT_TRUE(open(ui, u"text"_qs));
    // Two candidates: two names to choose from.
    EXPECT_EQ(game->options().size(), 2);
    EXPECT_TRUE(ui.items(u"whoAmIOption2"_qs).isEmpty());
    // Two wrong answers at 200 each bring the score from 0 to -400, with no stop at zero.
    for (int i = 0; i < 2; ++i) {
        QPointer<QQuickItem> wrong = option(ui, false);
        QPointer<QQuickItem> right = option(ui, true);
        ASSERT_TRUE(ui.click(wrong));
        // Both buttons must outlive the click, since their colours are the result being shown.
        ASSERT_TRUE(wrong && right) << "round " << i;
        EXPECT_EQ(background(wrong), QColor(u"#E53935"_qs));
        EXPECT_EQ(background(right), QColor(u"#43A047"_qs));
        ASSERT_TRUE(next(ui));
    }
    EXPECT_EQ(game->score(), -400);
    EXPECT_EQ(text(ui, u"whoAmIScore"_qs), u"Score -400"_qs);

    // A pick while the last change's animation ends keeps its result shown for a change of
    // its own, instead of giving way to the next question at once.
    QQuickItem *page = ui.item(u"gameWhoAmIPlayPage"_qs);
    // Sets the page's animation progress by hand to just before its end, so the pick falls into
    // that moment without depending on real timing.
    page->setProperty("nextQuestion", 0.95);
    QPointer<QQuickItem> late = option(ui, true);
    ASSERT_TRUE(ui.clickOnly(late));
    // A further step of the old animation must not unlock the game or replace the buttons of the
    // question just answered.
    page->setProperty("nextQuestion", 0.97);
    EXPECT_TRUE(game->answerLocked());
    ASSERT_TRUE(late);
    EXPECT_EQ(background(late), QColor(u"#43A047"_qs));
    ASSERT_TRUE(next(ui));
    EXPECT_EQ(game->rightCount(), 1);

    QQuickItem *clock = ui.item(u"whoAmIClock"_qs);
    // Advances to an absolute 84 s, whatever the three calls of next() have used: 90 - 84 leaves 6
    // on the clock, the last value before the red ones.
    scheduler->advance(84000 - scheduler->now());
    EXPECT_EQ(clock->property("text").toString(), u"6"_qs);
    EXPECT_NE(clock->property("color").value<QColor>(), QColor(u"#F44336"_qs));
    scheduler->advance(1000);
    EXPECT_EQ(clock->property("text").toString(), u"5"_qs);
    EXPECT_EQ(clock->property("color").value<QColor>(), QColor(u"#F44336"_qs));
    // The clock's opacity changes in real time, so the picture waits until it is fully visible.
    EXPECT_TRUE(UiHarness::waitFor([&] { return clock->opacity() == 1.0; }));
    ui.screenshot(u"quiz/whoami_last_seconds"_qs);
    scheduler->advance(6000);
    EXPECT_TRUE(game->over());
    // -400 plus the full 500 for the late pick, which came with no fake time gone since its
    // question began.
    EXPECT_EQ(submitted, (QList<std::pair<qint64, QString>>{{100, u"text"_qs}}));
    EXPECT_EQ(scheduler->pending(), 0) << "nothing runs on after the end";
}

TEST_F(WhoAmIPageTest, TheSameHiddenPlantAgainKeepsTheCardAndItsPaidSegments)
{
    // One candidate: every question hides the same plant.
    install(1);
    UiHarness ui;
    ASSERT_TRUE(open(ui, u"tcg"_qs));
    QQuickItem *card = ui.item(u"plantSquareGameCard"_qs);
    ASSERT_TRUE(card);
    ASSERT_TRUE(ui.click(u"plantCardCoverTap_layer"_qs));
    EXPECT_EQ(game->score(), -300) << "a paid segment costs its price at once";
    // The photo costs 800 on top of the 300 already paid for the layer, which makes -1100.
    ASSERT_TRUE(ui.click(u"plantCardCoverTap_photo"_qs));
    EXPECT_EQ(game->score(), -1100);
    ui.screenshot(u"quiz/whoami_card"_qs);

    scheduler->advance(1000);
    ASSERT_TRUE(ui.click(option(ui, true)));
    // Answered after 1000 ms, a tcg question earns 900 - 10 = 890, so the score ends at -210.
    EXPECT_EQ(game->score(), -1100 + 890);
    ASSERT_TRUE(next(ui));
    // Compares the item pointers: a card built anew would be another object, and its paid segments
    // would be covered again.
    EXPECT_EQ(ui.item(u"plantSquareGameCard"_qs), card) << "the same plant keeps its card";
    EXPECT_FALSE(ui.item(u"plantCardCover_layer"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"plantCardCover_photo"_qs)->isVisible());
}

TEST_F(WhoAmIPageTest, TheHintsShowOneByOneAndARepeatedPlantKeepsThemAndTheirTimer)
{
    install(1);
    UiHarness ui;
    ASSERT_TRUE(open(ui, u"text"_qs));
    // Counts the hints on the page over the three kinds this plant can show. The subtitle is left
    // out and checked by itself at the end.
    auto visible = [&] { return int(ui.items(u"whoAmIHint_other"_qs).size() + ui.items(u"whoAmIHint_medicinal"_qs).size()
                                    + ui.items(u"whoAmIHint_edible"_qs).size()); };
    EXPECT_EQ(visible(), 1);
    EXPECT_EQ(ui.items(u"whoAmIHint_other"_qs).size(), 1);
    QQuickItem *view = ui.item(u"whoAmIInfoTextWidget"_qs);
    // Without ratings, one more every 2 s.
    scheduler->advance(1999);
    EXPECT_EQ(visible(), 1);
    scheduler->advance(1);
    EXPECT_EQ(visible(), 2);

    // Answered at 2.5 s: the same plant again keeps the view, its two hints and its timer.
    scheduler->advance(500);
    ASSERT_TRUE(ui.click(option(ui, true)));
    ASSERT_TRUE(next(ui));
    EXPECT_EQ(ui.item(u"whoAmIInfoTextWidget"_qs), view);
    EXPECT_EQ(visible(), 2);
    // The clock stands at 2800 ms here: 2500 before the answer and 300 in next(). The third hint
    // is due at 4000; a timer started anew with the question would bring it only at 4800.
    scheduler->advance(4000 - scheduler->now());
    EXPECT_EQ(visible(), 3);
    EXPECT_EQ(ui.items(u"whoAmIHint_edible"_qs).size(), 1);
    ui.screenshot(u"quiz/whoami_hint_strip"_qs);
    // No subtitle and no specialty: three hints, and no timer waits for a fourth.
    scheduler->advance(30000);
    EXPECT_EQ(visible(), 3);
    EXPECT_TRUE(ui.items(u"whoAmIHint_subtitle"_qs).isEmpty());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(WhoAmIPageTest, AnEmptyCatalogueShowsTheMessageAndStartsNothing)
{
    // The catalogue still holds the hidden plant with permission U, which must not be enough to
    // start a game.
    install(0);
    UiHarness ui;
    ASSERT_TRUE(open(ui, u"text"_qs, false));
    EXPECT_FALSE(game->canStart());
    EXPECT_FALSE(ui.item(u"whoAmIStart"_qs)->isVisible());
    EXPECT_TRUE(ui.item(u"whoAmITooFewPlants"_qs)->isVisible());
    // Calls start() directly, past the invisible button, so the game itself has to refuse.
    game->start();
    EXPECT_FALSE(game->running());
    EXPECT_EQ(scheduler->pending(), 0);
}
