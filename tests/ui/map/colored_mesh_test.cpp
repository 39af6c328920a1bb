// Triangulation of map shapes: fills cover exactly their polygon, dashes cut lines,
// and an opaque thick line's corners draw the pixels whole discs drew.
#include "presentation/map/colored_mesh.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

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

int triangleCount(const ColoredMesh &mesh)
{
    std::unique_ptr<QSGGeometry> geometry(mesh.createGeometry());
    mesh.upload(geometry.get());
    return geometry->indexCount() / 3;
}

// A thick line as it was drawn before corners were trimmed: its segments, and a
// whole disc at every corner (and at the ends with round caps).
ColoredMesh wholeDiscLine(std::vector<QPointF> points, double width, const QColor &color, bool roundCap, bool closed)
{
    if (closed)
        points.push_back(points.front());
    ColoredMesh mesh;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        mesh.addPolyline({points[i], points[i + 1]}, width, color, false);
    for (size_t i = 0; i < points.size(); ++i) {
        const bool end = i == 0 || i + 1 == points.size();
        if (!end || roundCap || closed)
            mesh.addDisc(points[i], width / 2.0, color);
    }
    return mesh;
}

// Draws a mesh with the scene graph's own renderer, as the map layers do.
class MeshItem final : public QQuickItem
{
public:
    explicit MeshItem(QQuickItem *parent)
        : QQuickItem(parent)
    {
        setFlag(ItemHasContents);
    }
    void show(const ColoredMesh &mesh)
    {
        m_mesh = mesh;
        update();
    }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        // A fresh node for each mesh, so that a grab shows that mesh alone.
        delete old;
        auto *node = new QSGGeometryNode;
        node->setGeometry(m_mesh.createGeometry());
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        m_mesh.upload(node->geometry());
        return node;
    }

private:
    ColoredMesh m_mesh;
};

} // namespace

TEST(ColoredMeshTest, AnOpaqueLineDrawsTheSamePixelsWithFewerTrianglesThanWithWholeDiscsAtItsCorners)
{
    hortana::test::UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Map"_qs, u"MapView"_qs, {}, {640, 480}));
    QQuickWindow *window = ui.window();
    MeshItem item(window->contentItem());
    item.setZ(100);
    const auto drawn = [&](const ColoredMesh &mesh) {
        item.show(mesh);
        hortana::test::UiHarness::waitForFrames(window, 2);
        return window->grabWindow();
    };
    const QImage empty = drawn(ColoredMesh());

    // Crown rings as a garden shows them (a few to a few dozen corners, at fractions
    // of a pixel), zigzags with sharp and shallow turns, doubled points, short steps.
    QRandomGenerator random(136);
    const auto uniform = [&random](double from, double to) { return from + (to - from) * random.generateDouble(); };
    struct Line
    {
        std::vector<QPointF> points;
        double width;
        bool roundCap, closed;
    };
    std::vector<Line> lines;
    for (int i = 0; i < 400; ++i) {
        const QPointF centre(uniform(20, 620), uniform(20, 460));
        const double radius = uniform(2, 40), turn = uniform(0, 2 * std::numbers::pi);
        const int corners = int(uniform(5, 37));
        Line ring{{}, i % 3 == 0 ? 2.0 : 3.0, true, true};
        for (int k = 0; k < corners; ++k) {
            const double a = turn + 2 * std::numbers::pi * k / corners;
            ring.points.push_back(centre + QPointF(std::cos(a), std::sin(a)) * radius);
        }
        lines.push_back(std::move(ring));
    }
    for (int i = 0; i < 60; ++i) {
        Line zigzag{{QPointF(uniform(20, 620), uniform(20, 460))}, uniform(2, 9), i % 2 == 0, false};
        for (int k = 0; k < 8; ++k) {
            const double step = k == 3 ? 0.0 : uniform(0.5, 30);
            const double a = uniform(0, 2 * std::numbers::pi);
            zigzag.points.push_back(zigzag.points.back() + QPointF(std::cos(a), std::sin(a)) * step);
        }
        lines.push_back(std::move(zigzag));
    }
    const QColor opaque[] = {QColor(0x3D, 0xE4, 0x00), Qt::black, QColor(0xFF, 0x98, 0x00)};
    for (const QColor &color : opaque) {
        SCOPED_TRACE(color.name().toStdString());
        ColoredMesh trimmed, whole;
        for (const Line &line : lines) {
            trimmed.addPolyline(line.points, line.width, color, line.roundCap, {}, line.closed);
            const ColoredMesh one = wholeDiscLine(line.points, line.width, color, line.roundCap, line.closed);
            whole.appendRange(one, {}, one.mark());
        }
        const QImage expected = drawn(whole), actual = drawn(trimmed);
        ASSERT_FALSE(expected.isNull());
        qsizetype differing = 0, inked = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                differing += expected.pixel(x, y) != actual.pixel(x, y);
                inked += expected.pixel(x, y) != empty.pixel(x, y);
            }
        }
        EXPECT_GT(inked, 10000);
        EXPECT_EQ(differing, 0);
        EXPECT_LT(triangleCount(trimmed), 0.8 * triangleCount(whole));
    }
    // A translucent line shows where its triangles overlap: it keeps its whole discs.
    const QColor translucent(0x3D, 0xE4, 0x00, 128);
    ColoredMesh trimmed;
    trimmed.addPolyline(lines.front().points, 3.0, translucent, true, {}, true);
    EXPECT_EQ(trimmed, wholeDiscLine(lines.front().points, 3.0, translucent, true, true));
}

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
