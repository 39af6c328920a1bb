// Coloured-mesh layers.
#include "presentation/map/mesh_layer.h"

#include "domain/map/web_mercator.h"

#include <QSGGeometryNode>
#include <QSGTransformNode>
#include <QSGVertexColorMaterial>

namespace hortana::presentation {

// Unit points don't depend on the camera, so a layer can project them once and have inFrame()
// scale them for each frame.
std::vector<QPointF> MeshLayer::unitPoints(const QList<domain::LatLng> &points)
{
    return projectedAtZoomZero(points);
}

// Scales each zoom-0 point by the frame's world size over the tile size, then takes off the
// frame's origin. With a scale of 8 and an origin of (70, 150), the unit point (10, 20) lands at
// (10, 10).
std::vector<QPointF> MeshLayer::inFrame(const std::vector<QPointF> &unit, const MapFrame &frame)
{
    const double scale = domain::WebMercator::worldSize(frame.zoom) / domain::WebMercator::tileSize;
    std::vector<QPointF> result;
    result.reserve(unit.size());
    for (const QPointF &p : unit)
        result.push_back(p * scale - frame.origin);
    return result;
}

// Compacts the list in place: `kept` is the index of the last point kept, and later ones are
// copied down behind it. With a tolerance of 3, points at x = 0, 2, 4, 5, 9 on a line become 0, 4,
// 9.
std::vector<QPointF> MeshLayer::simplified(std::vector<QPointF> points, double tolerance)
{
    if (points.size() <= 4)
        return points;
    const double limit = tolerance * tolerance;
    size_t kept = 0;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const QPointF d = points[i] - points[kept];
        if (d.x() * d.x() + d.y() * d.y() >= limit)
            points[++kept] = points[i];
    }
    // The end point goes in without a distance test, so it may lie closer than the tolerance to
    // the one before.
    points[++kept] = points.back();
    points.resize(kept + 1);
    return points;
}

bool MeshLayer::nearView(const std::vector<QPointF> &points) const
{
    const double reach = buildReach();
    // The inverted start values make the test below fail for an empty list, so no points means not
    // near the view.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const QPointF &p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return maxX >= -reach && minX <= reach && maxY >= -reach && minY <= reach;
}

void MeshLayer::rebuild(const MapFrame &frame)
{
    // Must run before the swap, since extending works on the last build's meshes where they are.
    if (extendMesh(m_mesh, m_hairlines, frame))
        return;
    m_previousMesh.swap(m_mesh);
    m_previousHairlines.swap(m_hairlines);
    m_mesh.clear();
    m_hairlines.clear();
    buildMesh(m_mesh, m_hairlines, frame);
}

void MeshLayer::upload(QSGTransformNode *root)
{
    Ranges meshRanges, hairlineRanges;
    // Null means the whole mesh, while an empty list of ranges means nothing is drawn, so the two
    // cases can't share one call.
    if (drawnRanges(meshRanges, hairlineRanges))
        uploadMeshes(root, &meshRanges, &hairlineRanges);
    else
        uploadMeshes(root, nullptr, nullptr);
}

ColoredMesh MeshLayer::builtMesh() const
{
    Ranges meshRanges, hairlineRanges;
    if (!drawnRanges(meshRanges, hairlineRanges))
        return m_mesh;
    ColoredMesh drawn;
    for (const auto &[from, to] : meshRanges)
        drawn.appendRange(m_mesh, from, to);
    return drawn;
}

ColoredMesh MeshLayer::builtHairlines() const
{
    Ranges meshRanges, hairlineRanges;
    if (!drawnRanges(meshRanges, hairlineRanges))
        return m_hairlines;
    ColoredMesh drawn(true);
    for (const auto &[from, to] : hairlineRanges)
        drawn.appendRange(m_hairlines, from, to);
    return drawn;
}

void MeshLayer::uploadMeshes(QSGTransformNode *root, const Ranges *meshRanges, const Ranges *hairlineRanges) const
{
    // Triangles first, hairlines over them.
    const ColoredMesh *meshes[2] = {&m_mesh, &m_hairlines};
    const Ranges *ranges[2] = {meshRanges, hairlineRanges};
    for (int i = 0; i < 2; ++i) {
        // The child index is the mesh's index: triangles at 0, hairlines at 1. Other children put
        // into `root` before these would break the cast.
        auto *node = static_cast<QSGGeometryNode *>(root->childAtIndex(i));
        if (!node) {
            node = new QSGGeometryNode;
            node->setGeometry(meshes[i]->createGeometry());
            node->setFlag(QSGNode::OwnsGeometry);
            node->setMaterial(new QSGVertexColorMaterial);
            node->setFlag(QSGNode::OwnsMaterial);
            root->appendChildNode(node);
        }
        // Has to be read before the upload below changes the vertex count.
        const bool wasEmpty = node->geometry()->vertexCount() == 0;
        if (ranges[i])
            meshes[i]->upload(node->geometry(), *ranges[i]);
        else
            meshes[i]->upload(node->geometry());
        markGeometryChanged(node, wasEmpty);
    }
}

} // namespace hortana::presentation
