// The canvas planner's pan-and-zoom view.
#include "presentation/planner/garden_canvas_fix.h"

#include "presentation/planner/canvas_geometry.h"

#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QStyleHints>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

// Holds the pan-and-zoom matrix of the canvas and keeps the zoom, the scale and the visible area
// in step with it. Buttons, slider, pinch, wheel and mouse pans each build a matrix and hand it to
// setViewTransform, the one place that stores it. Changes of the matrix, the garden size or the
// item size emit canvasTransformChanged, from which the visible area is worked out again. Plan and
// layer changes go through updateRenderedElements instead.
GardenCanvasFix::GardenCanvasFix(QQuickItem *parent)
    : QQuickItem(parent), m_pixelsPerMeter(planner::pixelsPerMeter(m_gardenWidth, m_gardenHeight))
{
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Every change of the view or of the canvas's scale comes with this signal.
    connect(this, &GardenCanvasFix::canvasTransformChanged, this, &GardenCanvasFix::updateVisibleArea);
}

void GardenCanvasFix::setGardenWidth(double width)
{
    updateGardenSize(width, m_gardenHeight);
}

void GardenCanvasFix::setGardenHeight(double height)
{
    updateGardenSize(m_gardenWidth, height);
}

void GardenCanvasFix::updateGardenSize(double width, double height)
{
    if (width == m_gardenWidth && height == m_gardenHeight)
        return;
    // All three values are stored before the first signal, so a slot that reads canvasWidth()
    // never combines a new side with the old scale.
    m_gardenWidth = width;
    m_gardenHeight = height;
    m_pixelsPerMeter = planner::pixelsPerMeter(width, height);
    emit gardenSizeChanged();
    emit zoomChanged(); // the scale bar follows the pixels per metre
    emit canvasTransformChanged();
}

void GardenCanvasFix::setViewTransform(const QMatrix4x4 &transform)
{
    if (transform == m_viewTransform)
        return;
    m_viewTransform = transform;
    emit viewTransformChanged();
    emit canvasTransformChanged();
    const double zoom = planner::largestAxisScale(transform);
    // A pure pan keeps the axis lengths, so it normally emits no zoomChanged. Slots of the two
    // signals above still read the previous zoom().
    if (zoom != m_zoom) {
        m_zoom = zoom;
        emit zoomChanged();
    }
}

QPointF GardenCanvasFix::restingOffset() const
{
    // An 800 px wide view over a 600 px canvas gives 100; a canvas wider than the view gives 0.
    return {std::max(0.0, (width() - canvasWidth()) / 2.0), std::max(0.0, (height() - canvasHeight()) / 2.0)};
}

QMatrix4x4 GardenCanvasFix::canvasTransform() const
{
    QMatrix4x4 transform;
    const QPointF offset = restingOffset();
    transform.translate(float(offset.x()), float(offset.y()));
    // The right factor acts first, so the offset is added in item pixels and is not scaled: with
    // offset 100 and zoom 2, canvas x 50 lands at 200.
    return transform * m_viewTransform;
}

double GardenCanvasFix::minZoom()
{
    return planner::viewMinZoom;
}

double GardenCanvasFix::maxZoom()
{
    return planner::viewMaxZoom;
}

QString GardenCanvasFix::scaleText() const
{
    return planner::scaleText(m_zoom);
}

double GardenCanvasFix::scaleBarWidth() const
{
    return planner::scaleBarWidth(m_zoom, m_pixelsPerMeter);
}

double GardenCanvasFix::zoomSliderValue() const
{
    return std::clamp(planner::zoomSliderValue(m_zoom), 0.0, 1.0);
}

void GardenCanvasFix::setPanEnabled(bool enabled)
{
    if (enabled == m_panEnabled)
        return;
    m_panEnabled = enabled;
    // Turning panning off during a press also gives up the grab, so the rest of that gesture
    // cannot move the canvas.
    if (!enabled && m_pressed) {
        m_pressed = false;
        m_panning = false;
        ungrabMouse();
    }
    emit panEnabledChanged();
}

void GardenCanvasFix::zoomIn()
{
    setZoom(m_zoom * planner::zoomStep);
}

void GardenCanvasFix::zoomOut()
{
    setZoom(m_zoom / planner::zoomStep);
}

void GardenCanvasFix::setZoom(double zoom)
{
    // Clamping would let a NaN through into the matrix.
    if (!std::isfinite(zoom))
        return;
    const auto clamped = float(std::clamp(zoom, planner::buttonMinZoom, planner::buttonMaxZoom));
    QMatrix4x4 scale;
    // z is scaled as well because largestAxisScale looks at three axes; otherwise a zoom below 1
    // would read back as 1.
    scale.scale(clamped, clamped, clamped);
    setViewTransform(scale);
}

void GardenCanvasFix::setZoomFromSlider(double value)
{
    setZoom(planner::zoomOfSliderValue(value));
}

