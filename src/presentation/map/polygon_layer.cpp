// Polygon layer.
#include "presentation/map/polygon_layer.h"

namespace hortana::presentation {

PolygonLayer::PolygonLayer(QQuickItem *parent)
    : MeshLayer(parent)
{
    setCullsToView(true);
}

void PolygonLayer::setPolygons(QList<MapPolygon> polygons)
{
    m_polygons = std::move(polygons);
    m_unit.clear();
    m_unit.reserve(size_t(m_polygons.size()));
    for (const MapPolygon &polygon : std::as_const(m_polygons))
        m_unit.push_back(unitPoints(polygon.points));
    markDirty();
    emit polygonsChanged();
}

void PolygonLayer::setPolygonsVariant(const QVariantList &polygons)
{
    m_variant = polygons;
    QList<MapPolygon> list;
    for (const QVariant &value : polygons)
        list.append(MapPolygon::fromVariant(value));
    setPolygons(std::move(list));
}

void PolygonLayer::buildMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame)
{
    for (qsizetype i = 0; i < m_polygons.size(); ++i) {
        const MapPolygon &polygon = m_polygons[i];
        const std::vector<QPointF> full = inFrame(m_unit[size_t(i)], frame);
        if (!nearView(full))
            continue;
        // Three pixels between kept points still draws a small crown round.
        const std::vector<QPointF> ring = simplified(full, 3.0);
        mesh.addPolygon(ring, polygon.fillColor);
        if (polygon.borderWidth > 0 && polygon.borderWidth <= hairlineWidth && polygon.dashPattern.isEmpty())
            hairlines.addHairline(ring, polygon.borderColor, true);
        else if (polygon.borderWidth > 0)
            mesh.addPolyline(ring, polygon.borderWidth, polygon.borderColor, false, polygon.dashPattern, true);
    }
}

} // namespace hortana::presentation
