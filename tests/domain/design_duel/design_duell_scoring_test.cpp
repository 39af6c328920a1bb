// The design duel's rules on small fields: shade from the row above, flat-root
// competition, dead plants, the position and nitrogen bonuses, the end bonuses
// and the highscore scale.
#include "domain/design_duel/design_duell_scoring.h"

#include <gtest/gtest.h>

#include <utility>

using namespace hortana::domain;

namespace {

struct Spec
{
    QString category = u"C"_qs;
    qint64 tolerance = 4;
    QString roots;
    QString binder;
    bool hedge = false;
    bool spikes = false;
    bool evergreen = false;
    bool frost = false;
};

Plant plant(const Spec &spec, qint64 id = 1)
{
    PlantArgs args;
    args.category = spec.category;
    args.shadowtolerance = spec.tolerance;
    args.roottype = spec.roots;
    args.nitrogenbinder = spec.binder;
    args.hedge = spec.hedge;
    args.spikes = spec.spikes;
    args.evergreen = spec.evergreen;
    args.frostrisk = spec.frost;
    return Plant(id, u"Plant %1"_qs.arg(id), u"Planta %1"_qs.arg(id), args);
}

// A 3 × 3 field from (cell index, plant) pairs.
DesignDuellField field(std::initializer_list<std::pair<int, Spec>> cells)
{
    DesignDuellCells flat(9);
    for (const auto &[index, spec] : cells)
        flat[index] = plant(spec, index + 1);
    return DesignDuellScoring::rowsOf(flat);
}

DesignDuellField fieldOf(std::initializer_list<std::pair<int, PlantArgs>> cells)
{
    DesignDuellCells flat(9);
    for (const auto &[index, args] : cells)
        flat[index] = Plant(index + 1, u"Plant"_qs, u"Planta"_qs, args);
    return DesignDuellScoring::rowsOf(flat);
}

const Spec binderA{.binder = u"A"_qs};
const Spec binderL{.binder = u"l"_qs};

} // namespace

