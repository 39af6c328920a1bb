// Triangulation of map shapes.
#include "presentation/map/colored_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace hortana::presentation {

namespace {

// Turns polygons, lines and discs into one array of coloured vertices and one of indices, which
// are then copied into scene graph geometry. Each shape appends its own vertices and indexes only
// those, so whatever lies between two marks can be moved elsewhere by shifting its indices by one
// constant. Polylines are cut into dashes where a pattern asks for it, then drawn as a rectangle
// per segment with discs or partial discs at the corners. Indices are read as triples for
// triangles or pairs for hairlines, so one mesh must hold only one kind.
double cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Shoelace sum over the edges, `j` trailing `i` and starting at the last point to include the
// closing edge. The square (0,0), (2,0), (2,2), (0,2) gives 4, and its reverse -4. An empty ring
// gives 0, as the loop never runs.
double signedArea(const std::vector<QPointF> &ring)
{
    double area = 0.0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        area += ring[j].x() * ring[i].y() - ring[i].x() * ring[j].y();
    return area / 2.0;
}

// Needs a, b, c in the turn that makes cross() positive; in the other turn inner points would
// fail. Points on an edge count as inside.
bool insideTriangle(QPointF p, QPointF a, QPointF b, QPointF c)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

int segmentsFor(double radius)
{
    // Radius 7 gives 10 corners; radius 2 is raised to 6 and radius 40 is held at 48.
    return std::clamp(int(radius * 1.5), 6, 48);
}

// The corners of the polygon drawn for a disc, the first at angle 0.
std::vector<QPointF> discRim(QPointF center, double radius)
{
    std::vector<QPointF> rim(static_cast<size_t>(segmentsFor(radius)));
    for (size_t s = 0; s < rim.size(); ++s) {
        const double angle = 2.0 * std::numbers::pi * double(s) / double(rim.size());
        rim[s] = center + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    return rim;
}

} // namespace

void ColoredMesh::clear()
{
    m_vertices.clear();
    m_indices.clear();
}

void ColoredMesh::swap(ColoredMesh &other) noexcept
{
    m_vertices.swap(other.m_vertices);
    m_indices.swap(other.m_indices);
    // The kind travels with the indices, since it decides whether they are read in pairs or
    // triples.
    std::swap(m_hairlines, other.m_hairlines);
}

bool operator==(const ColoredMesh &a, const ColoredMesh &b)
{
    // The cheap comparisons come first, and the equal sizes they establish keep memcmp within both
    // arrays. Vertices compare by their bytes, so 0.0 and -0.0 differ.
    return a.m_hairlines == b.m_hairlines && a.m_indices == b.m_indices && a.m_vertices.size() == b.m_vertices.size() &&
           (a.m_vertices.empty() ||
            std::memcmp(a.m_vertices.data(), b.m_vertices.data(),
                        a.m_vertices.size() * sizeof(QSGGeometry::ColoredPoint2D)) == 0);
}

void ColoredMesh::appendRange(const ColoredMesh &other, Mark from, Mark to)
{
    if (to.vertices <= from.vertices && to.indices <= from.indices)
        return;
    // Signed, because the range may move down as well as up: vertices from 10 on, copied into a
    // mesh that holds 4, shift by -6, so index 12 becomes 6. The size must be taken before the
    // insert below. The marks must enclose whole shapes, or an index would point outside the
    // copied vertices.
    const auto shift = qint64(m_vertices.size()) - qint64(from.vertices);
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin() + qsizetype(from.vertices),
                      other.m_vertices.begin() + qsizetype(to.vertices));
    m_indices.reserve(m_indices.size() + (to.indices - from.indices));
    for (size_t i = from.indices; i < to.indices; ++i)
        m_indices.push_back(quint32(qint64(other.m_indices[i]) + shift));
}

quint32 ColoredMesh::addVertex(QPointF p, const QColor &color)
{
    // The scene graph blends premultiplied colours.
    const float a = float(color.alphaF());
    QSGGeometry::ColoredPoint2D v;
    v.set(float(p.x()), float(p.y()), uchar(color.red() * a), uchar(color.green() * a), uchar(color.blue() * a),
          uchar(color.alpha()));
    m_vertices.push_back(v);
    return quint32(m_vertices.size() - 1);
}

