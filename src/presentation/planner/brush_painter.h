// Draws the canvas planner's freehand strokes.
#pragma once

#include "presentation/planner/brush_stroke.h"

class QPainter;

namespace hortana::presentation {

class BrushPainter final
{
public:
    // In list order, later strokes over earlier ones, in the painter's current transform:
    // a line of the stroke's width with round caps, a filled dot of diameter `width` for a
    // single point, nothing for a stroke without points.
    static void paint(QPainter &painter, const QList<BrushStroke> &strokes);
};

} // namespace hortana::presentation
