// The design duel's game with a seeded shuffle: dealing and offers from the
// deck's end, the guards, the score changes a placement shows, the end of a
// full field and of a pool too small to fill it, and a new game after the end.
#include "application/design_duel/design_duell_cubit.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace hortana;
using application::DesignDuellCubit;
using application::DesignDuellPhase;
using application::DesignDuellState;
using application::FloatingScore;
using domain::Plant;
using domain::PlantArgs;

namespace {

constexpr unsigned Seed = 20261221;

Plant plant(qint64 id, PlantArgs args = {})
{
    if (args.category == u"U"_qs)
        args.category = u"D"_qs;
    return Plant(id, u"Plant %1"_qs.arg(id), u"Planta %1"_qs.arg(id), args);
}

QList<Plant> pool(int size)
{
    QList<Plant> plants;
    for (int i = 1; i <= size; ++i)
        plants.append(plant(i));
    return plants;
}

QList<qint64> ids(const QList<Plant> &plants)
{
    QList<qint64> result;
    for (const Plant &p : plants)
        result.append(p.plantId());
    return result;
}

int handIndexOf(const DesignDuellState &state, qint64 id)
{
    for (int i = 0; i < state.hand.size(); ++i) {
        if (state.hand.at(i).plantId() == id)
            return i;
    }
    return -1;
}

int firstEmptyCell(const DesignDuellState &state)
{
    for (int i = 0; i < state.board.size(); ++i) {
        if (!state.board.at(i))
            return i;
    }
    return -1;
}

// Records the phase of every state the cubit emits.
struct PhaseLog
{
    explicit PhaseLog(DesignDuellCubit &cubit)
    {
        cubit.listen(&context, [this](const DesignDuellState &state) { phases.append(state.phase); });
    }
    QObject context;
    QList<DesignDuellPhase> phases;
};

// One round as the page plays it: the offer, the first option, the first empty cell, the next round.
void playRound(DesignDuellCubit &cubit)
{
    cubit.beginChoosing();
    if (cubit.state().phase == DesignDuellPhase::choosing)
        cubit.pickOption(0);
    if (cubit.state().phase == DesignDuellPhase::placing)
        cubit.placeCard(firstEmptyCell(cubit.state()), 0);
    cubit.nextRound();
}

} // namespace

TEST(DesignDuellCubitTest, APoolOfThreeIsDealtWholeAndGoesStraightToPlacing)
{
    DesignDuellCubit cubit(pool(3), std::mt19937(Seed));
    EXPECT_EQ(cubit.state(), DesignDuellState::initial());
    cubit.startGame();
    EXPECT_EQ(cubit.state().phase, DesignDuellPhase::roundIntro);
    EXPECT_EQ(cubit.state().round, 0);
    QList<qint64> dealt = ids(cubit.state().hand);
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(cubit.state().deck.isEmpty());

    cubit.beginChoosing();
    EXPECT_EQ(cubit.state().phase, DesignDuellPhase::placing);
    EXPECT_EQ(cubit.state().round, 1);
    EXPECT_TRUE(cubit.state().chooseOptions.isEmpty());
}

TEST(DesignDuellCubitTest, CardsAreDealtAndOfferedFromTheShuffledDecksEnd)
{
    const QList<Plant> plants = pool(10);
    QList<Plant> shuffled = plants;
    std::mt19937 same(Seed);
    std::shuffle(shuffled.begin(), shuffled.end(), same);

    DesignDuellCubit cubit(plants, std::mt19937(Seed));
    cubit.startGame();
    EXPECT_EQ(ids(cubit.state().hand), (QList<qint64>{shuffled[9].plantId(), shuffled[8].plantId(), shuffled[7].plantId()}));
    EXPECT_EQ(cubit.state().deck, shuffled.mid(0, 7));

    cubit.beginChoosing();
    EXPECT_EQ(cubit.state().phase, DesignDuellPhase::choosing);
    EXPECT_EQ(cubit.state().round, 1);
    EXPECT_EQ(ids(cubit.state().chooseOptions), (QList<qint64>{shuffled[6].plantId(), shuffled[5].plantId()}));
    EXPECT_EQ(cubit.state().deck, shuffled.mid(0, 5));

    cubit.pickOption(1);
    EXPECT_EQ(cubit.state().phase, DesignDuellPhase::placing);
    EXPECT_EQ(cubit.state().hand.last().plantId(), shuffled[5].plantId());
    EXPECT_TRUE(cubit.state().chooseOptions.isEmpty());
    // The option not taken is gone for good.
    EXPECT_EQ(cubit.state().deck, shuffled.mid(0, 5));
}

