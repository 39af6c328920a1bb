// The simulation board's state.
#include "presentation/simulation/garden_board_state.h"

#include "domain/core/number_text.h"
#include "presentation/planner/garden_planning_page_state.h"

#include <cmath>

namespace hortana::presentation {

using Grid = domain::GardenSimulationController;

// Keeps what a player does on a planting grid: the plant being dragged, the cell it hovers,
// whether it fits there, and the selected cell. A drag runs from startDragging() through
// updateHoverFromGlobal() to acceptDrop() or clearHover(), and both of these end it by resetting
// the same three members. Plants are addressed by their index in the list that setPlants() copied.
// The grid controller decides what fits and holds what was placed, and taps read it to select a
// plant and describe it.
GardenBoardState::GardenBoardState(QObject *parent) : QObject(parent) {}

void GardenBoardState::setGarden(GardenHandle *garden)
{
    // A later garden replaces the handle but not the plants, and plants given through setPlants()
    // beforehand also win over the garden's.
    if (m_garden == garden)
        return;
    m_garden = garden;
    // The game plays with the plants the garden had when it opened.
    if (garden && !m_plantsSet)
        setPlants(garden->garden().gardenPlants());
    emit gardenChanged();
}

void GardenBoardState::setPlants(const QList<domain::GardenPlant> &plants)
{
    // Set even for an empty list, so that a garden arriving later does not fill it.
    m_plantsSet = true;
    m_plants.clear();
    for (const domain::GardenPlant &plant : plants)
        m_plants.append(std::make_shared<const domain::GardenPlant>(plant));
}

void GardenBoardState::setBoard(QQuickItem *board)
{
    if (m_board == board)
        return;
    m_board = board;
    emit boardChanged();
}

int GardenBoardState::plantedCells() const
{
    // Counted from the grid on each read, so there is no separate number to keep in step with
    // placements.
    int planted = 0;
    for (int x = 0; x < gridSizeCells; ++x)
        for (int y = 0; y < gridSizeCells; ++y)
            planted += m_controller.cell(x, y) ? 1 : 0;
    return planted;
}

std::optional<QRect> GardenBoardState::hoverSquare() const
{
    if (!m_dragged || !m_hover)
        return std::nullopt;
    const int size = draggedSize();
    return QRect(m_hover->x(), m_hover->y(), size, size);
}

std::optional<QRect> GardenBoardState::selectionSquare() const
{
    if (!m_selected)
        return std::nullopt;
    // Only the position is remembered, so the occupant is looked up each time and the ring takes
    // that plant's current size.
    const Grid::Occupant occupant = m_controller.cell(m_selected->x(), m_selected->y());
    if (!occupant)
        return std::nullopt;
    const int size = Grid::plantSize(occupant->gardenPlant);
    return QRect(m_selected->x(), m_selected->y(), size, size);
}

std::optional<QPoint> GardenBoardState::hoverCellAt(QPointF fromCorner)
{
    // With cells of 20 pixels, (50, 30) becomes (40, 20) and so cell (2, 1), while (5, 30) becomes
    // x -5 and gives none.
    const QPointF local = fromCorner - QPointF(cellPixels / 2, cellPixels / 2);
    const double side = gridSizeCells * cellPixels;
    // Written as a negated range so that a NaN coordinate, which fails every comparison, is turned
    // away as well; converting it to int below would be undefined.
    if (!(local.x() >= 0 && local.y() >= 0 && local.x() < side && local.y() < side))
        return std::nullopt;
    return QPoint(int(std::floor(local.x() / cellPixels)), int(std::floor(local.y() / cellPixels)));
}

QVariantList GardenBoardState::paletteTypes()
{
    return GardenPlanningPageState::paletteTypes();
}

QVariantList GardenBoardState::plantSections(int typeIndex) const
{
    return planner::plantSectionsOfType(m_plants, typeIndex);
}

QVariantMap GardenBoardState::plantElement(int plantIndex) const
{
    const domain::GardenPlant *plant = plantAt(plantIndex);
    return plant ? planner::plantIconElement(*plant) : QVariantMap{};
}

const domain::GardenPlant *GardenBoardState::plantAt(int index) const
{
    return index >= 0 && index < m_plants.size() ? m_plants[index].get() : nullptr;
}

int GardenBoardState::draggedSize() const
{
    // With nothing dragged, a hover is tested as if for a plant of one cell.
    return m_dragged ? Grid::plantSize(*m_dragged) : 1;
}

void GardenBoardState::startDragging(int plantIndex)
{
    const domain::GardenPlant *plant = plantAt(plantIndex);
    if (!plant || !m_board)
        return;
    // A copy, so the drag does not depend on the list staying as it is.
    m_dragged = *plant;
    emit changed();
}

void GardenBoardState::updateHoverFromGlobal(QPointF scenePosition)
{
    if (!m_board)
        return;
    // The corner is mapped on each update, so a board that moved during the drag is still hit
    // correctly.
    const std::optional<QPoint> cell = hoverCellAt(scenePosition - m_board->mapToScene(QPointF(0, 0)));
    if (!cell) {
        if (!m_hover && !m_hoverValid)
            return;
        m_hover.reset();
        m_hoverValid = false;
        emit changed();
        return;
    }
    const bool valid = m_controller.canPlacePlant(cell->x(), cell->y(), draggedSize());
    // Pointer moves within one cell stop here, which spares the board a repaint for each of them.
    if (m_hover == cell && m_hoverValid == valid)
        return;
    m_hover = cell;
    m_hoverValid = valid;
    emit changed();
}

void GardenBoardState::clearHover()
{
    // Makes a second call silent, for example one that follows acceptDrop().
    if (!m_dragged && !m_hover && !m_hoverValid)
        return;
    m_dragged.reset();
    m_hover.reset();
    m_hoverValid = false;
    emit changed();
}

bool GardenBoardState::acceptDrop(int plantIndex)
{
    const domain::GardenPlant *plant = plantAt(plantIndex);
    // Tested again with the size of the plant at this index, because m_hoverValid was worked out
    // for the dragged one.
    const bool fits = plant && m_hover && m_controller.canPlacePlant(m_hover->x(), m_hover->y(), Grid::plantSize(*plant));
    if (fits)
        m_controller.placePlant(m_hover->x(), m_hover->y(), *plant);
    // Cleared only after the placement, which still reads m_hover. `changed` goes out before
    // `plantPlaced`, so listeners of the latter find the drag already over.
    m_dragged.reset();
    m_hover.reset();
    m_hoverValid = false;
    emit changed();
    if (fits)
        emit plantPlaced(plantIndex);
    return fits;
}

QVariantMap GardenBoardState::tapAt(QPointF boardPosition)
{
    // Negative positions become (-1, -1), and those past the far edges are passed on unclamped, so
    // the controller's cell() has to cope with coordinates off the grid. No half cell is taken off
    // here: (45, 30) is cell (2, 1), where hoverCellAt() gives (1, 1).
    if (boardPosition.x() < 0 || boardPosition.y() < 0)
        return tapCell(-1, -1);
    return tapCell(int(std::floor(boardPosition.x() / cellPixels)), int(std::floor(boardPosition.y() / cellPixels)));
}

QVariantMap GardenBoardState::tapCell(int x, int y)
{
    const Grid::Occupant occupant = m_controller.cell(x, y);
    if (!occupant) {
        if (m_selected) {
            m_selected.reset();
            emit changed();
        }
        return {};
    }
    // An empty selection also differs from any point, so a first tap selects. Tapping the selected
    // plant again sends no signal but still returns its info.
    if (m_selected != QPoint(x, y)) {
        m_selected = QPoint(x, y);
        emit changed();
    }
    const domain::GardenPlant &plant = occupant->gardenPlant;
    const std::optional<qint64> age = plant.gpAge();
    return {
        {u"title"_qs, plant.plant().name_common()},
        // An age that cannot be worked out (no germination year, none carried) shows a dash.
        {u"age"_qs, age ? domain::numberText(*age) : u"–"_qs},
        {u"diameter"_qs, domain::numberText(plant.fields().diameter.value_or(1.0))},
    };
}

} // namespace hortana::presentation
