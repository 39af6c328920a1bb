// Lines with pixel widths, round caps and dashes (hedges, measuring, grids).
#pragma once

#include "presentation/map/map_shapes.h"
#include "presentation/map/mesh_layer.h"

namespace hortana::presentation {

class PolylineLayer : public MeshLayer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList polylines READ polylinesVariant WRITE setPolylinesVariant NOTIFY polylinesChanged)
    Q_PROPERTY(int count READ count NOTIFY polylinesChanged)

public:
    explicit PolylineLayer(QQuickItem *parent = nullptr);

    void setPolylines(QList<MapPolyline> polylines);
    // As setPolylines() with this list but the `removed` lines from `from` on replaced by `inserted`.
    void replacePolylines(qsizetype from, qsizetype removed, QList<MapPolyline> inserted);
    [[nodiscard]] const QList<MapPolyline> &polylines() const { return m_polylines; }
    [[nodiscard]] QVariantList polylinesVariant() const { return m_variant; }
    void setPolylinesVariant(const QVariantList &polylines);
    [[nodiscard]] int count() const { return int(m_polylines.size()); }

signals:
    void polylinesChanged();

protected:
    void buildMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame) override;

private:
    QList<MapPolyline> m_polylines;
    QVariantList m_variant;
    std::vector<std::vector<QPointF>> m_unit;
};

} // namespace hortana::presentation
