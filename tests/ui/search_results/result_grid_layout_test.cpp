// The result grids' tile widths and column counts, and the pinch rule of the
// favourites grid.
#include "presentation/search_results/result_grid_layout.h"

#include <gtest/gtest.h>

using hortana::presentation::ResultGridLayout;
using hortana::presentation::ZoomableGridState;

// Checks the arithmetic behind the result grids without any window: tile width from a side and a
// column number, columns from a pane and a tile width, and the column count that pinching and the
// mouse wheel set. The zoom state takes its first column number once, then tracks pointers by id.
// A scale changes the columns only while two pointers are down, so the order of pointer calls
// before a scale matters.
TEST(ResultGridLayoutTest, TilesFollowTheWindowsShortestSideAndThePaneTakesAsManyAsFit)
{
    // 1200 x 800 with two columns: tiles of at most 400, three of them in a 1000 px pane.
    EXPECT_DOUBLE_EQ(ResultGridLayout::maxTileWidth(800, 2), 400);
    // A part of a column counts as a whole one: 1000 / 400 is 2.5 and gives 3, so the tiles shrink
    // below their maximum. An exact fit such as 800 / 400 stays at 2.
    EXPECT_EQ(ResultGridLayout::columnsFor(1000, 400), 3);
    EXPECT_EQ(ResultGridLayout::columnsFor(800, 400), 2);
    EXPECT_EQ(ResultGridLayout::columnsFor(300, 400), 1);
    // A column number below one uses the whole side.
    EXPECT_DOUBLE_EQ(ResultGridLayout::maxTileWidth(800, 0), 800);
    EXPECT_DOUBLE_EQ(ResultGridLayout::maxTileWidth(800, -2), 800);
    // A pane without a width yet still gets one column, which keeps later divisions by the count
    // valid.
    EXPECT_EQ(ResultGridLayout::columnsFor(0, 400), 1);
}

TEST(ZoomableGridStateTest, APinchSetsTheColumnsFromItsScaleAlone)
{
    struct Case
    {
        double scale;
        int columns;
    };
    // The grid starts at 2 columns in each case, yet a scale of 1.0 gives 3: the earlier count
    // does not enter. 5/9 and 0.6 lie on either side of the step between 4 and 3.
    for (const Case c : {Case{1.5, 1}, Case{0.5, 4}, Case{1.0, 3}, Case{1.2, 2}, Case{5.0 / 9.0, 4}, Case{0.6, 3}}) {
        SCOPED_TRACE(c.scale);
        ZoomableGridState grid;
        grid.setInitialColumns(2);
        grid.pointerDown(1);
        grid.pointerDown(2);
        ASSERT_TRUE(grid.pinching());
        grid.scaleUpdated(c.scale);
        EXPECT_EQ(grid.columns(), c.columns);
    }
}

TEST(ZoomableGridStateTest, OnlyTwoPointersPinchAndLiftingOrCancellingOneStopsIt)
{
    ZoomableGridState grid;
    grid.setInitialColumns(2);
    grid.pointerDown(1);
    grid.scaleUpdated(0.5);
    EXPECT_EQ(grid.columns(), 2) << "one finger scrolls, it does not zoom";

    grid.pointerDown(2);
    grid.scaleUpdated(0.5);
    EXPECT_EQ(grid.columns(), 4);
    grid.pointerUp(2);
    EXPECT_FALSE(grid.pinching());
    grid.scaleUpdated(1.5);
    EXPECT_EQ(grid.columns(), 4) << "after a lift the columns stay";

    grid.pointerDown(3);
    EXPECT_TRUE(grid.pinching());
    grid.pointerCancelled(3);
    EXPECT_FALSE(grid.pinching()) << "a cancelled touch counts as lifted";
    grid.pointerDown(4);
    // Pointer 4 went down before the whole gesture was cancelled. If it were still remembered,
    // pointer 5 would be the second one and start a pinch.
    grid.allPointersCancelled();
    grid.pointerDown(5);
    EXPECT_FALSE(grid.pinching()) << "a cancelled gesture leaves no pointer behind";
}

TEST(ZoomableGridStateTest, TheFirstColumnNumberStartsTheGridAndLaterOnesAreIgnored)
{
    ZoomableGridState grid;
    grid.setInitialColumns(2);
    EXPECT_EQ(grid.columns(), 2);
    grid.setInitialColumns(4);
    EXPECT_EQ(grid.columns(), 2);
    // A negative step adds a column and a positive one takes one away. From 3, three positive
    // steps lead to 2, 1 and again 1, since the count does not fall below one.
    grid.wheelStep(-120);
    EXPECT_EQ(grid.columns(), 3);
    grid.wheelStep(120);
    grid.wheelStep(120);
    grid.wheelStep(120);
    EXPECT_EQ(grid.columns(), 1);
}
