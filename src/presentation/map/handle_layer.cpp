// Draggable handles.
#include "presentation/map/handle_layer.h"

#include "presentation/map/map_shapes.h"

#include <cmath>
#include <numbers>

namespace hortana::presentation {

// Holds the handles' positions and at most one drag, and draws a disc for each handle. A press is
// matched by handleAt(), whose index then goes to beginDrag(), dragTo() and either endDrag() or
// cancelDrag(). Calls for an index other than the dragged one are ignored. Only endDrag() reports
// the final position.
HandleLayer::HandleLayer(QQuickItem *parent)
    : MeshLayer(parent)
{
    connect(this, &HandleLayer::styleChanged, this, &HandleLayer::markDirty);
}

void HandleLayer::setHandles(QList<domain::LatLng> handles)
{
    m_handles = std::move(handles);
    // A drag goes on if its index still exists in the new list; otherwise it ends here without
    // dragEnded.
    if (m_dragged >= m_handles.size()) {
        m_dragged = -1;
        emit draggedIndexChanged();
    }
    markDirty();
    emit handlesChanged();
}

QVariantList HandleLayer::handlesVariant() const
{
    QVariantList list;
    for (const auto &p : m_handles)
        list.append(QVariantMap{{u"latitude"_qs, p.latitude}, {u"longitude"_qs, p.longitude}});
    return list;
}

void HandleLayer::setHandlesVariant(const QVariantList &handles)
{
    setHandles(latLngsFromVariant(handles));
}

int HandleLayer::handleAt(QPointF screen) const
{
    if (!map() || !map()->isReady())
        return -1;
    const double half = m_handleSize / 2.0;
    // Backwards, because buildMesh() draws later handles over earlier ones. The default size of 28
    // accepts a press up to 14 pixels away on each axis, well beyond the drawn dot.
    for (qsizetype i = m_handles.size() - 1; i >= 0; --i) {
        const QPointF at = map()->toScreen(m_handles[i]);
        if (std::abs(screen.x() - at.x()) <= half && std::abs(screen.y() - at.y()) <= half)
            return int(i);
    }
    return -1;
}

void HandleLayer::beginDrag(int index)
{
    if (index < 0 || index >= m_handles.size())
        return;
    m_dragged = index;
    emit draggedIndexChanged();
    emit dragStarted(index);
    markDirty();
}

void HandleLayer::dragTo(int index, const domain::LatLng &point)
{
    if (index != m_dragged || index < 0 || index >= m_handles.size())
        return;
    // handlesChanged is not emitted while the handle moves.
    m_handles[index] = point;
    markDirty();
}

void HandleLayer::endDrag(int index, const domain::LatLng &point)
{
    if (index != m_dragged || index < 0 || index >= m_handles.size())
        return;
    m_handles[index] = point;
    // Cleared before dragEnded goes out, so a listener finds no drag in progress and may replace
    // the handles.
    m_dragged = -1;
    emit draggedIndexChanged();
    markDirty();
    emit dragEnded(index, point.latitude, point.longitude);
}

void HandleLayer::cancelDrag(int index)
{
    if (index != m_dragged)
        return;
    m_dragged = -1;
    emit draggedIndexChanged();
    markDirty();
}

void HandleLayer::reportTap(int index)
{
    if (index >= 0 && index < m_handles.size())
        emit tapped(index);
}

void HandleLayer::reportLongPress(int index)
{
    if (index >= 0 && index < m_handles.size())
        emit longPressed(index);
}

void HandleLayer::buildMesh(ColoredMesh &mesh, ColoredMesh &, const MapFrame &frame)
{
    const std::vector<QPointF> points = inFrame(unitPoints(m_handles), frame);
    const double r = frame.bearing * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF p = points[i];
        // Turns the centre by the frame's bearing about the origin: at 90 degrees, (10,0) becomes
        // (0,10). The disc is added afterwards, so its size is unaffected.
        const QPointF at(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
        const bool dragged = int(i) == m_dragged;
        mesh.addDisc(at, (dragged ? m_dragDiameter : m_dotDiameter) / 2.0, dragged ? m_dragColor : m_color);
    }
}

} // namespace hortana::presentation
