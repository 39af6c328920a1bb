// The relate quiz page under Xvfb on a fake clock and a seeded random source: points by the
// time taken, the rims and the points label of a pick, one pick a question, the turn to the
// next pair, the hint and the symbols, the submission under the mode's name, a catalogue
// too small for a game and the search filter's reset.
#include "application/search/search_filter_cubit.h"
#include "presentation/quiz/relate_game.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <QColor>
#include <QQuickItem>
#include <QSet>

#include <gtest/gtest.h>

#include <random>

using namespace hortana;
using presentation::RelateGame;
using test::UiHarness;

namespace {

// Gives count plants with the ids 1 to count, and one more, id 100, whose read permission keeps it
// out of the game: catalogue(3) returns four plants, of which three are eligible.
QList<domain::Plant> catalogue(int count)
{
    QList<domain::Plant> plants;
    for (int i = 1; i <= count; ++i) {
        domain::PlantArgs args;
        args.category = u"B"_qs;
        // The remainders spread the values over the plants: the growth rate runs 2, 3, 1 and
        // again, and the shade value stays between 1 and 4. Height and age rise with the id.
        args.growrate = 1 + i % 3;
        args.shadowtolerance = 1 + i % 4;
        args.height = domain::Number(i);
        args.age_max = 10 * i;
        args.blossom_color = u"white"_qs;
        plants << domain::Plant(i, u"Plant %1"_qs.arg(i), u"Planta %1"_qs.arg(i), args);
    }
    domain::PlantArgs hidden;
    hidden.read_permission = u"U"_qs;
    plants << domain::Plant(100, u"Hidden"_qs, u"Hidden"_qs, hidden);
    return plants;
}

QSet<qint64> idsOf(const QList<domain::Plant> &plants)
{
    QSet<qint64> ids;
    for (const domain::Plant &plant : plants)
        ids.insert(plant.plantId());
    return ids;
}

class RelatePageTest : public ::testing::Test
{
protected:
    // Sets up what the page's game works with, so it has to run before open(). The plant count is
    // the number of eligible plants.
    void install(int plantCount)
    {
        // The engine is shared because the function that draws from it may be copied; all copies
        // then advance one sequence. The fixed seed makes every install start the same draws.
        auto engine = std::make_shared<std::mt19937>(1234);
        // The timers and nowMs read the same fake clock, so the time a pick took and the ticks
        // that fire agree without any real waiting.
        RelateGame::install(RelateGame::Backend{
            .services = {.plants = [plantCount] { return catalogue(plantCount); },
                         .onPlantsChanged = {},
                         .resetFilter = {},
                         .scheduler = scheduler,
                         .nowMs = [this] { return scheduler->now(); },
                         .submitScore = [this](qint64 points, const QString &type) { submitted << std::pair(points, type); },
                         .countGame = [this] { ++counted; },
                         .translate = {}},
            .random = [engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*engine); },
        });
    }
    // The backend's functions hold a pointer to this fixture, so they have to be taken out before
    // it is destroyed.
    void TearDown() override { RelateGame::install(std::nullopt); }

    // The mode travels in the route arguments as it would on a real visit, and the result is true
    // only if the game took it over. The other helpers use the game pointer unchecked, so they
    // need this to have succeeded.
    bool open(UiHarness &ui, const QString &mode)
    {
        if (!ui.loadPage(u"Hortana.Quiz"_qs, u"GameRelatePlayPage"_qs, {{u"routeArgs"_qs, QVariantMap{{u"gameMode"_qs, mode}}}},
                         {900, 1000})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        game = qobject_cast<RelateGame *>(ui.object(u"relateGame"_qs));
        return game && game->gameMode() == mode;
    }
    bool start(UiHarness &ui)
    {
        return ui.click(u"relateStart"_qs) && game->running();
    }
    // There are two cards, 0 and 1, so 1 minus the target's index is the other one. The target can
    // change sides with every question, so cards are asked for again after a turn.
    QQuickItem *card(UiHarness &ui, bool target)
    {
        const int index = target ? game->targetIndex() : 1 - game->targetIndex();
        return ui.item(u"relateAnswer%1"_qs.arg(index));
    }
    // The pick's turn: 300 ms on the fake clock, then the cards turn in real time until the
    // next question stands face-on.
    bool turnToNext(UiHarness &ui)
    {
        // The number is read before the clock moves, since the 300 ms may already bring the next
        // question.
        const int serial = game->question().value(u"serial"_qs).toInt();
        scheduler->advance(300);
        return UiHarness::waitFor([&] {
            // Both conditions are needed: the new question appears while the cards are still
            // turning, and a card that is half turned would ignore the test's next tap.
            return game->question().value(u"serial"_qs).toInt() == serial + 1 && flip(ui) == 1.0;
        });
    }
    double flip(UiHarness &ui) { return ui.item(u"gameRelatePlayPage"_qs)->property("flip").toDouble(); }
    QString text(UiHarness &ui, const QString &name) { return ui.item(name)->property("text").toString(); }

    std::shared_ptr<test::FakeScheduler> scheduler = std::make_shared<test::FakeScheduler>();
    QList<std::pair<qint64, QString>> submitted;
    int counted = 0;
    RelateGame *game = nullptr;
};

} // namespace

