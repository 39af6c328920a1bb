// Result grid sizes and the pinch rule.
#include "presentation/search_results/result_grid_layout.h"

#include <QEventPoint>
#include <QPointerEvent>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

// Sizes tiles for a pane and turns touches, pinch scales and wheel steps into a column count from
// 1 to 4. PointerWatchArea passes presses and releases to its ZoomableGridState, whose set of
// pressed ids decides whether a pinch is on; scaleUpdated changes zoom and columns only during
// one. The wheel steps the columns directly and leaves the zoom as it was.
double ResultGridLayout::maxTileWidth(double windowShortSide, int columns)
{
    return windowShortSide / double(std::max(columns, 1));
}

int ResultGridLayout::columnsFor(double paneWidth, double maxTileWidth)
{
    if (maxTileWidth <= 0 || paneWidth <= 0)
        return 1;
    // Rounding up keeps tiles within the maximum: 1000 / 400 = 2.5 gives 3 columns. The 1e-9 stops
    // a quotient a hair above a whole number from adding a column.
    return std::max(1, int(std::ceil(paneWidth / maxTileWidth - 1e-9)));
}

void ZoomableGridState::setInitialColumns(int columns)
{
    if (columns == m_initialColumns)
        return;
    m_initialColumns = columns;
    emit initialColumnsChanged();
    if (m_started)
        return;
    m_started = true;
    m_columns = std::clamp(columns, 1, 4);
    emit changed();
}

void ZoomableGridState::pointerDown(int id)
{
    m_pointers.insert(id);
    if (m_pointers.size() > 1)
        m_pinching = true;
    emit changed();
}

void ZoomableGridState::pointerUp(int id)
{
    m_pointers.remove(id);
    // One finger left on the grid is no longer a pinch, so further scale updates are ignored.
    if (m_pointers.size() <= 1)
        m_pinching = false;
    emit changed();
}

void ZoomableGridState::allPointersCancelled()
{
    m_pointers.clear();
    m_pinching = false;
    emit changed();
}

void ZoomableGridState::scaleStarted(int pointerCount)
{
    if (pointerCount > 1) {
        m_pinching = true;
        emit changed();
    }
}

double ZoomableGridState::zoomForScale(double scale)
{
    return std::clamp(baseZoom + sensitivity * (1.0 - scale), minZoom, maxZoom);
}

int ZoomableGridState::columnsForZoom(double zoom)
{
    // Scale 1.5 gives zoom 1.25, then 1.875, cut to 1 column; scale 1 gives zoom 2 and 3 columns;
    // scale 0.5 gives zoom 2.75, then 4.125, held at 4.
    return int(std::trunc(std::clamp(sensitivity * zoom, 1.0, 4.0)));
}

void ZoomableGridState::scaleUpdated(double scale)
{
    if (!m_pinching)
        return;
    m_zoom = zoomForScale(scale);
    m_columns = columnsForZoom(m_zoom);
    emit changed();
}

void ZoomableGridState::wheelStep(int angleDeltaY)
{
    if (angleDeltaY == 0)
        return;
    const int next = std::clamp(m_columns + (angleDeltaY > 0 ? -1 : 1), 1, 4);
    if (next == m_columns)
        return;
    m_columns = next;
    emit changed();
}

PointerWatchArea::PointerWatchArea(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt does not call childMouseEventFilter.
    setFiltersChildMouseEvents(true);
}

void PointerWatchArea::setPinchState(ZoomableGridState *state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit pinchStateChanged();
}

bool PointerWatchArea::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    if (!m_state)
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // A touch event also carries fingers that only moved or rest; those change nothing here.
        for (const QEventPoint &point : static_cast<QPointerEvent *>(event)->points()) {
            if (point.state() == QEventPoint::Pressed)
                m_state->pointerDown(point.id());
            else if (point.state() == QEventPoint::Released)
                m_state->pointerUp(point.id());
        }
        break;
    case QEvent::TouchCancel:
        m_state->allPointersCancelled();
        break;
    default:
        break;
    }
    // Watch only: the grid and its handlers still get every touch.
    return false;
}

} // namespace hortana::presentation
