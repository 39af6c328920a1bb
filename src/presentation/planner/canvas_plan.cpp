// The canvas planner's live plan.
#include "presentation/planner/canvas_plan.h"

namespace hortana::presentation {

// Each edit changes the element or stroke list in place and then emits that list's signal, so
// listeners read the new state. Edits do not touch the history; a state can be returned to only
// once record() has stored it.
void CanvasPlan::appendElement(PlacedElementHandle element)
{
    m_elements.append(std::move(element));
    emit elementsChanged();
}

bool CanvasPlan::moveElement(const PlacedElementHandle &moved, QPointF position)
{
    if (!presentation::moveElement(m_elements, moved, position))
        return false;
    emit elementsChanged();
    return true;
}

void CanvasPlan::appendStroke(BrushStroke stroke)
{
    m_strokes.append(std::move(stroke));
    emit strokesChanged();
}

void CanvasPlan::extendLastStroke(QPointF point)
{
    // last() requires a non-empty list.
    if (m_strokes.isEmpty())
        return;
    m_strokes.last().points.append(point);
    emit strokesChanged();
}

void CanvasPlan::erasePointsNear(QPointF point, double radius)
{
    if (presentation::erasePointsNear(m_strokes, point, radius))
        emit strokesChanged();
}

void CanvasPlan::record()
{
    m_history.addElement(m_elements, m_strokes);
}

bool CanvasPlan::undo()
{
    if (!m_history.undo(m_elements, m_strokes))
        return false;
    // A snapshot covers elements and strokes together, so both signals go out without checking
    // which list differs.
    emit elementsChanged();
    emit strokesChanged();
    return true;
}

bool CanvasPlan::redo()
{
    if (!m_history.redo(m_elements, m_strokes))
        return false;
    emit elementsChanged();
    emit strokesChanged();
    return true;
}

} // namespace hortana::presentation
