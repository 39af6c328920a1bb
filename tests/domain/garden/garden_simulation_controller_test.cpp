// The simulation game's planting grid: plant sizes from crown diameters, round footprints,
// where a plant may go and what one placement writes.
#include "domain/garden/garden_simulation_controller.h"

#include <gtest/gtest.h>

#include <limits>

using namespace hortana::domain;

namespace {

using Grid = GardenSimulationController;

GardenPlant plantOfDiameter(std::optional<double> diameter, qint64 id = 1)
{
    GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 2;
    f.plant = Plant(7, QStringLiteral("Walnuss"), QStringLiteral("Juglans regia"), PlantArgs{});
    f.diameter = diameter;
    return GardenPlant(f);
}

int takenCells(const Grid &grid)
{
    int taken = 0;
    for (int x = 0; x < Grid::gridSize; ++x)
        for (int y = 0; y < Grid::gridSize; ++y)
            taken += grid.cell(x, y) ? 1 : 0;
    return taken;
}

TEST(GardenSimulationController, FootprintCellCountsBySize)
{
    const int expected[] = {1, 4, 9, 12, 21, 32, 37, 52, 69, 80};
    for (int size = 1; size <= 10; ++size) {
        EXPECT_EQ(Grid::footprint(0, 0, size).size(), expected[size - 1]) << "size " << size;
        EXPECT_EQ(Grid::footprint(17, 5, size).size(), expected[size - 1]) << "size " << size << " away from the corner";
    }
}

TEST(GardenSimulationController, PlantSizeFromDiameter)
{
    struct Case
    {
        std::optional<double> diameter;
        int size;
    };
    const Case cases[] = {
        {std::nullopt, 1},
        {0.0, 1},
        {0.4, 1},
        {0.9, 1},
        {1.0, 1},
        {2.9, 2},
        {49.99, 49},
        {50.0, 50},
        {120.0, 50},
        {-3.0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
        {std::numeric_limits<double>::infinity(), 50},
        {1e300, 50},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Grid::plantSize(plantOfDiameter(c.diameter)), c.size)
            << (c.diameter ? std::to_string(*c.diameter) : std::string("none"));
}

TEST(GardenSimulationController, ValidityOnAnEmptyBoard)
{
    struct Case
    {
        int x, y, size;
        bool valid;
    };
    const Case cases[] = {
        {0, 0, 50, true},   {1, 0, 50, false},  {0, 1, 50, false}, {48, 48, 2, true},  {49, 48, 2, false},
        {48, 49, 2, false}, {49, 49, 1, true},  {50, 0, 1, false}, {-1, 0, 1, false}, {0, -1, 1, false},
        {45, 0, 5, true},   {46, 0, 5, false},  {0, 0, 0, false},
    };
    const Grid grid;
    for (const Case &c : cases)
        EXPECT_EQ(grid.canPlacePlant(c.x, c.y, c.size), c.valid) << c.x << "," << c.y << " size " << c.size;
}

TEST(GardenSimulationController, SizeFourLeavesItsCornersFree)
{
    Grid grid;
    grid.placePlant(0, 0, plantOfDiameter(4.0));
    EXPECT_EQ(takenCells(grid), 12);
    for (const QPoint corner : {QPoint(0, 0), QPoint(3, 0), QPoint(0, 3), QPoint(3, 3)}) {
        EXPECT_FALSE(grid.cell(corner.x(), corner.y())) << corner.x() << "," << corner.y();
        EXPECT_TRUE(grid.canPlacePlant(corner.x(), corner.y(), 1)) << corner.x() << "," << corner.y();
    }
    EXPECT_FALSE(grid.canPlacePlant(1, 0, 1));
    EXPECT_FALSE(grid.canPlacePlant(2, 2, 1));
}

TEST(GardenSimulationController, SizeThreeTakesItsWholeSquare)
{
    Grid grid;
    grid.placePlant(0, 0, plantOfDiameter(3.5));
    EXPECT_EQ(takenCells(grid), 9);
    EXPECT_TRUE(grid.cell(2, 2));
    EXPECT_FALSE(grid.canPlacePlant(2, 2, 1));
    EXPECT_TRUE(grid.canPlacePlant(3, 3, 1));
}

TEST(GardenSimulationController, SquaresOverlappingOnlyInFreeCornersBothFit)
{
    Grid grid;
    grid.placePlant(0, 0, plantOfDiameter(4.0));
    // Its square's corner (3, 3) is the other square's corner (3, 3): neither footprint holds it.
    ASSERT_TRUE(grid.canPlacePlant(3, 3, 4));
    grid.placePlant(3, 3, plantOfDiameter(4.0, 2));
    EXPECT_EQ(takenCells(grid), 24);
    EXPECT_FALSE(grid.cell(3, 3));
    // Overlapping a taken cell is refused.
    EXPECT_FALSE(grid.canPlacePlant(2, 2, 4));
}

TEST(GardenSimulationController, OnePlacementWritesOneOccupantIntoEveryFootprintCell)
{
    Grid grid;
    const GardenPlant plant = plantOfDiameter(5.0, 9);
    grid.placePlant(10, 10, plant);
    const Grid::Occupant first = grid.cell(12, 12);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gardenPlant, plant);
    for (const QPoint &c : Grid::footprint(10, 10, 5))
        EXPECT_EQ(grid.cell(c.x(), c.y()), first) << c.x() << "," << c.y();
}

TEST(GardenSimulationController, TheSamePlantPlacedThriceMakesThreeFootprints)
{
    Grid grid;
    const GardenPlant plant = plantOfDiameter(2.9);
    for (const QPoint at : {QPoint(0, 0), QPoint(10, 0), QPoint(20, 20)}) {
        ASSERT_TRUE(grid.canPlacePlant(at.x(), at.y(), Grid::plantSize(plant)));
        grid.placePlant(at.x(), at.y(), plant);
    }
    EXPECT_EQ(takenCells(grid), 12);
    EXPECT_NE(grid.cell(0, 0), grid.cell(10, 0));
    EXPECT_NE(grid.cell(10, 0), grid.cell(20, 20));
}

TEST(GardenSimulationController, PlacingOverTheEdgeWritesOnlyCellsOnTheBoard)
{
    Grid grid;
    grid.placePlant(48, 48, plantOfDiameter(4.0));
    EXPECT_EQ(takenCells(grid), 3);
    EXPECT_FALSE(grid.cell(50, 49));
    EXPECT_FALSE(grid.cell(-1, 0));
}

} // namespace
