// The time-lapse's play as its controller runs it on a fake clock: when the first step shows,
// the intervals of the speeds, what a speed change, a pause and a resume do to the ticker, the
// skip limits of both modes, the crossing between the bloom and harvest halves and how the
// play ends, including ticks that arrive after the page is gone; and the garden each step shows.
#include "presentation/timelapse/map_play_sequence_controller.h"
#include "services/statistics/statistics_fixtures.h"
#include "ui/timelapse/fake_sequence_ticker.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

using hortana::presentation::MapPlaySequenceController;
using hortana::test::FakeClock;
using hortana::test::FakeTicker;
using namespace std::chrono_literals;
using std::chrono::microseconds;
using Mode = MapPlaySequenceController::Mode;

namespace {

// The next step shows exactly `after` from now, not a microsecond earlier.
void expectNextStepAfter(FakeClock &clock, microseconds after, const std::function<int()> &position)
{
    // Needs a clock whose interval has just started, as the helper adds the full `after` without
    // looking at time already passed. The position has to rise by exactly one, so it does not suit
    // the step from bloom to harvest, where the index falls back to 0.
    const int before = position();
    clock.advance(after - 1us);
    EXPECT_EQ(position(), before);
    clock.advance(1us);
    EXPECT_EQ(position(), before + 1);
}

class MapPlaySequenceControllerTest : public ::testing::Test
{
protected:
    // Declared before the controller because the ticker keeps a reference to it: the clock is
    // built first and destroyed last.
    FakeClock clock;
    MapPlaySequenceController play{std::make_unique<FakeTicker>(clock)};
    // Both spies listen before any mode starts, so their counts include the label mode handed over
    // at the start.
    QSignalSpy closes{&play, &MapPlaySequenceController::closeRequested};
    QSignalSpy handOvers{&play, &MapPlaySequenceController::labelModeHandedOver};
};

TEST(MapPlaySequenceIntervalTest, IsTheBaseDividedBySpeedRoundedHalfAwayFromZero)
{
    struct Case
    {
        microseconds base;
        double speed;
        microseconds expected;
    };
    const Case cases[] = {
        {1s, 0.5, 2s},
        {1s, 1.0, 1s},
        {1s, 2.0, 500ms},
        {3s, 0.5, 6s},
        {3s, 1.0, 3s},
        {3s, 2.0, 1500ms},
        // Halves go up, not to the even neighbour.
        {1us, 2.0, 1us},
        {5us, 2.0, 3us},
        {1s, 3.0, 333333us},
        {2s, 3.0, 666667us},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MapPlaySequenceController::intervalFor(c.base, c.speed), c.expected)
            << c.base.count() << " us at " << c.speed;
}

TEST_F(MapPlaySequenceControllerTest, BeforeAModeNothingTicksAndNoLabelModeIsHandedOver)
{
    EXPECT_EQ(play.mode(), Mode::none);
    EXPECT_FALSE(clock.interval);
    EXPECT_EQ(handOvers.count(), 0);
    EXPECT_FALSE(play.canSkipBack());
    EXPECT_FALSE(play.canSkipForward());
    // The page's own future mode starts available, off and at the present.
    EXPECT_TRUE(play.futureMode()->available());
    EXPECT_FALSE(play.futureMode()->isFutureMode());
    EXPECT_EQ(play.futureMode()->yearsAhead(), 0);
    // Speed and pause before a mode start no ticker.
    play.togglePause();
    // The second call undoes the pause. It is this resume that could wrongly start a ticker while
    // no mode is set.
    play.togglePause();
    play.setSpeed(2.0);
    // Without a mode a skip changes neither the year nor the season.
    play.stepSeason(1);
    EXPECT_FALSE(clock.interval);
    EXPECT_EQ(play.yearOffset(), 0);
    EXPECT_EQ(play.seasonIndex(), 0);
}

TEST_F(MapPlaySequenceControllerTest, EachModeStartsAtItsBaseAndHandsOverItsLabelMode)
{
    struct Case
    {
        Mode mode;
        microseconds base;
        QString labelMode;
        bool futureOn;
    };
    const Case cases[] = {
        {Mode::fiftyYears, 1s, u"harvesticon"_qs, true},
        {Mode::oneYearBloomThenHarvest, 3s, u"pollinationicon"_qs, false},
    };
    // Each case has its own clock, controller and spy, so the hand-over count starts at zero and
    // nothing remains from the other mode.
    for (const Case &c : cases) {
        FakeClock ownClock;
        MapPlaySequenceController own{std::make_unique<FakeTicker>(ownClock)};
        QSignalSpy ownHandOvers(&own, &MapPlaySequenceController::labelModeHandedOver);
        if (c.mode == Mode::fiftyYears)
            own.start50Years();
        else
            own.startBloomThenHarvest();
        EXPECT_EQ(own.mode(), c.mode);
        EXPECT_EQ(own.baseInterval(), c.base);
        // The interval is an optional, so a stopped clock would fail this comparison as well as a
        // wrong interval.
        EXPECT_EQ(ownClock.interval, c.base);
        EXPECT_EQ(own.speed(), 1.0);
        EXPECT_FALSE(own.paused());
        EXPECT_EQ(own.labelModeName(), c.labelMode);
        ASSERT_EQ(ownHandOvers.count(), 1);
        EXPECT_EQ(ownHandOvers.at(0).at(0).toString(), c.labelMode);
        EXPECT_EQ(own.futureMode()->isFutureMode(), c.futureOn);
        // Fifty years switches the future mode on at once, but at the start it is still zero years
        // ahead.
        EXPECT_EQ(own.futureMode()->yearsAhead(), 0);
    }
}

TEST_F(MapPlaySequenceControllerTest, TheFirstStepShowsOneFullIntervalAfterTheStart)
{
    play.start50Years();
    // Start shows year 0, and the first tick after a full second brings year 1.
    expectNextStepAfter(clock, 1s, [&] { return play.yearOffset(); });
    EXPECT_EQ(play.futureMode()->yearsAhead(), 1);

    FakeClock yearClock;
    MapPlaySequenceController year{std::make_unique<FakeTicker>(yearClock)};
    year.startBloomThenHarvest();
    // The same rule with the three seconds of the one-year play, which starts in the bloom half at
    // index 0.
    expectNextStepAfter(yearClock, 3s, [&] { return year.seasonIndex(); });
    EXPECT_EQ(year.seasonIndex(), 1);
    EXPECT_FALSE(year.harvestPhase());
}

TEST_F(MapPlaySequenceControllerTest, EachSpeedGivesItsIntervalInBothModes)
{
    struct Case
    {
        Mode mode;
        double speed;
        microseconds interval;
    };
    const Case cases[] = {
        {Mode::fiftyYears, 0.5, 2s},       {Mode::fiftyYears, 2.0, 500ms},
        {Mode::oneYearBloomThenHarvest, 0.5, 6s}, {Mode::oneYearBloomThenHarvest, 2.0, 1500ms},
    };
    for (const Case &c : cases) {
        FakeClock ownClock;
        MapPlaySequenceController own{std::make_unique<FakeTicker>(ownClock)};
        if (c.mode == Mode::fiftyYears)
            own.start50Years();
        else
            own.startBloomThenHarvest();
        // Set right after the start, so the ticker runs at the new interval from zero, as
        // expectNextStepAfter needs.
        own.setSpeed(c.speed);
        EXPECT_EQ(ownClock.interval, c.interval) << c.speed;
        SCOPED_TRACE(c.speed);
        // One of the two positions stays at 0 in each mode, so their sum follows whichever mode is
        // running.
        expectNextStepAfter(ownClock, c.interval, [&] { return own.yearOffset() + own.seasonIndex(); });
    }
}

TEST_F(MapPlaySequenceControllerTest, TheSpeedInForceLeavesTheTickerAndAnotherStartsAFreshInterval)
{
    play.start50Years();
    clock.advance(600ms);
    QSignalSpy changes(&play, &MapPlaySequenceController::changed);
    // The play already runs at 1.0, so the call neither restarts the ticker nor reports a change.
    // The 600 ms that have passed still count, and 400 ms more complete the second.
    play.setSpeed(1.0);
    EXPECT_EQ(clock.starts, 1);
    EXPECT_EQ(changes.count(), 0);
    clock.advance(400ms);
    EXPECT_EQ(play.yearOffset(), 1);

    clock.advance(600ms);
    // A different speed restarts the ticker and drops the 600 ms already passed. Had they been
    // kept, they would exceed the new 500 ms and the step would be due at once.
    play.setSpeed(2.0);
    EXPECT_EQ(clock.starts, 2);
    EXPECT_EQ(play.speed(), 2.0);
    expectNextStepAfter(clock, 500ms, [&] { return play.yearOffset(); });
    EXPECT_EQ(play.yearOffset(), 2);
}

TEST_F(MapPlaySequenceControllerTest, APausedPlayStaysPausedThroughASpeedChangeAndResumesWithAFreshInterval)
{
    play.startBloomThenHarvest();
    // Two of the three seconds of the first interval, so the first step has not come yet.
    clock.advance(2s);
    play.togglePause();
    EXPECT_TRUE(play.paused());
    EXPECT_FALSE(clock.interval);
    // The new speed is kept for later, but it must not start the stopped ticker.
    play.setSpeed(0.5);
    EXPECT_TRUE(play.paused());
    EXPECT_FALSE(clock.interval);
    // With no interval set the fake clock returns at once, so even a minute brings no step.
    clock.advance(1min);
    EXPECT_EQ(play.seasonIndex(), 0);

    play.togglePause();
    EXPECT_FALSE(play.paused());
    // The resume uses the speed chosen during the pause: 3 s divided by 0.5 is 6 s.
    EXPECT_EQ(clock.interval, 6s);
    // The two seconds played before the pause count for nothing.
    expectNextStepAfter(clock, 6s, [&] { return play.seasonIndex(); });
    EXPECT_EQ(play.seasonIndex(), 1);
}

TEST_F(MapPlaySequenceControllerTest, FiftyYearsShowsYearFiftyForOneIntervalThenCloses)
{
    play.start50Years();
    // The fake clock delivers the 49 ticks one after another within this call.
    clock.advance(49s);
    EXPECT_EQ(play.yearOffset(), 49);
    EXPECT_TRUE(play.canSkipForward());
    clock.advance(1s);
    EXPECT_EQ(play.yearOffset(), 50);
    EXPECT_EQ(play.futureMode()->yearsAhead(), 50);
    EXPECT_TRUE(play.futureMode()->isFutureMode());
    // Year 50 is the last one to show, so there is nothing to skip to, although the ticker still
    // runs for one more interval.
    EXPECT_FALSE(play.canSkipForward());
    EXPECT_TRUE(play.canSkipBack());
    EXPECT_EQ(closes.count(), 0);

    // The tick that follows year 50 adds no year. It asks for the close and stops the ticker,
    // exactly one second after year 50 appeared.
    clock.advance(999ms);
    EXPECT_EQ(closes.count(), 0);
    clock.advance(1ms);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_TRUE(play.closed());
    EXPECT_EQ(play.yearOffset(), 50);
    EXPECT_FALSE(clock.interval);
}

TEST_F(MapPlaySequenceControllerTest, PausedAtYearFiftyThePageStaysOpen)
{
    play.start50Years();
    clock.advance(50s);
    // The pause stops the ticker, so the tick that would have closed the page does not come.
    play.togglePause();
    clock.advance(10min);
    EXPECT_EQ(closes.count(), 0);
    EXPECT_FALSE(play.closed());
    EXPECT_EQ(play.yearOffset(), 50);
}

TEST_F(MapPlaySequenceControllerTest, FiftyYearSkipsStayWithinTheYearsAndLeaveTheTicker)
{
    play.start50Years();
    EXPECT_FALSE(play.canSkipBack());
    EXPECT_TRUE(play.canSkipForward());
    QSignalSpy changes(&play, &MapPlaySequenceController::changed);
    // At year 0 a step back is ignored, and no change is reported for it.
    play.stepSeason(-1);
    EXPECT_EQ(play.yearOffset(), 0);
    EXPECT_EQ(changes.count(), 0);

    // Leaves 300 ms of the running interval, to show below that the skips do not disturb it.
    clock.advance(700ms);
    for (int i = 0; i < 60; ++i)
        play.stepSeason(1);
    EXPECT_EQ(play.yearOffset(), 50);
    EXPECT_EQ(play.futureMode()->yearsAhead(), 50);
    EXPECT_FALSE(play.canSkipForward());
    // Goes back to 49, so the tick that completes the interval has a year to move to instead of
    // ending the play.
    play.stepSeason(-1);
    EXPECT_EQ(play.yearOffset(), 49);
    EXPECT_EQ(play.futureMode()->yearsAhead(), 49);
    // The running interval goes on: the tick comes 300 ms later, as it would have.
    EXPECT_EQ(clock.starts, 1);
    clock.advance(300ms);
    EXPECT_EQ(play.yearOffset(), 50);
    // The one hand-over is the one at the start: skipping through the years does not change the
    // label mode.
    EXPECT_EQ(handOvers.count(), 1);
}

TEST_F(MapPlaySequenceControllerTest, OneYearSkipsCrossBetweenTheHalvesAndStopAtBothEnds)
{
    play.startBloomThenHarvest();
    EXPECT_FALSE(play.canSkipBack());
    play.stepSeason(-1);
    EXPECT_EQ(play.seasonIndex(), 0);
    EXPECT_FALSE(play.harvestPhase());

    // Nine skips reach index 9, the last of the bloom half, without a new hand-over of the label
    // mode.
    for (int i = 0; i < 9; ++i)
        play.stepSeason(1);
    EXPECT_EQ(play.seasonIndex(), 9);
    EXPECT_TRUE(play.canSkipForward());
    EXPECT_EQ(handOvers.count(), 1);

    // The tenth skip crosses into the harvest half, where the index starts at 0 again, and hands
    // the harvest label mode over.
    play.stepSeason(1);
    EXPECT_TRUE(play.harvestPhase());
    EXPECT_EQ(play.seasonIndex(), 0);
    EXPECT_EQ(play.labelModeName(), u"harvesticon"_qs);
    ASSERT_EQ(handOvers.count(), 2);
    EXPECT_EQ(handOvers.at(1).at(0).toString(), u"harvesticon"_qs);

    // Going back from harvest index 0 lands on the last bloom index, not the first, and hands the
    // earlier label mode over again.
    play.stepSeason(-1);
    EXPECT_FALSE(play.harvestPhase());
    EXPECT_EQ(play.seasonIndex(), 9);
    EXPECT_EQ(play.labelModeName(), u"pollinationicon"_qs);
    ASSERT_EQ(handOvers.count(), 3);
    EXPECT_EQ(handOvers.at(2).at(0).toString(), u"pollinationicon"_qs);

    // From bloom index 9 the first of the 15 skips crosses to harvest 0 and nine more reach
    // harvest 9. The last five have no effect.
    for (int i = 0; i < 15; ++i)
        play.stepSeason(1);
    EXPECT_TRUE(play.harvestPhase());
    EXPECT_EQ(play.seasonIndex(), 9);
    EXPECT_FALSE(play.canSkipForward());
    EXPECT_TRUE(play.canSkipBack());
    // Skips never touch the ticker nor end the play.
    EXPECT_EQ(clock.starts, 1);
    EXPECT_EQ(closes.count(), 0);
    EXPECT_FALSE(play.futureMode()->isFutureMode());
}

TEST_F(MapPlaySequenceControllerTest, OneYearPlaysBloomThenHarvestAndEndsAtIndexTenShowingNine)
{
    play.startBloomThenHarvest();
    // Nine ticks of 3 s go from index 0 to 9, and the tenth tick crosses to the harvest half.
    clock.advance(27s);
    EXPECT_EQ(play.seasonIndex(), 9);
    EXPECT_FALSE(play.harvestPhase());
    clock.advance(3s);
    EXPECT_EQ(play.seasonIndex(), 0);
    EXPECT_TRUE(play.harvestPhase());
    EXPECT_EQ(play.labelModeName(), u"harvesticon"_qs);
    ASSERT_EQ(handOvers.count(), 2);
    EXPECT_EQ(handOvers.at(1).at(0).toString(), u"harvesticon"_qs);

    clock.advance(27s);
    EXPECT_EQ(play.seasonIndex(), 9);
    EXPECT_EQ(closes.count(), 0);
    // The last tick asks for the close and leaves the index at 10, past the end, while
    // shownSeasonIndex() holds at 9, so the display keeps the last phase.
    clock.advance(3s);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(play.seasonIndex(), 10);
    EXPECT_EQ(play.shownSeasonIndex(), 9);
    EXPECT_TRUE(play.harvestPhase());
    EXPECT_FALSE(clock.interval);
    // One hand-over came at the start and one at the crossing. The end of the play adds none.
    EXPECT_EQ(handOvers.count(), 2);
}

TEST_F(MapPlaySequenceControllerTest, NothingMovesOrClosesAfterThePageIsGone)
{
    struct Case
    {
        const char *name;
        // How the page is left in this case, called while the play is running at year 1.
        std::function<void(MapPlaySequenceController &)> leave;
        int closeRequests;
    };
    // stop() asks for the close once, however often it is called. pageClosed() ends the play
    // without asking, and a stop() after it stays silent too.
    const Case cases[] = {
        {"close chip", [](MapPlaySequenceController &p) { p.stop(); }, 1},
        {"close chip twice", [](MapPlaySequenceController &p) { p.stop(); p.stop(); }, 1},
        {"route left otherwise", [](MapPlaySequenceController &p) { p.pageClosed(); }, 0},
        {"left, then a late stop", [](MapPlaySequenceController &p) { p.pageClosed(); p.stop(); }, 0},
    };
    for (const Case &c : cases) {
        FakeClock ownClock;
        MapPlaySequenceController own{std::make_unique<FakeTicker>(ownClock)};
        QSignalSpy ownCloses(&own, &MapPlaySequenceController::closeRequested);
        own.start50Years();
        ownClock.advance(1s);
        // A tick already on its way when the page goes.
        const auto lateTick = ownClock.onTick;
        // The callback was copied beforehand because stopping the fake ticker clears the clock's
        // own.
        c.leave(own);
        EXPECT_FALSE(ownClock.interval) << c.name;
        // Calls the copied callback directly, past the stopped ticker, so the controller itself
        // has to ignore the tick.
        lateTick();
        own.stepSeason(1);
        own.togglePause();
        own.setSpeed(2.0);
        // Starting another mode is refused as well, so the mode and year checked below are still
        // those from before the page was left.
        own.startBloomThenHarvest();
        EXPECT_FALSE(ownClock.interval) << c.name;
        // The single year comes from the one tick before leaving. Neither the late tick nor the
        // skip added to it.
        EXPECT_EQ(own.yearOffset(), 1) << c.name;
        EXPECT_EQ(own.mode(), Mode::fiftyYears) << c.name;
        EXPECT_EQ(ownCloses.count(), c.closeRequests) << c.name;
    }
}

// Which plants the one-year play shows in a phase: those whose blossom list (bloom half) or
// fruit list (harvest half) holds the phase, whatever their status; a list is read number by
// number, unreadable parts dropped; a plant without a list never shows.
TEST(MapPlaySequenceGardenTest, TheOneYearPlayShowsOnlyThePlantsOfThePhaseAndHalf)
{
    namespace stats = hortana::test::stats;
    struct Lists
    {
        const char *name;
        std::optional<QString> blossom;
        std::optional<QString> fruit;
        hortana::domain::PlantStatus status = hortana::domain::PlantStatus::planted;
    };
    // The plants get ids 1 to 5 in this order. The first list "1, 2,x" reads as 1 and 2. Plants 2,
    // 3 and 4 have no readable number and appear in no phase, while the dead plant 5 is shown like
    // a living one.
    const Lists lists[] = {
        {"spaced", u"1, 2,x"_qs, u" 7 "_qs},
        {"none", std::nullopt, std::nullopt},
        {"empty", u""_qs, u""_qs},
        {"unreadable", u"x, y"_qs, u"spring"_qs},
        {"dead", u"2"_qs, u"7,8"_qs, hortana::domain::PlantStatus::dead},
    };
    QList<hortana::domain::GardenPlant> plants;
    qint64 id = 1;
    for (const Lists &l : lists) {
        const hortana::domain::Plant species = stats::catalogue(
            [&](hortana::domain::PlantArgs &a) {
                a.blossom_months = l.blossom;
                a.harvestmonth_fruit = l.fruit;
            },
            id);
        plants.append(stats::gardenPlant(species, 2.0, [&](hortana::domain::GardenPlant::Fields &f) {
            // The species above was made with the same number, which is raised here for the next
            // plant.
            f.id = id++;
            f.plantStatus = l.status;
        }));
    }
    struct Case
    {
        bool harvest;
        int phase;
        QList<qint64> shown;
    };
    // Plants 1 and 5 share bloom phase 2 and harvest phase 7. Harvest phase 1 is empty although
    // plant 1 lists 1, because that number is in its blossom list and not its fruit list.
    const Case cases[] = {
        {false, 0, {}},     {false, 1, {1}}, {false, 2, {1, 5}}, {false, 3, {}},
        {true, 7, {1, 5}}, {true, 8, {5}},  {true, 1, {}},
    };
    FakeClock clock;
    MapPlaySequenceController play{std::make_unique<FakeTicker>(clock)};
    play.setGarden(stats::garden(plants));
    EXPECT_EQ(play.gardenForCurrentTime().gardenPlants().size(), plants.size()) << "before a mode, all of them";
    for (const Case &c : cases) {
        // Starting the mode again puts the play back at bloom index 0, so the steps of each case
        // count from there.
        play.startBloomThenHarvest();
        // The ten bloom phases come first, so harvest phase 7 takes 17 skips.
        const int steps = (c.harvest ? 10 : 0) + c.phase;
        for (int i = 0; i < steps; ++i)
            play.stepSeason(1);
        // Confirms the position before the garden is compared, so a fault in the skipping is not
        // mistaken for one in the choice of plants.
        ASSERT_EQ(play.harvestPhase(), c.harvest);
        ASSERT_EQ(play.seasonIndex(), c.phase);
        const hortana::domain::Garden now = play.gardenForCurrentTime();
        QList<qint64> shown;
        for (const hortana::domain::GardenPlant &plant : now.gardenPlants())
            shown.append(*plant.id());
        // The order counts too: the shown plants keep the order they have in the garden.
        EXPECT_EQ(shown, c.shown) << (c.harvest ? "harvest " : "bloom ") << c.phase;
        EXPECT_EQ(play.shownPlantCount(), c.shown.size());
    }
    // Fifty years: at the start the garden as it is; a year ahead without its dead plant.
    play.start50Years();
    EXPECT_EQ(play.gardenForCurrentTime().gardenPlants().size(), plants.size());
    // One skip leads to year 1, where the dead plant drops out and four of the five remain, unlike
    // in the one-year play, which ignores the status.
    play.stepSeason(1);
    EXPECT_EQ(play.gardenForCurrentTime().gardenPlants().size(), plants.size() - 1);
}

} // namespace
