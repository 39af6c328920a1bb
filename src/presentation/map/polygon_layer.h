// Filled polygons with solid or dashed borders (garden boundary, crowns).
#pragma once

#include "presentation/map/map_shapes.h"
#include "presentation/map/mesh_layer.h"

namespace hortana::presentation {

class PolygonLayer : public MeshLayer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList polygons READ polygonsVariant WRITE setPolygonsVariant NOTIFY polygonsChanged)
    Q_PROPERTY(int count READ count NOTIFY polygonsChanged)

public:
    explicit PolygonLayer(QQuickItem *parent = nullptr);

    void setPolygons(QList<MapPolygon> polygons);
    [[nodiscard]] const QList<MapPolygon> &polygons() const { return m_polygons; }
    [[nodiscard]] QVariantList polygonsVariant() const { return m_variant; }
    void setPolygonsVariant(const QVariantList &polygons);
    [[nodiscard]] int count() const { return int(m_polygons.size()); }

signals:
    void polygonsChanged();

protected:
    void buildMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame) override;

private:
    QList<MapPolygon> m_polygons;
    QVariantList m_variant;
    std::vector<std::vector<QPointF>> m_unit;
};

} // namespace hortana::presentation