void ColoredMesh::addPolygon(const std::vector<QPointF> &input, const QColor &color)
{
    if (input.size() < 3 || color.alpha() == 0)
        return;
    std::vector<QPointF> ring = input;
    // A repeated closing point would make an edge of no length, and a corner there could never be
    // an ear.
    if (ring.front() == ring.back())
        ring.pop_back();
    if (ring.size() < 3)
        return;
    // The ear test and insideTriangle() both expect positive area, so a ring wound the other way
    // is reversed.
    if (signedArea(ring) < 0)
        std::reverse(ring.begin(), ring.end());
    // Vertices go in by ring order, so ring position k is mesh index base + k. `left` holds the
    // positions not yet cut off. For a square, the first pass cuts corner 0 as triangle 3, 0, 1,
    // and the remaining 1, 2, 3 become the last triangle below.
    const quint32 base = quint32(m_vertices.size());
    for (const QPointF &p : ring)
        addVertex(p, color);

    std::vector<quint32> left(ring.size());
    for (size_t i = 0; i < ring.size(); ++i)
        left[i] = quint32(i);
    // Ear clipping; a ring that is not simple ends with whatever is left as a fan.
    size_t guard = ring.size() * ring.size();
    size_t i = 0;
    while (left.size() > 3 && guard-- > 0) {
        const size_t n = left.size();
        const quint32 ia = left[(i + n - 1) % n], ib = left[i % n], ic = left[(i + 1) % n];
        const QPointF a = ring[ia], b = ring[ib], c = ring[ic];
        // A corner that bends inwards or lies on a straight line is no ear, nor is one whose
        // triangle holds another remaining point.
        bool ear = cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            const quint32 ik = left[k];
            if (ik != ia && ik != ib && ik != ic && insideTriangle(ring[ik], a, b, c))
                ear = false;
        }
        if (ear) {
            m_indices.insert(m_indices.end(), {base + ia, base + ib, base + ic});
            // `i` stays put after a cut, so the corner that moves into this place is tried next;
            // it grows only on a failure and wraps through the modulo.
            left.erase(left.begin() + std::ptrdiff_t(i % n));
        } else {
            ++i;
        }
    }
    for (size_t k = 1; k + 1 < left.size(); ++k)
        m_indices.insert(m_indices.end(), {base + left[0], base + left[k], base + left[k + 1]});
}

void ColoredMesh::addDisc(QPointF center, double radius, const QColor &color)
{
    if (radius <= 0 || color.alpha() == 0)
        return;
    const std::vector<QPointF> rim = discRim(center, radius);
    const int segments = int(rim.size());
    // A fan from the first rim point covers the same polygon as one from the centre
    // with two triangles fewer; a thick line has one of these at every corner.
    const quint32 first = quint32(m_vertices.size());
    for (const QPointF &p : rim)
        addVertex(p, color);
    // A rim of n corners takes n - 2 triangles, so 10 corners take 8.
    for (int s = 1; s + 1 < segments; ++s)
        m_indices.insert(m_indices.end(), {first, first + quint32(s), first + quint32(s + 1)});
}

void ColoredMesh::addSegment(QPointF a, QPointF b, double halfWidth, const QColor &color)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len = std::hypot(dx, dy);
    // Coinciding points have no direction, and the division below would be by zero.
    if (len <= 0)
        return;
    // The line's direction turned by a quarter and scaled to half the width. From (0,0) to (10,0)
    // with half width 2 this is (0,2), so the corners are (0,2), (0,-2), (10,2) and (10,-2).
    const QPointF n(-dy / len * halfWidth, dx / len * halfWidth);
    const quint32 i = addVertex(a + n, color);
    addVertex(a - n, color);
    addVertex(b + n, color);
    addVertex(b - n, color);
    // Two triangles that share the diagonal from a - n to b + n.
    m_indices.insert(m_indices.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
}