void GardenCanvasFix::zoomBy(double factor, QPointF around)
{
    // The negated comparisons also turn away NaN, and a zoom of zero could not serve as the
    // divisor below.
    if (!(factor > 0.0) || !std::isfinite(factor) || !(m_zoom > 0.0))
        return;
    // The limit applies to the resulting zoom, not to the factor: at zoom 16 a factor of 2 is cut
    // to 20 / 16 = 1.25.
    const double target = std::clamp(m_zoom * factor, planner::viewMinZoom, planner::viewMaxZoom);
    const auto applied = float(target / m_zoom);
    // The view transform acts after the resting offset, so the fixed point is taken in its frame.
    const QPointF fixed = around - restingOffset();
    // Read from the last call to the first: move the fixed point to the origin, scale, move it
    // back. With the fixed point at 100 and a factor of 2, 100 stays and 150 goes to 200.
    QMatrix4x4 step;
    step.translate(float(fixed.x()), float(fixed.y()));
    step.scale(applied, applied, applied);
    step.translate(float(-fixed.x()), float(-fixed.y()));
    setViewTransform(step * m_viewTransform);
}

void GardenCanvasFix::panBy(QPointF delta)
{
    QMatrix4x4 step;
    step.translate(float(delta.x()), float(delta.y()));
    // Multiplying from the left keeps delta in item pixels, so the canvas follows the pointer by
    // the same distance at any zoom.
    setViewTransform(step * m_viewTransform);
}

QPointF GardenCanvasFix::mapToCanvas(QPointF itemPoint) const
{
    bool invertible = false;
    const QMatrix4x4 inverse = canvasTransform().inverted(&invertible);
    return invertible ? inverse.map(itemPoint) : itemPoint;
}

void GardenCanvasFix::toggleLayerPanel()
{
    m_layerPanelOpen = !m_layerPanelOpen;
    emit layerPanelOpenChanged();
}

void GardenCanvasFix::setLayerVisible(const QString &name, bool visible)
{
    if (!m_layers.setVisible(name, visible))
        return;
    emit layersChanged();
    updateRenderedElements();
}

void GardenCanvasFix::setLayerOpacity(const QString &name, double opacity)
{
    // Clamped before the comparison, so 1.5 on an opaque layer counts as no change.
    if (!m_layers.setOpacity(name, std::clamp(opacity, 0.0, 1.0)))
        return;
    emit layersChanged();
    updateRenderedElements();
}

QVariantList GardenCanvasFix::layerList() const
{
    QVariantList list;
    for (const planner::NamedLayer &layer : m_layers.layers()) {
        list.append(QVariantMap{{u"name"_qs, layer.name},
                                {u"visible"_qs, layer.settings.visible},
                                {u"opacity"_qs, layer.settings.opacity}});
    }
    return list;
}

void GardenCanvasFix::setPlan(CanvasPlan *plan)
{
    if (plan == m_plan)
        return;
    // Without this, edits of the previous plan would go on refreshing the elements here.
    disconnect(m_planConnection);
    m_plan = plan;
    if (plan)
        m_planConnection = connect(plan, &CanvasPlan::elementsChanged, this, &GardenCanvasFix::updateRenderedElements);
    updateRenderedElements();
    emit planChanged();
}

void GardenCanvasFix::updateRenderedElements()
{
    // Without a plan, or after it was destroyed and the QPointer became null, the model gets an
    // empty list.
    m_renderedElements.update(m_plan ? m_plan->elements() : QList<PlacedElementHandle>{}, m_layers);
}

void GardenCanvasFix::updateVisibleArea()
{
    // The view clips to its own bounds: the area is those bounds taken back onto the canvas.
    QRectF area;
    bool invertible = false;
    const QMatrix4x4 toCanvas = canvasTransform().inverted(&invertible);
    // A view without size or a singular matrix leaves the area empty. At zoom 2 with no offset, an
    // 800 by 600 view covers 400 by 300 canvas pixels.
    if (invertible && width() > 0 && height() > 0)
        area = toCanvas.mapRect(QRectF(0, 0, width(), height()));
    m_renderedElements.setVisibleArea(area, m_pixelsPerMeter);
}

void GardenCanvasFix::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The resting offset depends on the item's size, so a resize can shift the canvas although the
    // view transform stays the same; a mere move of the item cannot.
    if (newGeometry.size() != oldGeometry.size())
        emit canvasTransformChanged();
}

void GardenCanvasFix::mousePressEvent(QMouseEvent *event)
{
    if (!m_panEnabled || event->button() != Qt::LeftButton) {
        // An ignored press goes on to the items below, and this item gets no moves for it.
        event->ignore();
        return;
    }
    // The pan starts at the drag distance, so that a placed element's drag can take the
    // pointer first without the canvas moving under it.
    m_pressed = true;
    m_panning = false;
    m_lastPanPoint = event->position();
    event->accept();
}

void GardenCanvasFix::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    if (!m_panning) {
        // Until the pan starts, m_lastPanPoint stays at the press position, so the distance is
        // measured from there and the first pan step makes up all of it.
        if (QLineF(event->position(), m_lastPanPoint).length() < QGuiApplication::styleHints()->startDragDistance())
            return;
        m_panning = true;
    }
    panBy(event->position() - m_lastPanPoint);
    m_lastPanPoint = event->position();
}

void GardenCanvasFix::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    // The release may lie beyond the last move, so the remaining distance is added; a click that
    // never became a pan moves nothing.
    if (m_panning)
        panBy(event->position() - m_lastPanPoint);
    m_pressed = false;
    m_panning = false;
}

void GardenCanvasFix::mouseUngrabEvent()
{
    // When another item takes the grab, no release arrives here, so the press has to be forgotten
    // now.
    m_pressed = false;
    m_panning = false;
}

} // namespace hortana::presentation
