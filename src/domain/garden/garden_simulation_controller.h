// The planting grid of the garden simulation game: 50 × 50 one-metre cells onto which
// garden plants are placed with round footprints as wide as their crowns.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/garden/simulated_plant.h"

#include <QList>
#include <QPoint>

#include <array>
#include <memory>

namespace hortana::domain {

class GardenSimulationController final
{
public:
    static constexpr int gridSize = 50;

    using Occupant = std::shared_ptr<const SimulationGameGardenPlant>;

    // The plant's crown diameter in whole cells: truncated, 1 without a diameter,
    // clamped to 1 … gridSize.
    [[nodiscard]] static int plantSize(const GardenPlant &plant);

    // The cells of the footprint of a plant of `size` cells whose bounding square has its
    // top-left cell at (x, y): those whose centre lies within size / 2 of the square's
    // centre. Cells off the board are included; callers check the bounds.
    [[nodiscard]] static QList<QPoint> footprint(int x, int y, int size);

    // Whether the whole bounding square lies on the board and no footprint cell is taken.
    [[nodiscard]] bool canPlacePlant(int x, int y, int size) const;

    // Writes one new occupant holding `plant` into every footprint cell on the board;
    // occupancy is not checked (ask canPlacePlant first).
    void placePlant(int x, int y, const GardenPlant &plant);

    // The occupant of (x, y); none for an empty cell or one off the board.
    [[nodiscard]] Occupant cell(int x, int y) const;

    [[nodiscard]] static bool onBoard(int x, int y) { return x >= 0 && y >= 0 && x < gridSize && y < gridSize; }

private:
    // Columns of cells indexed by row: m_grid[x][y].
    std::array<std::array<Occupant, gridSize>, gridSize> m_grid{};
};

} // namespace hortana::domain
