// Painting the simulation board.
#include "presentation/simulation/garden_board.h"

#include "presentation/simulation/garden_board_state.h"

#include <QPainter>

namespace hortana::presentation {

namespace {

// Paints a board of square cells, with the hover circle and the selection ring on top, from a
// state object it only reads. Setting the state connects its `changed` signal to repaint(), which
// counts the request and schedules a paint. paint() then draws the whole picture anew from
// whatever the state holds at that moment, or just empty cells if there is none.
const QColor emptyCell(0xFF81C784);
const QColor plantedCell(0xFF388E3C);
// Material's light green accent, green, red accent, red and blue.
const QColor validFill(0xB2, 0xFF, 0x59);
const QColor validBorder(0x4C, 0xAF, 0x50);
const QColor invalidFill(0xFF, 0x52, 0x52);
const QColor invalidBorder(0xF4, 0x43, 0x36);
const QColor selectionRing(0x21, 0x96, 0xF3);

QRectF pixels(const QRect &cells)
{
    // At 20 pixels a cell, the square at (3, 2) that is 2 cells wide becomes x 60, y 40, 40 by 40.
    const double cell = GardenBoardState::cellPixels;
    return QRectF(cells.x() * cell, cells.y() * cell, cells.width() * cell, cells.height() * cell);
}

} // namespace

GardenBoard::GardenBoard(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    const double side = GardenBoardState::gridSizeCells * GardenBoardState::cellPixels;
    setImplicitSize(side, side);
    setAntialiasing(true);
}

void GardenBoard::setBoardState(GardenBoardState *state)
{
    if (m_state == state)
        return;
    // Without this the previous state would go on causing repaints. On the first call there is no
    // connection yet, and disconnecting does nothing.
    disconnect(m_changed);
    m_state = state;
    if (state)
        m_changed = connect(state, &GardenBoardState::changed, this, &GardenBoard::repaint);
    emit boardStateChanged();
    repaint();
}

void GardenBoard::repaint()
{
    // Counts requests, not paints: update() only schedules, and several requests before a frame
    // can end in one paint.
    ++m_repaintRequests;
    emit repaintRequestsChanged();
    update();
}

void GardenBoard::paint(QPainter *painter)
{
    const double cell = GardenBoardState::cellPixels;
    const int cells = GardenBoardState::gridSizeCells;
    painter->fillRect(QRectF(0, 0, cells * cell, cells * cell), Qt::white);
    const double border = 0.5;
    for (int x = 0; x < cells; ++x) {
        for (int y = 0; y < cells; ++y) {
            const bool planted = m_state && m_state->controller().cell(x, y);
            painter->fillRect(QRectF(x * cell + border, y * cell + border, cell - 2 * border, cell - 2 * border),
                              planted ? plantedCell : emptyCell);
        }
    }
    if (!m_state)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    if (const std::optional<QRect> hover = m_state->hoverSquare()) {
        const bool valid = m_state->hoverValid();
        // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the stroke inside
        // the square.
        const QRectF circle = pixels(*hover).adjusted(1, 1, -1, -1);
        QColor fill = valid ? validFill : invalidFill;
        fill.setAlphaF(0.7);
        painter->setBrush(fill);
        painter->setPen(QPen(valid ? validBorder : invalidBorder, 2));
        painter->drawEllipse(circle);
        // A plant 1 cell wide has a circle of 18 and an arm of 4.5; at 4 cells the circle is 78,
        // and its 19.5 is capped at 15.
        if (valid) {
            // The plus, as wide as half the circle and at most a cell and a half.
            const double arm = std::min(circle.width() / 4, cell * 0.75);
            painter->setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            const QPointF centre = circle.center();
            painter->drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
            painter->drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
        }
    }
    if (const std::optional<QRect> selection = m_state->selectionSquare()) {
        // The hover circle may have left its fill in the painter, which would otherwise fill the
        // ring and hide the plant's cells.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(selectionRing, 2));
        painter->drawEllipse(pixels(*selection).adjusted(1, 1, -1, -1));
    }
}

} // namespace hortana::presentation