void ColoredMesh::addJoin(QPointF before, QPointF at, QPointF after, double radius, const QColor &color)
{
    const QPointF in = at - before, out = after - at;
    const double inLength = std::hypot(in.x(), in.y()), outLength = std::hypot(out.x(), out.y());
    // Well inside, so that rounding the corners to the rasteriser's grid cannot uncover a pixel.
    constexpr double margin = 0.01;
    // A segment shorter than the disc's radius cannot cover its half of the disc, so the whole
    // disc is drawn. For a positive radius this also keeps zero lengths from the divisions below.
    if (inLength < radius + margin || outLength < radius + margin) {
        addDisc(at, radius, color);
        return;
    }
    const QPointF inDir = in / inLength, outDir = out / outLength;
    // Whether `p` lies inside the segment from `from` along `dir` drawn `radius` to either side.
    const auto inSegment = [radius](QPointF p, QPointF from, QPointF dir, double length) {
        const QPointF d = p - from;
        const double along = d.x() * dir.x() + d.y() * dir.y();
        // With a unit direction, the cross product is the signed distance from the segment's
        // middle line.
        const double across = dir.x() * d.y() - dir.y() * d.x();
        return along >= margin && along <= length - margin && std::abs(across) <= radius - margin;
    };
    const std::vector<QPointF> rim = discRim(at, radius);
    const int segments = int(rim.size());
    // The disc as a fan from its centre: a wedge that lies inside either segment adds nothing.
    std::vector<qint64> vertexOf(size_t(segments), -1);
    qint64 centre = -1;
    for (int s = 0; s < segments; ++s) {
        const QPointF a = rim[size_t(s)], b = rim[size_t((s + 1) % segments)];
        // The segment's rectangle is convex and has `at` on its end edge, so once both rim points
        // of a wedge lie in it, the whole wedge does. The two points must be in the same segment;
        // one in each may leave a gap between them.
        if ((inSegment(a, before, inDir, inLength) && inSegment(b, before, inDir, inLength)) ||
            (inSegment(a, at, outDir, outLength) && inSegment(b, at, outDir, outLength)))
            continue;
        // Vertices are added when a wedge first needs them, and neighbouring wedges share them
        // through `vertexOf`.
        if (centre < 0)
            centre = addVertex(at, color);
        for (const int k : {s, (s + 1) % segments}) {
            if (vertexOf[size_t(k)] < 0)
                vertexOf[size_t(k)] = addVertex(rim[size_t(k)], color);
        }
        m_indices.insert(m_indices.end(), {quint32(centre), quint32(vertexOf[size_t(s)]),
                                           quint32(vertexOf[size_t((s + 1) % segments)])});
    }
}

void ColoredMesh::addSolidLine(const std::vector<QPointF> &points, double width, const QColor &color, bool roundCap)
{
    const double half = width / 2.0;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        addSegment(points[i], points[i + 1], half, color);
    // Round joins (and caps) keep thick lines closed at their corners; thin
    // lines need none.
    if (width < 2.0)
        return;
    // An opaque line drawn twice over the same pixels shows as drawn once, so its
    // corners need only what the segments leave uncovered of their discs: the
    // software rasteriser pays per triangle, and a crown's ring has a disc at
    // every corner. Translucent lines keep whole discs, whose overlaps show.
    const bool opaque = color.alpha() == 255;
    // More than three points, because the smallest real ring, a triangle, has four with its first
    // repeated at the end.
    const bool ring = roundCap && points.size() > 3 && points.front() == points.back();
    for (size_t i = 0; i < points.size(); ++i) {
        const bool end = i == 0 || i + 1 == points.size();
        if (opaque && ring) {
            // The ring's first and last points are one corner.
            if (i + 1 < points.size())
                addJoin(i == 0 ? points[points.size() - 2] : points[i - 1], points[i], points[i + 1], half, color);
        } else if (opaque && !end) {
            addJoin(points[i - 1], points[i], points[i + 1], half, color);
        } else if (!end || roundCap) {
            // Reached for the inner corners of translucent lines, and for the ends of lines with
            // round caps unless they form an opaque ring.
            addDisc(points[i], half, color);
        }
    }
}

void ColoredMesh::addPolyline(const std::vector<QPointF> &input, double width, const QColor &color, bool roundCap,
                              const QList<double> &dashPattern, bool closed)
{
    if (input.size() < 2 || width <= 0 || color.alpha() == 0)
        return;
    std::vector<QPointF> points = input;
    if (closed && points.front() != points.back())
        points.push_back(points.front());
    double patternLength = 0;
    for (double d : dashPattern)
        patternLength += std::max(0.0, d);
    // A dash needs a gap to go with it, so a pattern with fewer than two entries or no positive
    // length draws a solid line.
    if (dashPattern.size() < 2 || patternLength <= 0) {
        // A closed ring's ends meet: the cap there is the join of its corner.
        addSolidLine(points, width, color, roundCap || closed);
        return;
    }
    // Walk the line, cutting it into dashes and gaps by the pattern.
    qsizetype patternIndex = 0;
    double left = dashPattern[0];
    bool drawing = true;
    std::vector<QPointF> dash{points[0]};
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        QPointF a = points[i];
        const QPointF b = points[i + 1];
        double segment = std::hypot(b.x() - a.x(), b.y() - a.y());
        while (segment > 0) {
            const double step = std::min(segment, left);
            const QPointF p = a + (b - a) * (step / segment);
            if (drawing)
                dash.push_back(p);
            a = p;
            segment -= step;
            left -= step;
            // The tolerance absorbs rounding from the repeated subtraction, which could otherwise
            // leave a sliver of a dash.
            if (left <= 1e-9) {
                if (drawing && dash.size() > 1)
                    addSolidLine(dash, width, color, roundCap);
                // Toggled apart from the pattern index, so with an odd number of entries dashes
                // and gaps trade lengths on each round: {4, 2, 1} draws 4, skips 2, draws 1, then
                // skips 4.
                drawing = !drawing;
                patternIndex = (patternIndex + 1) % dashPattern.size();
                // The minimum makes the walk advance even at a zero or negative entry; with a
                // pattern of such steps alone the loop would not end.
                left = std::max(0.01, dashPattern[patternIndex]);
                dash.assign(1, a);
            }
        }
    }
    // The line may end in the middle of a dash, which has not been drawn yet.
    if (drawing && dash.size() > 1)
        addSolidLine(dash, width, color, roundCap);
}

