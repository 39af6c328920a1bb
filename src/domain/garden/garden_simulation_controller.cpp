// The garden simulation game's planting grid.
#include "domain/garden/garden_simulation_controller.h"

#include "domain/core/number_text.h"

#include <algorithm>

namespace hortana::domain {

int GardenSimulationController::plantSize(const GardenPlant &plant)
{
    const std::optional<double> diameter = plant.fields().diameter;
    const std::optional<qint64> whole = diameter ? truncateToInt64(*diameter) : std::optional<qint64>(1);
    if (!whole)
        return *diameter > 0 ? gridSize : 1;
    return int(std::clamp<qint64>(*whole, 1, gridSize));
}

QList<QPoint> GardenSimulationController::footprint(int x, int y, int size)
{
    QList<QPoint> cells;
    // In half cells, so the test stays in integers: a cell's centre is (2i + 1, 2j + 1),
    // the footprint's (2x + s, 2y + s) and its radius s.
    const qint64 s = size;
    for (int i = x; i < x + size; ++i) {
        for (int j = y; j < y + size; ++j) {
            const qint64 dx = 2 * qint64(i) + 1 - 2 * qint64(x) - s;
            const qint64 dy = 2 * qint64(j) + 1 - 2 * qint64(y) - s;
            if (dx * dx + dy * dy <= s * s)
                cells.append(QPoint(i, j));
        }
    }
    return cells;
}

bool GardenSimulationController::canPlacePlant(int x, int y, int size) const
{
    if (x < 0 || y < 0)
        return false;
    if (size < 1 || x > gridSize - size || y > gridSize - size)
        return false;
    const QList<QPoint> cells = footprint(x, y, size);
    return std::none_of(cells.begin(), cells.end(), [this](const QPoint &c) { return m_grid[c.x()][c.y()] != nullptr; });
}

void GardenSimulationController::placePlant(int x, int y, const GardenPlant &plant)
{
    const auto occupant = std::make_shared<const SimulationGameGardenPlant>(SimulationGameGardenPlant{plant});
    for (const QPoint &c : footprint(x, y, plantSize(plant))) {
        if (onBoard(c.x(), c.y()))
            m_grid[c.x()][c.y()] = occupant;
    }
}

GardenSimulationController::Occupant GardenSimulationController::cell(int x, int y) const
{
    return onBoard(x, y) ? m_grid[x][y] : nullptr;
}

} // namespace hortana::domain
