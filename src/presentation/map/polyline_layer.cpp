// Polyline layer.
#include "presentation/map/polyline_layer.h"

namespace hortana::presentation {

PolylineLayer::PolylineLayer(QQuickItem *parent)
    : MeshLayer(parent)
{
    setCullsToView(true);
}

void PolylineLayer::setPolylines(QList<MapPolyline> polylines)
{
    m_polylines = std::move(polylines);
    m_unit.clear();
    m_unit.reserve(size_t(m_polylines.size()));
    for (const MapPolyline &line : std::as_const(m_polylines))
        m_unit.push_back(unitPoints(line.points));
    markDirty();
    emit polylinesChanged();
}

void PolylineLayer::setPolylinesVariant(const QVariantList &polylines)
{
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
        if (line.width <= hairlineWidth && line.dashPattern.isEmpty()) {
            hairlines.addHairline(simplified(points, 0.75), line.color);
            continue;
        }
        mesh.addPolyline(simplified(points, 0.75), line.width, line.color, line.roundCap, line.dashPattern);
    }
}

} // namespace hortana::presentation
