// Base of the layers drawn as one coloured triangle mesh (polygons, lines,
// handles, the grid): subclasses fill the mesh in buildMesh().
#pragma once

#include "presentation/map/colored_mesh.h"
#include "presentation/map/map_layer.h"

#include <vector>

namespace hortana::presentation {

class MeshLayer : public MapLayer
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MeshLayer is the base of the shape layers")

public:
    using MapLayer::MapLayer;

    // What the last build drew, in drawing order (tests).
    [[nodiscard]] ColoredMesh builtMesh() const;
    [[nodiscard]] ColoredMesh builtHairlines() const;

protected:
    void rebuild(const MapFrame &frame) final;
    void upload(QSGTransformNode *root) final;
    // `hairlines` takes solid lines up to `hairlineWidth` pixels wide.
    virtual void buildMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame) = 0;
    // Adds what changed to the last build's meshes in place, instead of building
    // them anew in buildMesh(); false when it cannot (the meshes stay untouched).
    virtual bool extendMesh(ColoredMesh &, ColoredMesh &, const MapFrame &) { return false; }
    static constexpr double hairlineWidth = 1.2;

    // Points in world pixels at zoom 0, and the same in the frame's pixels.
    [[nodiscard]] static std::vector<QPointF> unitPoints(const QList<domain::LatLng> &points);
    [[nodiscard]] static std::vector<QPointF> inFrame(const std::vector<QPointF> &unit, const MapFrame &frame);
    // Drops points closer than `tolerance` pixels to the last kept one (the
    // ends stay): a small crown needs far fewer triangles than its points.
    [[nodiscard]] static std::vector<QPointF> simplified(std::vector<QPointF> points, double tolerance = 1.5);
    // Whether the box of `points` comes within the build reach of the origin.
    [[nodiscard]] bool nearView(const std::vector<QPointF> &points) const;

    using Ranges = std::vector<std::pair<ColoredMesh::Mark, ColoredMesh::Mark>>;
    // Meshes extended in place hold their items out of drawing order, between stretches
    // nothing draws: then the stretches drawn, in drawing order (else false: the whole meshes).
    virtual bool drawnRanges(Ranges &, Ranges &) const { return false; }
    // Puts the built meshes into `root`: whole, or only `meshRanges` and `hairlineRanges` (a tile's share).
    void uploadMeshes(QSGTransformNode *root, const Ranges *meshRanges, const Ranges *hairlineRanges) const;

    // The meshes of the build before this one, while buildMesh() runs.
    [[nodiscard]] const ColoredMesh &previousMesh() const { return m_previousMesh; }
    [[nodiscard]] const ColoredMesh &previousHairlines() const { return m_previousHairlines; }

private:
    ColoredMesh m_mesh;
    ColoredMesh m_hairlines{true};
    ColoredMesh m_previousMesh;
    ColoredMesh m_previousHairlines{true};
};

} // namespace hortana::presentation
