// A growing triangle mesh with a colour per vertex: polygon fills, thick lines
// with round caps and dashes, and discs, in the pixel units of a layer.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <QtQuick/QSGGeometry>

#include <utility>
#include <vector>

namespace hortana::presentation {

class ColoredMesh final
{
public:
    // A mesh of triangles, or (`hairlines`) of one-pixel line segments, which
    // cost a software rasteriser far less than thin triangles.
    explicit ColoredMesh(bool hairlines = false)
        : m_hairlines(hairlines)
    {
    }

    void clear();
    void swap(ColoredMesh &other) noexcept;
    [[nodiscard]] bool isEmpty() const { return m_indices.empty(); }

    // A place in the mesh: what was added between two marks can be copied into a
    // mesh built for the same frame, without working it out again.
    struct Mark
    {
        size_t vertices = 0;
        size_t indices = 0;
    };
    [[nodiscard]] Mark mark() const { return {m_vertices.size(), m_indices.size()}; }
    void appendRange(const ColoredMesh &other, Mark from, Mark to);
    [[nodiscard]] qsizetype vertexCount() const { return qsizetype(m_vertices.size()); }
    // The box of the vertices added between two marks (null when none were).
    [[nodiscard]] QRectF bounds(Mark from, Mark to) const;

    // A simple polygon (convex or not, either winding) filled by ear clipping.
    void addPolygon(const std::vector<QPointF> &ring, const QColor &color);
    // A line `width` pixels wide; `closed` joins the last point to the first.
    void addPolyline(const std::vector<QPointF> &points, double width, const QColor &color, bool roundCap,
                     const QList<double> &dashPattern = {}, bool closed = false);
    void addDisc(QPointF center, double radius, const QColor &color);
    // One-pixel segments along `points` (hairline meshes only).
    void addHairline(const std::vector<QPointF> &points, const QColor &color, bool closed = false);

    // The same triangles (or lines) in the same order, vertex for vertex.
    friend bool operator==(const ColoredMesh &a, const ColoredMesh &b);

    // Copies the mesh into `geometry` (ColoredPoint2D, 32-bit indices).
    void upload(QSGGeometry *geometry) const;
    [[nodiscard]] QSGGeometry *createGeometry() const;
    // Copies only what was added within each of `ranges`, in their order.
    void upload(QSGGeometry *geometry, const std::vector<std::pair<Mark, Mark>> &ranges) const;

private:
    quint32 addVertex(QPointF p, const QColor &color);
    void addSegment(QPointF a, QPointF b, double halfWidth, const QColor &color);
    // The part of the round join at `at` that the segments from `before` and to `after` leave open.
    void addJoin(QPointF before, QPointF at, QPointF after, double radius, const QColor &color);
    void addSolidLine(const std::vector<QPointF> &points, double width, const QColor &color, bool roundCap);

    std::vector<QSGGeometry::ColoredPoint2D> m_vertices;
    std::vector<quint32> m_indices;
    bool m_hairlines;
};

} // namespace hortana::presentation
