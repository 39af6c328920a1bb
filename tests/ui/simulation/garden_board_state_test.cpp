// The simulation board's state: which cell a pointer hovers, when the picture changes,
// drops that use the hover cell, drags that leave the board, and taps that select.
#include "presentation/simulation/garden_board_state.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::GardenBoardState;
namespace statsui = test::statsui;

namespace {

// Drags, drops and the placed signal name a plant by its index in this list, not by its garden
// plant id: index 0 is the walnut with id 1. Reordering the entries changes what every test below
// drags.
QList<domain::GardenPlant> boardPlants()
{
    const auto species = [](qint64 id, const char *name, const char *growtype) {
        return statsui::plant(id, QString::fromUtf8(name), [&](domain::PlantArgs &a) { a.growtype = QString::fromUtf8(growtype); });
    };
    return {
        statsui::gardenPlant(1, species(101, "Walnuss", "B"),
                             [](domain::GardenPlant::Fields &f) {
                                 // A diameter of 4.0 gives a square of side 4, the size behind the
                                 // overhang at column 47 and the 12 planted cells.
                                 f.diameter = 4.0;
                                 // Counted back from today, so the age expected in the tap test
                                 // stays 3 whatever year the test runs in.
                                 f.germYear = QDate::currentDate().year() - 3;
                             }),
        statsui::gardenPlant(2, species(102, "Minze", "PP"),
                             [](domain::GardenPlant::Fields &f) {
                                 // Without a diameter the plant takes one cell and its details
                                 // read 1.0.
                                 f.diameter = std::nullopt;
                                 f.germYear = std::nullopt;
                             }),
        statsui::gardenPlant(3, species(103, "Haselnuss", "S"), [](domain::GardenPlant::Fields &f) { f.diameter = 2.9; }),
    };
}

// Holds a state with three plants and a board whose corner is away from the origin, so a hover
// that forgot to subtract the corner would land in the wrong cell.
class GardenBoardStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The item has no parent and no window, so its position alone sets the corner that the
        // pointer offsets are measured from.
        boardItem.setPosition(corner);
        state.setPlants(boardPlants());
        state.setBoard(&boardItem);
    }

    // A pointer `dx`, `dy` pixels right of and below the board's corner.
    void hover(double dx, double dy) { state.updateHoverFromGlobal(corner + QPointF(dx, dy)); }
    // The pointer over the centre of cell (x, y) once the half-cell offset is taken off.
    void hoverCell(int x, int y) { hover(x * 20 + 15, y * 20 + 15); }

    const QPointF corner{120, 64};
    // Declared before the state, which holds a pointer to it: members are destroyed in reverse
    // order, so the item outlives the state.
    QQuickItem boardItem;
    GardenBoardState state;
};

