// The simulation board's state: the grid, the plant being dragged, the cell the pointer
// hovers and whether the dragged plant fits there, and the selected cell. Every change
// that alters the board's picture is one `changed`; a drag update that lands in the same
// cell with the same validity changes nothing.
#pragma once

#include "domain/garden/garden_simulation_controller.h"
#include "presentation/planner/plant_selection.h"
#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace hortana::presentation {


class GardenBoardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The garden whose plants the palette offers; read once, when it is first set.
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    // The item whose top-left corner is the board's cell (0, 0); hover does nothing without it.
    Q_PROPERTY(QQuickItem *board READ board WRITE setBoard NOTIFY boardChanged)
    Q_PROPERTY(int gridSize READ gridSize CONSTANT)
    Q_PROPERTY(double cellSize READ cellSize CONSTANT)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    // -1 while none.
    Q_PROPERTY(int hoverX READ hoverX NOTIFY changed)
    Q_PROPERTY(int hoverY READ hoverY NOTIFY changed)
    Q_PROPERTY(bool hoverValid READ hoverValid NOTIFY changed)
    Q_PROPERTY(int selectedX READ selectedX NOTIFY changed)
    Q_PROPERTY(int selectedY READ selectedY NOTIFY changed)
    Q_PROPERTY(int plantedCells READ plantedCells NOTIFY changed)

public:
    static constexpr int gridSizeCells = domain::GardenSimulationController::gridSize;
    static constexpr double cellPixels = 20.0;

    explicit GardenBoardState(QObject *parent = nullptr);

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    // The plants offered, for callers that have no handle.
    void setPlants(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] QQuickItem *board() const { return m_board; }
    void setBoard(QQuickItem *board);
    [[nodiscard]] static int gridSize() { return gridSizeCells; }
    [[nodiscard]] static double cellSize() { return cellPixels; }

    [[nodiscard]] bool dragging() const { return m_dragged.has_value(); }
    [[nodiscard]] int hoverX() const { return m_hover ? m_hover->x() : -1; }
    [[nodiscard]] int hoverY() const { return m_hover ? m_hover->y() : -1; }
    [[nodiscard]] bool hoverValid() const { return m_hoverValid; }
    [[nodiscard]] int selectedX() const { return m_selected ? m_selected->x() : -1; }
    [[nodiscard]] int selectedY() const { return m_selected ? m_selected->y() : -1; }
    [[nodiscard]] int plantedCells() const;

    [[nodiscard]] const domain::GardenSimulationController &controller() const { return m_controller; }
    // The hover circle's square in cells (x, y, size), while a plant is dragged and hovers.
    [[nodiscard]] std::optional<QRect> hoverSquare() const;
    // The selection ring's square in cells, while the selected cell holds a plant: anchored
    // at the selected cell, as wide as that plant.
    [[nodiscard]] std::optional<QRect> selectionSquare() const;

    // The cell under a point given relative to the board's top-left corner, half a cell
    // taken off so that a dragged symbol's centre picks it; none off the board.
    [[nodiscard]] static std::optional<QPoint> hoverCellAt(QPointF fromCorner);

    // The palette's five plant types as the element icon draws them.
    Q_INVOKABLE static QVariantList paletteTypes();
    // The selection dialog's sections for the palette type at `typeIndex`.
    Q_INVOKABLE QVariantList plantSections(int typeIndex) const;
    // The element icon of the garden plant at `plantIndex`; empty for none.
    Q_INVOKABLE QVariantMap plantElement(int plantIndex) const;

    // A drag of the garden plant at `plantIndex` began; an index off the list drags nothing.
    Q_INVOKABLE void startDragging(int plantIndex);
    // A drag update at a scene position.
    Q_INVOKABLE void updateHoverFromGlobal(QPointF scenePosition);
    // Forgets the dragged plant, the hover cell and its validity.
    Q_INVOKABLE void clearHover();
    // The garden plant at `plantIndex` dropped on the board: placed at the hover cell when
    // it fits there, then the hover is cleared either way. Whether it was placed.
    Q_INVOKABLE bool acceptDrop(int plantIndex);
    // A tap on the board at a position relative to its corner: a planted cell becomes the
    // selection and its plant's info comes back ({title, age, diameter}); an empty cell
    // clears the selection and gives an empty map.
    Q_INVOKABLE QVariantMap tapAt(QPointF boardPosition);
    Q_INVOKABLE QVariantMap tapCell(int x, int y);

signals:
    void gardenChanged();
    void boardChanged();
    void changed();
    // The garden plant at `plantIndex` was placed.
    void plantPlaced(int plantIndex);

private:
    [[nodiscard]] const domain::GardenPlant *plantAt(int index) const;
    [[nodiscard]] int draggedSize() const;

    QPointer<GardenHandle> m_garden;
    planner::GardenPlants m_plants;
    QPointer<QQuickItem> m_board;
    domain::GardenSimulationController m_controller;
    std::optional<domain::GardenPlant> m_dragged;
    std::optional<QPoint> m_hover;
    bool m_hoverValid = false;
    std::optional<QPoint> m_selected;
    bool m_plantsSet = false;
};

} // namespace hortana::presentation
