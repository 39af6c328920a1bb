// Triangulation of map shapes: fills cover exactly their polygon, dashes cut lines.
#include "presentation/map/colored_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using hortana::presentation::ColoredMesh;

namespace {

// Total area of the triangles of `mesh`.
double coveredArea(const ColoredMesh &mesh)
{
    std::unique_ptr<QSGGeometry> geometry(mesh.createGeometry());
    mesh.upload(geometry.get());
    const auto *v = geometry->vertexDataAsColoredPoint2D();
    const quint32 *idx = geometry->indexDataAsUInt();
    double area = 0;
    for (int i = 0; i + 2 < geometry->indexCount(); i += 3) {
        const auto &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
    }
    return area;
}

} // namespace

TEST(ColoredMeshTest, AFillCoversItsPolygonExactlyWhateverItsShapeAndWinding)
{
    struct Case
    {
        const char *name;
        std::vector<QPointF> ring;
        double area;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"L shape, clockwise", {{0, 0}, {0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}}, 64},
        {"star-like concave", {{0, 0}, {10, 0}, {5, 2}, {10, 10}, {5, 8}, {0, 10}, {2, 5}}, 0},
        {"closed ring repeats its start", {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}}, 36},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        double expected = c.area;
        if (expected == 0) {
            for (size_t i = 0, j = c.ring.size() - 1; i < c.ring.size(); j = i++)
                expected += c.ring[j].x() * c.ring[i].y() - c.ring[i].x() * c.ring[j].y();
            expected = std::abs(expected) / 2.0;
        }
        ColoredMesh mesh;
        mesh.addPolygon(c.ring, Qt::green);
        EXPECT_NEAR(coveredArea(mesh), expected, 1e-3);
    }
}

TEST(ColoredMeshTest, ADashedLineIsCutByItsPattern)
{
    ColoredMesh solid, dashed;
    solid.addPolyline({{0, 0}, {100, 0}}, 1.0, Qt::black, false);
    dashed.addPolyline({{0, 0}, {100, 0}}, 1.0, Qt::black, false, {10, 10});
    // Half the length is drawn: five dashes of 10 px on a 100 px line.
    EXPECT_NEAR(coveredArea(solid), 100.0, 1e-3);
    EXPECT_NEAR(coveredArea(dashed), 50.0, 1e-3);
    ColoredMesh invisible;
    invisible.addPolyline({{0, 0}, {100, 0}}, 4.0, QColor(0, 0, 0, 0), true);
    invisible.addPolygon({{0, 0}, {1, 0}}, Qt::red);
    EXPECT_TRUE(invisible.isEmpty());
}

TEST(ColoredMeshTest, ThickLinesGetRoundCapsOnlyWhenAsked)
{
    ColoredMesh flat, round;
    flat.addPolyline({{0, 0}, {100, 0}}, 10.0, Qt::black, false);
    round.addPolyline({{0, 0}, {100, 0}}, 10.0, Qt::black, true);
    EXPECT_NEAR(coveredArea(flat), 1000.0, 1e-3);
    // A disc of radius 5 at each end (triangle areas add up, overlaps too),
    // drawn as a polygon a little smaller than π r².
    const double caps = coveredArea(round) - 1000.0;
    EXPECT_GT(caps, 0.8 * 2 * 3.14159 * 25.0);
    EXPECT_LE(caps, 2 * 3.14159 * 25.0);
}