TEST(DesignDuellCubitTest, OperationsOutsideTheirPhaseOrRangeChangeNothing)
{
    DesignDuellCubit cubit(pool(20), std::mt19937(Seed));
    int changes = 0;
    QObject context;
    cubit.listen(&context, [&changes](const DesignDuellState &) { ++changes; });
    auto unchanged = [&](const char *what, const std::function<void()> &call) {
        SCOPED_TRACE(what);
        const DesignDuellState before = cubit.state();
        const int changesBefore = changes;
        call();
        EXPECT_EQ(cubit.state(), before);
        EXPECT_EQ(changes, changesBefore);
    };

    unchanged("a pick before the game", [&] { cubit.pickOption(0); });
    unchanged("a placement before the game", [&] { cubit.placeCard(0, 0); });
    unchanged("an offer before the game", [&] { cubit.beginChoosing(); });
    cubit.startGame();
    unchanged("a pick during the intro", [&] { cubit.pickOption(0); });
    unchanged("a placement during the intro", [&] { cubit.placeCard(0, 0); });
    cubit.beginChoosing();
    unchanged("an option below the offer", [&] { cubit.pickOption(-1); });
    unchanged("an option past the offer", [&] { cubit.pickOption(2); });
    unchanged("a placement while choosing", [&] { cubit.placeCard(0, 0); });
    unchanged("a second offer", [&] { cubit.beginChoosing(); });
    cubit.pickOption(0);
    const int hand = int(cubit.state().hand.size());
    unchanged("a cell below the field", [&] { cubit.placeCard(-1, 0); });
    unchanged("a cell past the field", [&] { cubit.placeCard(9, 0); });
    unchanged("a hand index below the hand", [&] { cubit.placeCard(0, -1); });
    unchanged("a hand index past the hand", [&] { cubit.placeCard(0, hand); });
    unchanged("a second pick", [&] { cubit.pickOption(0); });
    cubit.placeCard(4, 0);
    unchanged("a placement during the animation", [&] { cubit.placeCard(0, 0); });
    cubit.nextRound();
    cubit.beginChoosing();
    cubit.pickOption(0);
    unchanged("an occupied cell", [&] { cubit.placeCard(4, 0); });
    EXPECT_EQ(cubit.state().placedCount(), 1);
}

TEST(DesignDuellCubitTest, ANeighboursGainIsShownBeforeTheNewCellsAndATotalOfZeroNotAtAll)
{
    PlantArgs plain;
    plain.category = u"D"_qs;
    PlantArgs binder = plain;
    binder.nitrogenbinder = u"L"_qs;
    // Below both, shaded by two plants of its category and competing with the first's flat roots.
    PlantArgs starved;
    starved.category = u"D"_qs;
    starved.shadowtolerance = 1;
    starved.roottype = u"F"_qs;
    // Flat roots the newcomer competes with, without being a pure flat rooter itself.
    plain.roottype = u"FH"_qs;
    DesignDuellCubit cubit({plant(1, plain), plant(2, binder), plant(3, starved)}, std::mt19937(Seed));
    cubit.startGame();
    cubit.beginChoosing();

    cubit.placeCard(0, handIndexOf(cubit.state(), 1));
    EXPECT_EQ(cubit.state().phase, DesignDuellPhase::placedAnimation);
    EXPECT_EQ(cubit.state().floatingScores, (QList<FloatingScore>{{0, 3, 0}}));
    EXPECT_EQ(cubit.state().cellTotals, (QMap<int, int>{{0, 3}}));
    cubit.nextRound();
    EXPECT_TRUE(cubit.state().floatingScores.isEmpty());

    cubit.beginChoosing();
    cubit.placeCard(1, handIndexOf(cubit.state(), 2));
    EXPECT_EQ(cubit.state().floatingScores, (QList<FloatingScore>{{0, 1, 1}, {1, 3, 2}}));
    EXPECT_EQ(cubit.state().cellTotals, (QMap<int, int>{{0, 4}, {1, 3}}));
    EXPECT_EQ(cubit.state().runningTotal(), 7);
    cubit.nextRound();

    cubit.beginChoosing();
    cubit.placeCard(3, handIndexOf(cubit.state(), 3));
    EXPECT_TRUE(cubit.state().cellBreakdowns.value(3).isDead());
    EXPECT_EQ(cubit.state().cellTotals.value(3), 0);
    EXPECT_TRUE(cubit.state().floatingScores.isEmpty());
}

TEST(DesignDuellCubitTest, ShadingAPlantToDeathShowsItsWholeTotalLostToShade)
{
    PlantArgs low;
    low.category = u"D"_qs;
    low.shadowtolerance = 1;
    PlantArgs tree;
    tree.category = u"A"_qs;
    DesignDuellCubit cubit({plant(1, low), plant(2, tree), plant(3)}, std::mt19937(Seed));
    cubit.startGame();
    cubit.beginChoosing();
    cubit.placeCard(4, handIndexOf(cubit.state(), 1));
    cubit.nextRound();
    cubit.beginChoosing();
    cubit.placeCard(1, handIndexOf(cubit.state(), 2));

    EXPECT_EQ(cubit.state().floatingScores,
              (QList<FloatingScore>{{4, -3, 1, /*byShadow*/ true, /*byRoot*/ false}, {1, 3, 2}}));
    EXPECT_EQ(cubit.state().cellBreakdowns.value(4).shadow, 3);
}

