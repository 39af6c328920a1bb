// The eraser's removal of stroke points.
#include "presentation/planner/brush_stroke.h"

namespace hortana::presentation {

bool erasePointsNear(QList<BrushStroke> &strokes, QPointF at, double radius)
{
    const double limit = radius * radius;
    const auto near = [&](const QPointF &point) {
        const QPointF d = point - at;
        return d.x() * d.x() + d.y() * d.y() < limit;
    };
    bool erased = false;
    // removeIf looks before it writes, so a stroke with no point in reach is not detached
    // from the snapshots that share its points.
    for (BrushStroke &stroke : strokes)
        erased = stroke.points.removeIf(near) > 0 || erased;
    return erased;
}

} // namespace hortana::presentation
