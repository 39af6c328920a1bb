// Filled polygons with solid or dashed borders (garden boundary, crowns).
#pragma once

#include "presentation/map/map_shapes.h"
#include "presentation/map/mesh_layer.h"

#include <optional>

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
    // As setPolygons() with this list but the `removed` polygons from `from` on
    // replaced by `inserted`.
    void replacePolygons(qsizetype from, qsizetype removed, QList<MapPolygon> inserted);
    [[nodiscard]] const QList<MapPolygon> &polygons() const { return m_polygons; }
    [[nodiscard]] QVariantList polygonsVariant() const { return m_variant; }
    void setPolygonsVariant(const QVariantList &polygons);
    [[nodiscard]] int count() const { return int(m_polygons.size()); }
    // How many polygons the last build copied from the one before (tests, benches).
    [[nodiscard]] int keptPolygons() const { return m_keptPolygons; }
    [[nodiscard]] bool supportsTiles() const override { return true; }

signals:
    void polygonsChanged();

protected:
    void buildMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame) override;
    bool extendMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame) override;
    bool drawnRanges(Ranges &meshRanges, Ranges &hairlineRanges) const override;
    void tileItems(std::vector<TileItem> &items) const override;
    void uploadTile(QSGTransformNode *root, const std::vector<int> &members) override;

private:
    void addPolygon(qsizetype index, ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame) const;

    // What one polygon added to the two meshes of the last build.
    struct Built
    {
        ColoredMesh::Mark meshFrom, meshTo, hairlinesFrom, hairlinesTo;
        // Where its triangles and lines lie, and a token that a polygon built anew never shares.
        QRectF bounds;
        quint64 token = 0;
    };

    QList<MapPolygon> m_polygons;
    QVariantList m_variant;
    std::vector<std::shared_ptr<const std::vector<QPointF>>> m_unit;
    // Per polygon of the last build; per polygon now, its place there (-1: new or changed).
    [[nodiscard]] Built buildAnew(qsizetype index, ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame);

    std::vector<Built> m_built;
    std::vector<qsizetype> m_builtIndex;
    std::optional<MapFrame> m_builtFrame;
    double m_builtReach = 0.0;
    int m_keptPolygons = 0;
    quint64 m_lastToken = 0;
    // The meshes were extended in place since they were last built whole.
    bool m_scattered = false;
};

} // namespace hortana::presentation
