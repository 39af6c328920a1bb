// Polyline layer.
#include "presentation/map/polyline_layer.h"

#include "presentation/map/list_matching.h"

#include <algorithm>

namespace hortana::presentation {

// Turns a list of polylines into mesh geometry in two stages. Setting or replacing lines converts
// their points once into m_unit and marks the layer dirty; buildMesh() later brings those stored
// points into the current frame, skips lines that are not near the view and adds the others to one
// of two meshes.
PolylineLayer::PolylineLayer(QQuickItem *parent)
    : MeshLayer(parent)
{
    setCullsToView(true);
}

void PolylineLayer::setPolylines(QList<MapPolyline> polylines)
{
    replacePolylines(0, m_polylines.size(), std::move(polylines));
}

void PolylineLayer::replacePolylines(qsizetype from, qsizetype removed, QList<MapPolyline> inserted)
{
    // `from` is clamped first because the room left for `removed` depends on it: with 5 lines,
    // from 4 and removed 3 leaves 1 to remove, while from 9 becomes 5, a plain append.
    from = std::clamp<qsizetype>(from, 0, m_polylines.size());
    removed = std::clamp<qsizetype>(removed, 0, m_polylines.size() - from);
    // Converted before `inserted` is moved away below. Both lists then get the same replacement,
    // so m_unit[i] stays the points of m_polylines[i], which buildMesh() relies on.
    std::vector<std::vector<QPointF>> unit;
    unit.reserve(size_t(inserted.size()));
    for (const MapPolyline &line : std::as_const(inserted))
        unit.push_back(unitPoints(line.points));
    replaceRange(m_polylines, from, removed, std::move(inserted));
    replaceRange(m_unit, from, removed, std::move(unit));
    markDirty();
    emit polylinesChanged();
}

void PolylineLayer::setPolylinesVariant(const QVariantList &polylines)
{
    // Stored before setPolylines() emits, so a reader woken by the signal already gets the new
    // value.
    m_variant = polylines;
    QList<MapPolyline> list;
    for (const QVariant &value : polylines)
        list.append(MapPolyline::fromVariant(value));
    setPolylines(std::move(list));
}

void PolylineLayer::buildMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame)
{
    for (qsizetype i = 0; i < m_polylines.size(); ++i) {
        const MapPolyline &line = m_polylines[i];
        const std::vector<QPointF> points = inFrame(m_unit[size_t(i)], frame);
        if (!nearView(points))
            continue;
        // A thin dashed line still goes to the stroke mesh, because addHairline() takes no dash
        // pattern.
        if (line.width <= hairlineWidth && line.dashPattern.isEmpty()) {
            hairlines.addHairline(simplified(points, 0.75), line.color);
            continue;
        }
        mesh.addPolyline(simplified(points, 0.75), line.width, line.color, line.roundCap, line.dashPattern);
    }
}

} // namespace hortana::presentation
