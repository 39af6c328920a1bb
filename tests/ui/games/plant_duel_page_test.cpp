// The plant duel page under Xvfb on a fake clock that drives the game's timers and its
// answer times: points by the time taken, the penalty, one pick a question, the clock's last
// second, the submission at the end and a game without enough plants.
#include "domain/games/plant_duel.h"
#include "presentation/games/plant_duel_game.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::PlantDuelGame;
using test::UiHarness;

namespace {

QList<domain::Plant> catalogue(int count)
{
    QList<domain::Plant> plants;
    for (int i = 1; i <= count; ++i) {
        domain::PlantArgs args;
        args.category = i % 2 ? u"B"_qs : u"c"_qs;
        args.growrate = i;
        args.shadowtolerance = i;
        args.age_max = 10 * i;
        args.height = domain::Number(double(i));
        args.nectar = i;
        args.pollen = i;
        args.fruits_after_years = i;
        args.moisttolerance_min = i;
        args.moisttolerance_max = i;
        plants << domain::Plant(i, u"Plant %1"_qs.arg(i), u"Planta %1"_qs.arg(i), args);
    }
    // Not eligible: hidden, or of a layer the duel leaves out.
    domain::PlantArgs hidden;
    hidden.category = u"A"_qs;
    hidden.read_permission = u"U"_qs;
    plants << domain::Plant(100, u"Hidden"_qs, u"Hidden"_qs, hidden);
    domain::PlantArgs fungus;
    fungus.category = u"F"_qs;
    plants << domain::Plant(101, u"Fungus"_qs, u"Fungus"_qs, fungus);
    return plants;
}

class PlantDuelPageTest : public ::testing::Test
{
protected:
    void install(int plantCount)
    {
        domain::DuelQuestionGenerator::setPosition(0);
        PlantDuelGame::install(PlantDuelGame::Backend{
            .plants = [plantCount] { return catalogue(plantCount); },
            .onPlantsChanged = {},
            .scheduler = scheduler,
            .nowMs = [this] { return scheduler->now(); },
            .submitScore = [this](qint64 points) { submitted << points; },
            .countGame = [this] { ++counted; },
            .random = {},
        });
    }
    void TearDown() override { PlantDuelGame::install(std::nullopt); }

    void open(UiHarness &ui)
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Games"_qs, u"GamePlantDuelPlayPage"_qs, {}, {900, 1000}))
            << ui.errors().join(u'\n').toStdString();
        game = qobject_cast<PlantDuelGame *>(ui.object(u"plantDuelGame"_qs));
        ASSERT_TRUE(game);
        ASSERT_TRUE(ui.click(u"plantDuelStart"_qs));
        ASSERT_TRUE(game->running());
    }
    // Taps the card of the current question that is right, or the other one.
    bool tap(UiHarness &ui, bool right)
    {
        const int correct = game->question().value(u"correctIndex"_qs).toInt();
        const int index = right ? correct : 1 - correct;
        // Once the cards have slid in: a tap during the slide lands where the card is then.
        (void)ui.waitUntilStill(UiHarness::defaultTimeoutMs);
        QQuickItem *card = ui.item(index == 0 ? u"duelCardLeft"_qs : u"duelCardRight"_qs);
        return card && ui.click(card);
    }
    QString text(UiHarness &ui, const char *name) { return ui.item(QString::fromLatin1(name))->property("text").toString(); }

    std::shared_ptr<test::FakeScheduler> scheduler = std::make_shared<test::FakeScheduler>();
    QList<qint64> submitted;
    int counted = 0;
    PlantDuelGame *game = nullptr;
};

} // namespace