TEST(DesignDuellCubitTest, ClearingAFloatingScoreDropsOnlyThatOne)
{
    PlantArgs binder;
    binder.nitrogenbinder = u"A"_qs;
    DesignDuellCubit cubit({plant(1), plant(2, binder), plant(3)}, std::mt19937(Seed));
    cubit.startGame();
    cubit.beginChoosing();
    cubit.placeCard(4, handIndexOf(cubit.state(), 1));
    cubit.nextRound();
    cubit.beginChoosing();
    cubit.placeCard(5, handIndexOf(cubit.state(), 2));
    ASSERT_EQ(cubit.state().floatingScores.size(), 2);

    int changes = 0;
    QObject context;
    cubit.listen(&context, [&changes](const DesignDuellState &) { ++changes; });
    const DesignDuellState before = cubit.state();
    cubit.clearFloatingScore(99);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(cubit.state(), before);

    const int first = before.floatingScores.first().id;
    cubit.clearFloatingScore(first);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cubit.state().floatingScores, before.floatingScores.mid(1));
}

TEST(DesignDuellCubitTest, TheNinthCardEndsTheGameInTheSameCall)
{
    DesignDuellCubit cubit(pool(21), std::mt19937(Seed));
    cubit.startGame();
    for (int round = 1; round <= 8; ++round)
        playRound(cubit);
    ASSERT_EQ(cubit.state().placedCount(), 8);

    cubit.beginChoosing();
    cubit.pickOption(0);
    PhaseLog log(cubit);
    cubit.placeCard(firstEmptyCell(cubit.state()), 0);
    EXPECT_EQ(log.phases, (QList<DesignDuellPhase>{DesignDuellPhase::placedAnimation, DesignDuellPhase::finished}));

    const DesignDuellState &end = cubit.state();
    EXPECT_EQ(end.round, 9);
    EXPECT_TRUE(end.isBoardFull());
    EXPECT_EQ(end.hand.size(), 3);
    EXPECT_TRUE(end.deck.isEmpty());
    ASSERT_TRUE(end.finalResult);
    const domain::GameScoreResult expected =
        domain::DesignDuellScoring::scoreBoard(domain::DesignDuellScoring::rowsOf(end.board));
    EXPECT_EQ(*end.finalResult, expected);
    EXPECT_EQ(end.finalResult->fieldTotal(), end.runningTotal());

    const DesignDuellState finished = cubit.state();
    cubit.nextRound();
    cubit.beginChoosing();
    cubit.placeCard(0, 0);
    EXPECT_EQ(log.phases.size(), 2);
    EXPECT_EQ(cubit.state(), finished);
}

TEST(DesignDuellCubitTest, ANewGameAfterTheEndClearsTheResultAndKeepsCountingIds)
{
    DesignDuellCubit cubit(pool(15), std::mt19937(Seed));
    cubit.startGame();
    int lastId = -1;
    QObject context;
    cubit.listen(&context, [&lastId](const DesignDuellState &state) {
        for (const FloatingScore &score : state.floatingScores)
            lastId = std::max(lastId, score.id);
    });
    for (int round = 1; round <= 9; ++round)
        playRound(cubit);
    ASSERT_EQ(cubit.state().phase, DesignDuellPhase::finished);
    ASSERT_GE(lastId, 0);

    cubit.startGame();
    EXPECT_EQ(cubit.state().phase, DesignDuellPhase::roundIntro);
    EXPECT_EQ(cubit.state().round, 0);
    EXPECT_FALSE(cubit.state().finalResult);
    EXPECT_EQ(cubit.state().placedCount(), 0);
    EXPECT_TRUE(cubit.state().cellTotals.isEmpty());
    EXPECT_EQ(cubit.state().hand.size(), 3);
    EXPECT_EQ(cubit.state().deck.size(), 12);

    const int before = lastId;
    cubit.beginChoosing();
    cubit.pickOption(0);
    cubit.placeCard(0, 0);
    ASSERT_FALSE(cubit.state().floatingScores.isEmpty());
    EXPECT_EQ(cubit.state().floatingScores.first().id, before + 1);
}

TEST(DesignDuellCubitTest, APoolTooSmallForTheFieldEndsWithThePartialField)
{
    DesignDuellCubit cubit(pool(12), std::mt19937(Seed));
    cubit.startGame();
    for (int round = 1; round <= 9 && cubit.state().phase != DesignDuellPhase::finished; ++round)
        playRound(cubit);

    const DesignDuellState &end = cubit.state();
    EXPECT_EQ(end.phase, DesignDuellPhase::finished);
    EXPECT_EQ(end.placedCount(), 7);
    EXPECT_TRUE(end.hand.isEmpty());
    ASSERT_TRUE(end.finalResult);
    const auto scored = std::count_if(end.finalResult->cells.begin(), end.finalResult->cells.end(),
                                      [](const auto &cell) { return cell.has_value(); });
    EXPECT_EQ(scored, 7);
    EXPECT_EQ(end.finalResult->fieldTotal(), end.runningTotal());
    const DesignDuellState finished = end;
    cubit.nextRound();
    EXPECT_EQ(cubit.state(), finished);
}