TEST(DesignDuellScoringTest, CellsScoreByTheirPlantAndNeighbours)
{
    struct Case
    {
        const char *what;
        DesignDuellField board;
        int cell;
        int shade;
        CellScoreBreakdown expected;
        bool dead;
        int total;
    };
    const Case cases[] = {
        {"tolerance 1 and no plant above", field({{4, {.tolerance = 1}}}), 4, 0, {3, 0, 0, 0, 0, 0, 0}, false, 3},
        {"tolerance 4 absorbs a shade of 3", field({{3, {.tolerance = 4}}, {0, {.category = u"A"_qs}}}), 3, 3,
         {3, 0, 0, 0, 0, 0, 0}, false, 3},
        {"the top row is never shaded",
         field({{1, {.category = u"D"_qs, .tolerance = 1}}, {0, {.category = u"A"_qs}}, {4, {.category = u"A"_qs}}}),
         1, 0, {3, 0, 0, 0, 0, 0, 0}, false, 3},
        {"A straight above D kills it whatever its bonuses",
         field({{1, {.category = u"a"_qs}}, {4, {.category = u"D"_qs, .tolerance = 1, .frost = true}}, {3, binderL},
                {5, binderA}}),
         4, 4, {3, 3, 0, 0, 0, 1, 2}, true, 0},
        {"C under C straight above and B diagonally above",
         field({{4, {.tolerance = 3}}, {1, {}}, {0, {.category = u"B"_qs}}}), 4, 3, {3, 1, 0, 0, 0, 0, 0}, false, 2},
        {"a lower category above casts nothing",
         field({{4, {.category = u"B"_qs, .tolerance = 1}}, {1, {.category = u"D"_qs}}}), 4, 0,
         {3, 0, 0, 0, 0, 0, 0}, false, 3},
        {"a plant without a category weight neither casts nor receives",
         field({{4, {.category = u"E"_qs, .tolerance = 1}}, {1, {.category = u"A"_qs}}, {7, {.category = u""_qs, .tolerance = 1}}}),
         4, 0, {3, 0, 0, 0, 0, 0, 0}, false, 3},
        {"three flat-rooted neighbours, one also with heart roots",
         field({{4, {.roots = u" f "_qs}}, {1, {.roots = u"F"_qs}}, {3, {.roots = u"FH"_qs}}, {5, {.roots = u"F"_qs}}}),
         4, 1, {3, 0, 2, 0, 0, 0, 0}, false, 1},
        {"runners only do not compete",
         field({{4, {.roots = u"F"_qs}}, {1, {.roots = u"F"_qs}}, {3, {.roots = u"F"_qs}}, {5, {.roots = u"A"_qs}}}),
         4, 1, {3, 0, 1, 0, 0, 0, 0}, false, 2},
        {"flat and heart roots are not a pure flat rooter",
         field({{4, {.roots = u"FH"_qs}}, {1, {.roots = u"F"_qs}}, {3, {.roots = u"F"_qs}}}), 4, 1,
         {3, 0, 0, 0, 0, 0, 0}, false, 3},
        {"shadow 2 and root 1 kill",
         field({{4, {.tolerance = 1, .roots = u"F"_qs}}, {0, {}}, {1, {}}, {3, {.roots = u"F"_qs}}}), 4, 2,
         {3, 2, 1, 0, 0, 0, 0}, true, 0},
        {"an inner plant with shadow 2 and spikes lives on nothing",
         field({{4, {.tolerance = 1, .spikes = true}}, {0, {}}, {1, {}}}), 4, 2, {3, 2, 0, 0, 0, -1, 0}, false, 0},
        {"spikes and a hedge at the edge", field({{3, {.hedge = true, .spikes = true}}}), 3, 0, {3, 0, 0, 2, 0, 0, 0},
         false, 5},
        {"spikes in the centre", field({{4, {.spikes = true}}}), 4, 0, {3, 0, 0, 0, 0, -1, 0}, false, 2},
        {"frost risk in the centre", field({{4, {.frost = true}}}), 4, 0, {3, 0, 0, 0, 0, 1, 0}, false, 4},
        {"evergreen in the bottom row", field({{7, {.evergreen = true}}}), 7, 0, {3, 0, 0, 0, 1, 0, 0}, false, 4},
        {"evergreen in the top row", field({{1, {.evergreen = true}}}), 1, 0, {3, 0, 0, 0, 0, 0, 0}, false, 3},
        {"a binder among binders", field({{4, binderA}, {1, binderL}, {3, binderL}, {5, binderA}, {7, binderA}}), 4, 1,
         {3, 0, 0, 0, 0, 0, 0}, false, 3},
        {"a non-binder among four binders", field({{4, {}}, {1, binderL}, {3, binderL}, {5, binderA}, {7, binderA}}), 4,
         1, {3, 0, 0, 0, 0, 0, 4}, false, 7},
        {"diagonal binders do not count", field({{4, {}}, {0, binderA}, {8, binderA}}), 4, 1, {3, 0, 0, 0, 0, 0, 0},
         false, 3},
        {"the worked centre cell",
         field({{4, {.tolerance = 2, .frost = true}}, {1, {.category = u"B"_qs}}, {0, {}}, {3, binderA}, {7, binderL}}),
         4, 3, {3, 2, 0, 0, 0, 1, 2}, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int row = c.cell / 3;
        const int column = c.cell % 3;
        EXPECT_EQ(DesignDuellScoring::shadowOnCell(c.board, row, column), c.shade);
        const std::optional<CellScoreBreakdown> score = DesignDuellScoring::scoreCell(c.board, row, column);
        ASSERT_TRUE(score.has_value());
        EXPECT_EQ(*score, c.expected);
        EXPECT_EQ(score->isDead(), c.dead);
        EXPECT_EQ(score->total(), c.total);
        // The board gives the same breakdown for that cell.
        const GameScoreResult board = DesignDuellScoring::scoreBoard(c.board);
        ASSERT_EQ(board.cells.size(), 9);
        EXPECT_EQ(board.cells.at(c.cell), score);
    }
}

TEST(DesignDuellScoringTest, AnEmptyFieldScoresNothing)
{
    const DesignDuellField empty = DesignDuellScoring::rowsOf(DesignDuellCells(9));
    EXPECT_EQ(DesignDuellScoring::shadowOnCell(empty, 1, 1), 0);
    EXPECT_FALSE(DesignDuellScoring::scoreCell(empty, 1, 1).has_value());
    EXPECT_FALSE(DesignDuellScoring::scoreCell(empty, 3, 0).has_value());
    const GameScoreResult result = DesignDuellScoring::scoreBoard(empty);
    EXPECT_EQ(result.cells, QList<std::optional<CellScoreBreakdown>>(9));
    EXPECT_EQ(result.bonuses, FinalBonusBreakdown{});
    EXPECT_EQ(result.fieldTotal(), 0);
    EXPECT_EQ(result.total(), 0.0);
    EXPECT_EQ(result.highscore(), 0);
}

TEST(DesignDuellScoringTest, TheCodesAreReadCaseBlind)
{
    struct Case
    {
        Spec spec;
        int weight;
        bool binder;
        bool pureFlat;
    };
    const Case cases[] = {
        {{.category = u"a tree"_qs}, 4, false, false},
        {{.category = u"b"_qs, .roots = u"ff"_qs}, 3, false, true},
        {{.category = u"C"_qs, .binder = u"L"_qs}, 2, true, false},
        {{.category = u"D"_qs, .binder = u"a"_qs}, 1, true, false},
        {{.category = u""_qs, .roots = u"  "_qs, .binder = u"AL"_qs}, 0, false, false},
        {{.category = u"U"_qs, .roots = u"FA"_qs}, 0, false, false},
    };
    for (const Case &c : cases) {
        const Plant p = plant(c.spec);
        SCOPED_TRACE(p.category().toStdString());
        EXPECT_EQ(DesignDuellScoring::categoryWeight(p), c.weight);
        EXPECT_EQ(DesignDuellScoring::isNitrogenBinder(p), c.binder);
        EXPECT_EQ(DesignDuellScoring::isPureFlatRooter(p), c.pureFlat);
    }
}

TEST(DesignDuellScoringTest, TheEndBonusesCountDistinctValuesAndAverageWhatIsThere)
{
    PlantArgs first;
    first.blossom_color = u"White"_qs;
    first.blossom_months = u"3, 4, 5, 13, x"_qs;
    first.scented = true;
    first.nectar = 1;
    first.edibility_rating_zd = 1;
    first.medicine_rating_zd = 2.5;
    PlantArgs second;
    second.blossom_color = u" white "_qs;
    second.blossom_months = u"1,2"_qs;
    second.scented = true;
    second.nectar = 2;
    second.edibility_rating_zd = 2;
    PlantArgs third;
    third.blossom_color = u"red"_qs;
    third.scented = true;
    third.edibility_rating_zd = 2;
    PlantArgs fourth;
    fourth.blossom_color = u"blue"_qs;
    fourth.scented = true;
    PlantArgs fifth;
    fifth.blossom_color = u"yellow"_qs;
    fifth.blossom_months = u""_qs;
    PlantArgs sixth; // no blossom, no figures
    sixth.blossom_color = u"  "_qs;

    const DesignDuellField board =
        fieldOf({{0, first}, {2, second}, {4, third}, {6, fourth}, {8, fifth}, {5, sixth}});
    const FinalBonusBreakdown bonuses = DesignDuellScoring::computeFinalBonuses(board);
    EXPECT_EQ(bonuses.blossomColors, 1); // white, red, blue, yellow
    EXPECT_EQ(bonuses.blossomSeasons, 1); // months 1 to 5
    EXPECT_EQ(bonuses.scentedPlants, 1); // four scented
    EXPECT_DOUBLE_EQ(bonuses.avgNectar, 1.5);
    EXPECT_DOUBLE_EQ(bonuses.avgPollen, 0.0);
    EXPECT_DOUBLE_EQ(bonuses.avgEdibility, 1.67);
    EXPECT_DOUBLE_EQ(bonuses.avgMedicine, 2.5);
    EXPECT_DOUBLE_EQ(bonuses.avgOtheruse, 0.0);

    const GameScoreResult result = DesignDuellScoring::scoreBoard(board);
    EXPECT_EQ(result.bonuses, bonuses);
    int cells = 0;
    for (const auto &cell : result.cells)
        cells += cell ? cell->total() : 0;
    EXPECT_EQ(result.fieldTotal(), cells);
    EXPECT_DOUBLE_EQ(result.total(), cells + 1 + 1 + 1 + 1.5 + 1.67 + 2.5);
}

TEST(DesignDuellScoringTest, TheHighscoreIsTheTotalTimes45Rounded)
{
    struct Case
    {
        double total;
        qint64 highscore;
    };
    // 1.5 × 45 = 67.5: a half goes away from zero.
    const Case cases[] = {{30.57, 1376}, {0.01, 0}, {1.5, 68}, {-1.5, -68}};
    for (const Case &c : cases) {
        GameScoreResult result;
        result.bonuses.avgNectar = c.total;
        EXPECT_EQ(result.highscore(), c.highscore) << c.total;
    }
}

TEST(DesignDuellScoringTest, TheStatsCountColoursAndMonthsPlainly)
{
    PlantArgs white;
    white.blossom_color = u"White"_qs;
    white.blossom_months = u"3, 4, 13, x"_qs;
    PlantArgs alsoWhite;
    alsoWhite.blossom_color = u" white "_qs;
    alsoWhite.blossom_months = u"4"_qs;
    PlantArgs none;
    const DesignDuellField board = fieldOf({{0, white}, {4, alsoWhite}, {8, none}});
    EXPECT_EQ(DesignDuellScoring::blossomColourCount(board), 1);
    EXPECT_EQ(DesignDuellScoring::blossomMonthCount(board), 2);
    const DesignDuellField empty = DesignDuellScoring::rowsOf(DesignDuellCells(9));
    EXPECT_EQ(DesignDuellScoring::blossomColourCount(empty), 0);
    EXPECT_EQ(DesignDuellScoring::blossomMonthCount(empty), 0);
}