TEST_F(PlantDuelPageTest, PointsShrinkWithTheTimeTakenAndOnlyTheFirstPickCounts)
{
    install(12);
    UiHarness ui;
    open(ui);
    EXPECT_EQ(game->eligibleCount(), 12);
    ASSERT_TRUE(game->hasQuestion());
    EXPECT_EQ(game->question().value(u"kindName"_qs).toString(), u"tGROWRATE"_qs);
    EXPECT_EQ(text(ui, "duelQuestionLabel"), u"Which plant grows faster?"_qs);
    ui.screenshot(u"games/duel_question"_qs);

    scheduler->advance(1230);
    ASSERT_TRUE(tap(ui, true));
    EXPECT_EQ(game->score(), 188);
    // A second tap, on either card, changes nothing.
    ASSERT_TRUE(tap(ui, false));
    ASSERT_TRUE(tap(ui, true));
    EXPECT_EQ(game->score(), 188);
    EXPECT_EQ(game->rightCount(), 1);
    EXPECT_EQ(game->wrongCount(), 0);
    EXPECT_TRUE(ui.item(u"duelValues"_qs)->isVisible());
    ui.screenshot(u"games/duel_revealed"_qs);

    // The next question 900 ms after a right pick, the next kind; 15 s for it earn 50.
    const int serial = game->question().value(u"serial"_qs).toInt();
    scheduler->advance(899);
    EXPECT_EQ(game->question().value(u"serial"_qs).toInt(), serial);
    scheduler->advance(1);
    EXPECT_EQ(game->question().value(u"serial"_qs).toInt(), serial + 1);
    EXPECT_EQ(game->question().value(u"kindName"_qs).toString(), u"tSHADOWTOLERANCE"_qs);
    EXPECT_FALSE(ui.item(u"duelValues"_qs)->isVisible()) << "a new question clears the pick";
    scheduler->advance(15000);
    ASSERT_TRUE(tap(ui, true));
    EXPECT_EQ(game->score(), 238);
    EXPECT_EQ(text(ui, "plantDuelScore"), u"Score 238"_qs);
}

TEST_F(PlantDuelPageTest, WrongPicksCostTwoHundredAndTheNegativeScoreIsSubmittedAsItIs)
{
    install(12);
    UiHarness ui;
    open(ui);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tap(ui, false));
        const int serial = game->question().value(u"serial"_qs).toInt();
        scheduler->advance(2399);
        EXPECT_EQ(game->question().value(u"serial"_qs).toInt(), serial) << "a wrong pick stays shown longer";
        scheduler->advance(1);
    }
    EXPECT_EQ(game->score(), -600);
    EXPECT_EQ(text(ui, "plantDuelScore"), u"Score -600"_qs);
    EXPECT_EQ(game->wrongCount(), 3);

    // 75 seconds count down to 0, which shows for one second before the game ends.
    scheduler->advance(75000 - scheduler->now());
    EXPECT_TRUE(game->running());
    EXPECT_EQ(text(ui, "plantDuelClock"), u"0"_qs);
    EXPECT_TRUE(submitted.isEmpty());
    scheduler->advance(999);
    EXPECT_TRUE(game->running());
    scheduler->advance(1);
    EXPECT_TRUE(game->over());
    EXPECT_EQ(submitted, QList<qint64>{-600});
    EXPECT_EQ(counted, 1);
    ASSERT_TRUE(ui.item(u"plantDuelGameOver"_qs)->isVisible());
    EXPECT_EQ(text(ui, "plantDuelFinalScore"), u"Score: -600"_qs);
    EXPECT_EQ(text(ui, "plantDuelWrongCount"), u"Wrong answers: 3"_qs);
    EXPECT_EQ(scheduler->pending(), 0) << "nothing runs on after the end";
    ui.screenshot(u"games/duel_over"_qs);

    // Played again from the start.
    ASSERT_TRUE(ui.click(u"plantDuelRestart"_qs));
    EXPECT_TRUE(game->running());
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(game->secondsLeft(), 75);
}

TEST_F(PlantDuelPageTest, WithoutTenPlantsTheClockRunsAndZeroIsSubmitted)
{
    install(9);
    UiHarness ui;
    open(ui);
    EXPECT_EQ(game->eligibleCount(), 9);
    EXPECT_FALSE(game->hasQuestion());
    EXPECT_FALSE(ui.item(u"duelWidget"_qs)->isVisible());
    EXPECT_TRUE(ui.item(u"plantDuelClock"_qs)->isVisible());
    scheduler->advance(76000);
    EXPECT_TRUE(game->over());
    EXPECT_EQ(submitted, QList<qint64>{0});
}

TEST_F(PlantDuelPageTest, AGameLeftBeforeItsEndIsNeitherSubmittedNorCounted)
{
    install(12);
    {
        UiHarness ui;
        open(ui);
        scheduler->advance(10000);
    }
    scheduler->advance(100000);
    EXPECT_TRUE(submitted.isEmpty());
    EXPECT_EQ(counted, 0);
}