TEST_F(RelatePageTest, ARightPickEarnsLessTheLongerItTakesAndTheCardsTurnToAFreshPair)
{
    struct Case
    {
        const char *mode;
        qint64 quickMs;
        int quickPoints;
        const char *quickLabel;
        qint64 lateMs;
    };
    // The same 4560 ms earn 100 points more in the mandala mode than in the image mode. After 20
    // and 10 seconds respectively nothing is left to earn.
    const Case cases[] = {
        {"mandala", 4560, 155, "+155", 20000},
        {"image", 4560, 55, "+55", 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // A new backend starts the random draws over for each mode, but the fake clock is the
        // fixture's and runs on from the case before. The steps therefore advance by spans and
        // never to a fixed time.
        install(8);
        UiHarness ui;
        ASSERT_TRUE(open(ui, QString::fromLatin1(c.mode)));
        ASSERT_TRUE(start(ui));
        EXPECT_EQ(text(ui, u"relateClock"_qs), u"60"_qs);
        EXPECT_EQ(game->question().value(u"targetName"_qs).toString(),
                  game->pair().at(game->targetIndex()).name_common());

        scheduler->advance(c.quickMs);
        // Two taps in quick succession: the second falls on the answered question.
        QQuickItem *target = card(ui, true);
        ASSERT_TRUE(ui.clickOnly(target));
        ASSERT_TRUE(ui.clickOnly(card(ui, false)));
        EXPECT_EQ(game->score(), c.quickPoints);
        // One round and no wrong pick show that the second tap was dropped. Had it counted, the
        // first case would stand at 155 - 200 = -45.
        EXPECT_EQ(game->rounds(), 1);
        EXPECT_EQ(game->rightCount(), 1);
        EXPECT_EQ(game->wrongCount(), 0);
        EXPECT_TRUE(UiHarness::visualChild(target, u"relatePoints"_qs)->isVisible());
        EXPECT_EQ(UiHarness::visualChild(target, u"relatePointsLabel"_qs)->property("text").toString(),
                  QString::fromLatin1(c.quickLabel));
        EXPECT_EQ(target->property("rim").value<QColor>(), QColor(u"#90EE90"_qs));

        // The ids are kept now because the turn replaces the pair.
        const QSet<qint64> before = idsOf(game->pair());
        ASSERT_TRUE(turnToNext(ui));
        EXPECT_FALSE(game->answered());
        EXPECT_FALSE(idsOf(game->pair()).intersects(before)) << "no plant of the pair before";
        // The turn must not leave a second set of cards behind under the same names.
        EXPECT_EQ(ui.items(u"relateAnswer0"_qs).size(), 1);

        // Too late for points: 0, and the label without a plus.
        scheduler->advance(c.lateMs);
        ASSERT_TRUE(ui.click(card(ui, true)));
        // A late pick is still right and is counted as such, but it adds nothing to the score.
        EXPECT_EQ(game->score(), c.quickPoints);
        EXPECT_EQ(UiHarness::visualChild(card(ui, true), u"relatePointsLabel"_qs)->property("text").toString(), u"0"_qs);
        EXPECT_EQ(game->rightCount(), 2);
    }
}

TEST_F(RelatePageTest, AWrongPickCostsTwoHundredAndTheRimsShowWhichWasRight)
{
    install(8);
    UiHarness ui;
    ASSERT_TRUE(open(ui, u"mandala"_qs));
    ASSERT_TRUE(start(ui));
    QQuickItem *page = ui.item(u"gameRelatePlayPage"_qs);

    // A card half turned takes no taps.
    page->setProperty("flip", 0.3);
    ASSERT_TRUE(ui.clickOnly(card(ui, false)));
    EXPECT_FALSE(game->answered());
    page->setProperty("flip", 0.0);

    scheduler->advance(1200);
    // Both cards are fetched before the pick, because their rims and labels are compared after it.
    QQuickItem *picked = card(ui, false);
    QQuickItem *target = card(ui, true);
    ASSERT_TRUE(ui.click(picked));
    EXPECT_EQ(game->score(), -200);
    EXPECT_EQ(game->wrongCount(), 1);
    EXPECT_EQ(picked->property("rim").value<QColor>(), QColor(u"#F44336"_qs));
    EXPECT_EQ(target->property("rim").value<QColor>(), QColor(u"#90EE90"_qs));
    EXPECT_EQ(UiHarness::visualChild(picked, u"relatePointsLabel"_qs)->property("text").toString(), u"-200"_qs);
    // The points appear on the card that was picked, not on the right one beside it.
    EXPECT_FALSE(UiHarness::visualChild(target, u"relatePoints"_qs)->isVisible());
    EXPECT_EQ(text(ui, u"relateScore"_qs), u"Score -200"_qs);
    ui.screenshot(u"quiz/relate_wrong"_qs);
    // The turn a third of the way.
    page->setProperty("flip", 0.33);
    ui.screenshotNow(u"quiz/relate_mid_flip"_qs);
    page->setProperty("flip", 0.0);

    ASSERT_TRUE(turnToNext(ui));
    // A wrong pick again costs the same, below zero too; made in the turn's last moment, it
    // waits for a turn of its own.
    const int serial = game->question().value(u"serial"_qs).toInt();
    // At 0.98 the card already takes a tap, unlike at 0.3 above.
    page->setProperty("flip", 0.98);
    ASSERT_TRUE(ui.clickOnly(card(ui, false)));
    page->setProperty("flip", 0.99);
    // The first pick left -200, and this one takes another 200.
    EXPECT_EQ(game->score(), -400);
    EXPECT_TRUE(game->answered());
    // The answered question has to stay until its own turn. If the end of the running turn moved
    // the game on, the number would already be higher here.
    EXPECT_EQ(game->question().value(u"serial"_qs).toInt(), serial);
    // With the cards already face-on, the wait in turnToNext rests on the question's number alone
    // to know that a new turn took place.
    page->setProperty("flip", 1.0);
    ASSERT_TRUE(turnToNext(ui));
}

TEST_F(RelatePageTest, TheTextHintShowsAfterFiveSecondsAndStaysWithItsQuestion)
{
    install(8);
    UiHarness ui;
    ASSERT_TRUE(open(ui, u"image"_qs));
    ASSERT_TRUE(start(ui));
    QQuickItem *hint = ui.item(u"relateTextHint"_qs);
    // The hint's text is fixed as soon as the question stands, while its label stays hidden.
    // Keeping it here shows later that it was not drawn again.
    const QString drawn = game->textHint();
    EXPECT_FALSE(drawn.isEmpty());
    // The two steps meet the border exactly: nothing at 4999 ms, the hint at 5000.
    scheduler->advance(4999);
    EXPECT_FALSE(hint->isVisible());
    scheduler->advance(1);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(ui.item(u"relateSymbols"_qs)->isVisible()) << "the photo mode shows no symbols";
    EXPECT_EQ(hint->property("text").toString(), drawn);
    // This brings the question to 17 seconds and past further five-second ticks, which would show
    // a hint that changed with them.
    scheduler->advance(12000);
    EXPECT_EQ(game->textHint(), drawn) << "the symbol ticks leave the text alone";
    ui.screenshot(u"quiz/relate_image_hint"_qs);

    // The next question hides the hint again for five seconds; 17 s earned nothing.
    ASSERT_TRUE(ui.click(card(ui, true)));
    EXPECT_EQ(game->lastPoints(), 0);
    ASSERT_TRUE(turnToNext(ui));
    EXPECT_FALSE(hint->isVisible());

    // A wrong pick, then the clock runs out: submitted as "image", counted once, nothing
    // left running.
    ASSERT_TRUE(ui.click(card(ui, false)));
    // More than the 60 seconds of a whole game pass at once, so the clock runs out whatever time
    // was used before.
    scheduler->advance(61000);
    EXPECT_TRUE(game->over());
    ASSERT_EQ(submitted.size(), 1);
    // The first pick earned 0 and the second cost 200, so the score goes out below zero as it is.
    EXPECT_EQ(submitted.at(0).first, -200);
    EXPECT_EQ(submitted.at(0).second, u"image"_qs);
    EXPECT_EQ(counted, 1);
    // A timer still waiting here would go on working on a finished game.
    EXPECT_EQ(scheduler->pending(), 0);
    EXPECT_EQ(text(ui, u"relateRounds"_qs), u"Rounds played: 2"_qs);
    EXPECT_EQ(text(ui, u"relateFinalScore"_qs), u"Score -200"_qs);
}

TEST_F(RelatePageTest, TheSymbolsGrowEveryFiveSecondsAndStartFromNoneAfterARestart)
{
    install(8);
    UiHarness ui;
    ASSERT_TRUE(open(ui, u"mandala"_qs));
    ASSERT_TRUE(start(ui));
    EXPECT_TRUE(game->symbols().isEmpty());
    // The full list of the target's symbols comes from the domain. The game has to show its
    // beginning, one symbol more with each tick and in the same order.
    const QStringList all = domain::relateSymbolHints(game->pair().at(game->targetIndex()));
    scheduler->advance(5000);
    EXPECT_TRUE(ui.item(u"relateSymbols"_qs)->isVisible());
    EXPECT_EQ(game->symbols(), all.mid(0, 1));
    // The clock now stands at 15 seconds, so three ticks have passed and three symbols are due.
    scheduler->advance(10000);
    EXPECT_EQ(game->symbols(), all.mid(0, 3));
    EXPECT_EQ(ui.items(u"relateSymbol"_qs).size(), 3);
    ui.screenshot(u"quiz/relate_mandala_symbols"_qs);

    // Goes to 61 seconds on the clock instead of by a fixed span: with 15 seconds gone, 46 remain.
    scheduler->advance(61000 - scheduler->now());
    EXPECT_TRUE(game->over());
    ASSERT_EQ(submitted.size(), 1);
    // A game without a single pick is submitted as well, with 0 points.
    EXPECT_EQ(submitted.at(0), std::pair(qint64(0), u"mandala"_qs));
    ui.screenshot(u"quiz/relate_over"_qs);

    ASSERT_TRUE(ui.click(u"relateRestart"_qs));
    EXPECT_TRUE(game->running());
    EXPECT_EQ(game->secondsLeft(), 60);
    EXPECT_EQ(game->rounds(), 0);
    EXPECT_TRUE(game->symbols().isEmpty());
    // The five seconds count from the restart. A tick left over from the first game would bring a
    // symbol too early.
    scheduler->advance(4999);
    EXPECT_TRUE(game->symbols().isEmpty());
    scheduler->advance(1);
    EXPECT_EQ(game->symbols().size(), 1);
}

TEST_F(RelatePageTest, ACatalogueTooSmallForAGameSaysSoAndStartsNothing)
{
    // Three plants: after a pair only one would remain for the next.
    install(3);
    UiHarness ui;
    ASSERT_TRUE(open(ui, u"image"_qs));
    // The catalogue returns four plants, but the one with the read permission does not count.
    EXPECT_EQ(game->eligibleCount(), 3);
    EXPECT_FALSE(ui.item(u"relateStart"_qs)->isVisible());
    EXPECT_TRUE(ui.item(u"relateTooFewPlants"_qs)->isVisible());
    EXPECT_EQ(text(ui, u"relateTooFewPlants"_qs), u"There are not enough plants in the catalogue for this game yet."_qs);
    // Hiding the button is not the only bar: a direct call has to be refused too, and without
    // leaving a timer behind.
    game->start();
    EXPECT_FALSE(game->running());
    EXPECT_EQ(scheduler->pending(), 0);
    ui.screenshot(u"quiz/relate_too_few"_qs);
}

TEST_F(RelatePageTest, OpeningResetsTheSearchFilterOnceWithoutRebuildingForever)
{
    // The app's observer lists the plants anew for every filter the cubit publishes; the
    // page resets the filter on every new list.
    application::SearchFilterCubit filter;
    domain::SearchFilterPlants::Changes narrowed;
    narrowed.plantname = u"Elder"_qs;
    // The filter has to differ from its initial state first. Otherwise even the first reset would
    // change nothing, no new list would follow, and the test would not see the loop it looks for.
    filter.filterChanged(domain::SearchFilterPlants::init().copyWith(narrowed));
    int resets = 0;
    int lists = 0;
    RelateGame::install(RelateGame::Backend{
        .services = {.plants = [&lists] { ++lists; return catalogue(6); },
                     .onPlantsChanged = [&filter](QObject *context, std::function<void()> changed) {
                         // The context object given by the game ends the connection when it is
                         // destroyed, so no change reaches a game that is gone.
                         return QObject::connect(&filter, &application::StateHolder::stateChanged, context, std::move(changed));
                     },
                     .resetFilter = [&] { ++resets; filter.resetFilter(); },
                     .scheduler = scheduler},
        .random = {},
    });
    UiHarness ui;
    ASSERT_TRUE(open(ui, u"image"_qs));
    EXPECT_EQ(filter.state(), domain::SearchFilterPlants::init());
    // The first reset brings a new list and a second reset, which the cubit drops.
    EXPECT_EQ(resets, 2);
    // Opening reads the first list and resets; the changed filter brings the second list and
    // another reset; that one changes nothing, so no third list follows.
    EXPECT_EQ(lists, 2);
    // Six eligible plants are enough for a game, so the repeated listing also left it ready to
    // start.
    EXPECT_TRUE(game->canStart());
}
