// Drawing of the freehand strokes.
#include "presentation/planner/brush_painter.h"

#include <QPainter>

namespace hortana::presentation {

// Draws strokes between a save and a restore of the painter, so the pen, brush and antialiasing
// set here do not leak into the caller's later drawing.
void BrushPainter::paint(QPainter &painter, const QList<BrushStroke> &strokes)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const BrushStroke &stroke : strokes) {
        const QColor color = QColor::fromRgba(stroke.color);
        // A polyline needs two points to show anything, so a tap is drawn as an ellipse instead.
        if (stroke.points.size() == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            const double radius = stroke.width / 2.0;
            painter.drawEllipse(stroke.points.first(), radius, radius);
        } else if (stroke.points.size() > 1) {
            painter.setPen(QPen(color, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(stroke.points.constData(), int(stroke.points.size()));
        }
    }
    painter.restore();
}

} // namespace hortana::presentation