void ColoredMesh::addHairline(const std::vector<QPointF> &points, const QColor &color, bool closed)
{
    if (points.size() < 2 || color.alpha() == 0)
        return;
    const quint32 base = quint32(m_vertices.size());
    for (const QPointF &p : points)
        addVertex(p, color);
    const quint32 n = quint32(points.size());
    for (quint32 i = 0; i + 1 < n; ++i)
        m_indices.insert(m_indices.end(), {base + i, base + i + 1});
    // With two points the closing line would only repeat the first. Four closed points give the
    // pairs 0-1, 1-2, 2-3 and 3-0.
    if (closed && n > 2)
        m_indices.insert(m_indices.end(), {base + n - 1, base});
}

QSGGeometry *ColoredMesh::createGeometry() const
{
    // Created empty, as upload() sets the size. The index type must stay 32-bit, because upload()
    // writes quint32 values. The mesh keeps no pointer to the geometry, so the caller must see to
    // its lifetime.
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                     QSGGeometry::UnsignedIntType);
    geometry->setDrawingMode(m_hairlines ? QSGGeometry::DrawLines : QSGGeometry::DrawTriangles);
    geometry->setLineWidth(1.0f);
    return geometry;
}

void ColoredMesh::upload(QSGGeometry *geometry) const
{
    // Allocation comes before the data pointers are fetched, since it may replace the buffers.
    geometry->allocate(int(m_vertices.size()), int(m_indices.size()));
    if (!m_vertices.empty())
        std::memcpy(geometry->vertexDataAsColoredPoint2D(), m_vertices.data(),
                    m_vertices.size() * sizeof(QSGGeometry::ColoredPoint2D));
    if (!m_indices.empty())
        std::memcpy(geometry->indexDataAsUInt(), m_indices.data(), m_indices.size() * sizeof(quint32));
}

QRectF ColoredMesh::bounds(Mark from, Mark to) const
{
    if (to.vertices <= from.vertices)
        return {};
    // Starting from the first vertex rather than zero keeps the origin out of the box. With the
    // half pixel added at the end, a vertical line at x = 5 gives a box from 4.5 to 5.5.
    float minX = m_vertices[from.vertices].x, maxX = minX;
    float minY = m_vertices[from.vertices].y, maxY = minY;
    for (size_t i = from.vertices + 1; i < to.vertices; ++i) {
        const QSGGeometry::ColoredPoint2D &v = m_vertices[i];
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // A box of no width (a straight hairline) still marks where it lies.
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY)).adjusted(-0.5, -0.5, 0.5, 0.5);
}

void ColoredMesh::upload(QSGGeometry *geometry, const std::vector<std::pair<Mark, Mark>> &ranges) const
{
    size_t vertices = 0, indices = 0;
    for (const auto &[from, to] : ranges) {
        // The sizes are unsigned, so each range must run forwards; a reversed one would wrap to a
        // huge count.
        vertices += to.vertices - from.vertices;
        indices += to.indices - from.indices;
    }
    geometry->allocate(int(vertices), int(indices));
    QSGGeometry::ColoredPoint2D *vertexOut = geometry->vertexDataAsColoredPoint2D();
    quint32 *indexOut = geometry->indexDataAsUInt();
    size_t placed = 0;
    for (const auto &[from, to] : ranges) {
        const size_t n = to.vertices - from.vertices;
        if (n > 0)
            std::memcpy(vertexOut + placed, m_vertices.data() + from.vertices, n * sizeof(QSGGeometry::ColoredPoint2D));
        // Ranges are packed without gaps, so each has its own shift. After a first range of 4
        // vertices, one starting at vertex 10 shifts by -6, and its index 11 becomes 5.
        const auto shift = qint64(placed) - qint64(from.vertices);
        for (size_t i = from.indices; i < to.indices; ++i)
            *indexOut++ = quint32(qint64(m_indices[i]) + shift);
        placed += n;
    }
}

} // namespace hortana::presentation
