// A freehand stroke of the canvas planner, the eraser, and the on-map planner's stroke
// type, which nothing creates.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

namespace hortana::presentation {

struct BrushStroke final
{
    // In canvas pixels, in drawing order; the brush appends, the eraser removes.
    QList<QPointF> points;
    QRgb color = 0xFF000000;
    // In canvas pixels; the palette offers 5 to 100.
    double width = 20.0;

    // QList shares its points until either side changes them, so a copy costs the same
    // for a stroke of two points as for one of thousands.
    [[nodiscard]] BrushStroke copy() const { return *this; }
};

// The eraser: removes from every stroke each point nearer to `at` than `radius` (a point
// exactly `radius` away stays). Strokes it takes nothing from keep sharing their points
// with the history's snapshots. True when any point went.
bool erasePointsNear(QList<BrushStroke> &strokes, QPointF at, double radius);

struct GeoBrushStroke final
{
    [[nodiscard]] GeoBrushStroke copy() const { return *this; }
};

} // namespace hortana::presentation
