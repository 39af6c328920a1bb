// The freehand layer's pan gesture and drawing.
#include "presentation/planner/brush_layer.h"

#include "presentation/planner/brush_painter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

namespace hortana::presentation {

BrushLayer::BrushLayer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void BrushLayer::setDrawingEnabled(bool enabled)
{
    if (m_drawingEnabled == enabled)
        return;
    m_drawingEnabled = enabled;
    // Without a button accepted, presses go to the placed elements and the drop area below.
    setAcceptedMouseButtons(enabled ? Qt::LeftButton : Qt::NoButton);
    if (!enabled)
        endPan(false);
    emit drawingEnabledChanged();
}

void BrushLayer::setPlan(CanvasPlan *plan)
{
    if (m_plan == plan)
        return;
    disconnect(m_planConnection);
    m_plan = plan;
    if (plan)
        m_planConnection = connect(plan, &CanvasPlan::strokesChanged, this, [this] { update(); });
    update();
    emit planChanged();
}

void BrushLayer::setViewTransform(const QMatrix4x4 &transform)
{
    if (m_viewTransform == transform)
        return;
    m_viewTransform = transform;
    update();
    emit viewTransformChanged();
}

void BrushLayer::paint(QPainter *painter)
{
    if (!m_plan)
        return;
    painter->setTransform(m_viewTransform.toTransform(), true);
    BrushPainter::paint(*painter, m_plan->strokes());
}

QPointF BrushLayer::canvasPoint(QPointF itemPoint) const
{
    bool invertible = false;
    const QMatrix4x4 inverse = m_viewTransform.inverted(&invertible);
    return invertible ? inverse.map(itemPoint) : itemPoint;
}

void BrushLayer::mousePressEvent(QMouseEvent *event)
{
    if (!m_drawingEnabled || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_panning = false;
    m_pressPosition = event->position();
    event->accept();
}

void BrushLayer::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF position = event->position();
    if (!m_panning) {
        if ((position - m_pressPosition).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            return;
        // From here on a surrounding flickable or pan area keeps its hands off.
        m_panning = true;
        setKeepMouseGrab(true);
        panStart(canvasPoint(position));
        return;
    }
    panUpdate(canvasPoint(position));
}

void BrushLayer::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    endPan(m_drawingEnabled);
}

void BrushLayer::mouseUngrabEvent()
{
    // A pan cut short by another item taking the pointer still ends its stroke, so the
    // stroke reaches the history.
    endPan(m_drawingEnabled);
}

void BrushLayer::endPan(bool notify)
{
    const bool panning = m_panning;
    m_pressed = false;
    m_panning = false;
    setKeepMouseGrab(false);
    if (panning && notify)
        panEnd();
}

void BrushLayer::panStart(QPointF point)
{
    if (!m_plan)
        return;
    m_plan->appendStroke({{point}, m_brushColor.rgba(), m_brushSize});
    emit strokeStarted();
}

void BrushLayer::panUpdate(QPointF point)
{
    if (!m_plan)
        return;
    if (m_erasing) {
        // Every step of the eraser is a snapshot of its own.
        m_plan->erasePointsNear(point, m_brushSize);
        emit strokeEnded();
    } else {
        m_plan->extendLastStroke(point);
    }
}

void BrushLayer::panEnd()
{
    if (m_plan)
        emit strokeEnded();
}

} // namespace hortana::presentation