TEST(GardenBoardHover, CellUnderThePointerFromTheBoardCorner)
{
    struct Case
    {
        QPointF fromCorner;
        std::optional<QPoint> cell;
    };
    // Hover takes 10 pixels off each coordinate and divides by the 20-pixel cell: 29 gives 19 /
    // 20, cell 0, and 30 gives 20 / 20, cell 1. With 50 cells a side, 1009.9 still falls in cell
    // 49 while 1010 would be cell 50, off the board.
    const Case cases[] = {
        {{9, 9}, std::nullopt},
        {{9.99, 30}, std::nullopt},
        {{10, 10}, QPoint(0, 0)},
        {{29, 29}, QPoint(0, 0)},
        {{30, 30}, QPoint(1, 1)},
        {{1009.9, 10}, QPoint(49, 0)},
        {{1010, 10}, std::nullopt},
        {{10, 1009}, QPoint(0, 49)},
        {{10, 1010}, std::nullopt},
        {{-500, -500}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GardenBoardState::hoverCellAt(c.fromCorner), c.cell) << c.fromCorner.x() << "," << c.fromCorner.y();
}

TEST_F(GardenBoardStateTest, HoverFollowsTheBoardCornerAndChangesOnlyWithCellOrValidity)
{
    QSignalSpy changed(&state, &GardenBoardState::changed);
    state.startDragging(0);
    ASSERT_EQ(changed.count(), 1);
    hover(9, 9);
    EXPECT_EQ(state.hoverX(), -1);
    EXPECT_EQ(changed.count(), 1) << "no hover before and none now: nothing to redraw";
    hover(10, 10);
    EXPECT_EQ(QPoint(state.hoverX(), state.hoverY()), QPoint(0, 0));
    EXPECT_TRUE(state.hoverValid());
    EXPECT_EQ(changed.count(), 2);
    // Runs x from 11 to 29 while y falls from 29 to 11, so both stay within the 10 to 30 span of
    // cell (0, 0).
    for (double d = 11; d < 30; d += 3)
        hover(d, 29 - (d - 11));
    EXPECT_EQ(changed.count(), 2) << "moves inside one cell leave the picture alone";
    // Columns 47 to 50 would be needed and the last one is 49; from column 46 the square ends
    // exactly at 49.
    hoverCell(47, 0);
    EXPECT_FALSE(state.hoverValid()) << "a size-4 plant overhangs at column 47";
    EXPECT_EQ(changed.count(), 3);
    hoverCell(46, 0);
    EXPECT_TRUE(state.hoverValid());
    EXPECT_EQ(state.hoverSquare(), QRect(46, 0, 4, 4));
    hover(1010, 10);
    EXPECT_EQ(state.hoverX(), -1);
    EXPECT_FALSE(state.hoverValid());
    EXPECT_TRUE(state.dragging()) << "off the board the hover goes, the dragged plant stays";
}

TEST_F(GardenBoardStateTest, WithoutABoardNothingHoversOrDrags)
{
    // A state of its own, because the fixture's already has a board; this one has plants, so the
    // missing board is what stops the drag.
    GardenBoardState offScreen;
    offScreen.setPlants(boardPlants());
    QSignalSpy changed(&offScreen, &GardenBoardState::changed);
    offScreen.startDragging(0);
    offScreen.updateHoverFromGlobal({200, 200});
    EXPECT_FALSE(offScreen.dragging());
    EXPECT_EQ(offScreen.hoverX(), -1);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GardenBoardStateTest, ADropPlacesAtTheHoverCellNotTheDropPoint)
{
    QSignalSpy placed(&state, &GardenBoardState::plantPlaced);
    state.startDragging(0);
    hoverCell(5, 6);
    // The pointer is elsewhere when the drop arrives: the hover cell decides.
    EXPECT_TRUE(state.acceptDrop(0));
    // A footprint is a circle within its square: 4 by 4 makes 16 cells, less the four corners
    // leaves 12.
    EXPECT_EQ(state.plantedCells(), 12);
    EXPECT_TRUE(state.controller().cell(6, 7));
    EXPECT_FALSE(state.controller().cell(5, 6)) << "the square's corner stays free";
    ASSERT_EQ(placed.count(), 1);
    EXPECT_EQ(placed.first().first().toInt(), 0);
    EXPECT_FALSE(state.dragging());
    EXPECT_EQ(state.hoverX(), -1);

    state.startDragging(0);
    // The new square covers columns 6 to 9 and the placed one 5 to 8, both in rows 6 to 9, so they
    // collide.
    hoverCell(6, 6);
    EXPECT_FALSE(state.hoverValid());
    EXPECT_FALSE(state.acceptDrop(0)) << "overlapping the plant placed before";
    EXPECT_EQ(state.plantedCells(), 12);
    EXPECT_EQ(placed.count(), 1);
    EXPECT_EQ(state.hoverX(), -1) << "a refused drop clears the hover";

    EXPECT_FALSE(state.acceptDrop(0)) << "no hover cell, no placement";
}

TEST_F(GardenBoardStateTest, OneGardenPlantDroppedThreeTimesMakesThreeFootprints)
{
    for (const QPoint at : {QPoint(0, 0), QPoint(10, 10), QPoint(20, 0)}) {
        state.startDragging(2);
        hoverCell(at.x(), at.y());
        ASSERT_TRUE(state.acceptDrop(2));
    }
    // Four cells for each drop, as a 2 by 2 square fills: the diameter of 2.9 is cut down to 2,
    // not rounded up to 3.
    EXPECT_EQ(state.plantedCells(), 12);
    // The two drops share one garden plant, yet their cells must hold different values, so each
    // placement can be told apart.
    EXPECT_NE(state.controller().cell(0, 0), state.controller().cell(10, 10));
}

TEST_F(GardenBoardStateTest, LeavingTheBoardForgetsTheDraggedPlantButADropBackStillPlaces)
{
    state.startDragging(0);
    hoverCell(3, 3);
    ASSERT_TRUE(state.hoverSquare());
    state.clearHover();
    EXPECT_FALSE(state.dragging());
    // With the dragged plant forgotten, hovering checks a single cell, which fits at column 47;
    // the drop below looks up the plant by its index and checks its full size again.
    hoverCell(47, 3);
    EXPECT_EQ(state.hoverX(), 47);
    EXPECT_TRUE(state.hoverValid()) << "validity now for size 1";
    EXPECT_FALSE(state.hoverSquare()) << "no circle for the rest of the drag";
    EXPECT_FALSE(state.acceptDrop(0)) << "the dropped plant's own size overhangs at 47";

    // The refused drop cleared the hover, so a new hover cell is needed before the next drop can
    // place anything.
    hoverCell(2, 2);
    EXPECT_TRUE(state.acceptDrop(0));
    EXPECT_EQ(state.plantedCells(), 12);
}

TEST_F(GardenBoardStateTest, ASlotWithoutAPlantDragsButPlacesNothing)
{
    state.startDragging(-1);
    EXPECT_FALSE(state.dragging());
    // A free cell well inside the board, so the refusal below comes from the index and not from
    // the position.
    hoverCell(4, 4);
    EXPECT_FALSE(state.hoverSquare());
    EXPECT_FALSE(state.acceptDrop(-1));
    EXPECT_EQ(state.plantedCells(), 0);
}

TEST_F(GardenBoardStateTest, TapsSelectAtTheTappedCellAndTellThePlant)
{
    state.startDragging(0);
    hoverCell(10, 10);
    ASSERT_TRUE(state.acceptDrop(0));
    state.startDragging(1);
    hoverCell(0, 0);
    ASSERT_TRUE(state.acceptDrop(1));

    // Taps are measured from the board's corner without the 10 pixels that hover takes off: x =
    // 225 gives 225 / 20, column 11, where the hover rule would give column 10.
    const QVariantMap walnut = state.tapAt({11 * 20 + 5, 12 * 20 + 5});
    EXPECT_EQ(walnut.value(u"title"_qs).toString(), u"Walnuss"_qs);
    EXPECT_EQ(walnut.value(u"age"_qs).toString(), u"3"_qs);
    EXPECT_EQ(walnut.value(u"diameter"_qs).toString(), u"4.0"_qs);
    EXPECT_EQ(state.selectionSquare(), QRect(11, 12, 4, 4)) << "anchored at the tapped cell, not the footprint's corner";

    const QVariantMap mint = state.tapCell(0, 0);
    EXPECT_EQ(mint.value(u"age"_qs).toString(), u"–"_qs) << "no germination year, no carried age";
    EXPECT_EQ(mint.value(u"diameter"_qs).toString(), u"1.0"_qs);
    EXPECT_EQ(state.selectionSquare(), QRect(0, 0, 1, 1));

    // Created after both drops, so the count of 3 below covers the drag start, the cleared hover
    // and the tap on an empty cell.
    QSignalSpy changed(&state, &GardenBoardState::changed);
    state.startDragging(0);
    state.clearHover();
    EXPECT_EQ(state.selectionSquare(), QRect(0, 0, 1, 1)) << "the selection survives drags";
    EXPECT_TRUE(state.tapCell(30, 30).isEmpty());
    EXPECT_FALSE(state.selectionSquare());
    EXPECT_EQ(state.selectedX(), -1);
    EXPECT_EQ(changed.count(), 3);
    // Cell (0, 0) holds the mint, so cutting -4 / 20 towards zero would wrongly find it; a tap
    // left of the board must give nothing.
    EXPECT_TRUE(state.tapAt({-4, 10}).isEmpty());
}

} // namespace
