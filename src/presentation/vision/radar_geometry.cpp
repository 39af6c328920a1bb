// The radar chart's geometry.
#include "presentation/vision/radar_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hortana::presentation {

namespace {

// Computes the radar chart's points, borders and filled areas from the item's size and the
// weights. A first loop places each axis and its point by angle and length through along; a second
// cuts the sectors, which needs the finished polygon. The lists share one index, so entry k
// belongs to axis k in all of them.
QPointF along(QPointF centre, double length, double angle)
{
    return centre + QPointF(length * std::cos(angle), length * std::sin(angle));
}

} // namespace

RadarGeometry radarGeometry(QSizeF size, const QList<double> &weights)
{
    RadarGeometry geometry;
    geometry.centre = QPointF(size.width() / 2, size.height() / 2);
    geometry.radius = 0.38 * size.width();
    const qsizetype n = weights.size();
    // Centre and radius are already filled in here; the lists stay empty, which the painter takes
    // as nothing to draw.
    if (n < 3)
        return geometry;
    const double step = 2 * std::numbers::pi / double(n);
    const double half = step / 2;
    for (qsizetype k = 0; k < n; ++k) {
        // With y pointing down, minus a quarter turn is straight up and growing angles run
        // clockwise. For five weights the step is 72 degrees, so axis 1 lies at -18.
        const double angle = double(k) * step - std::numbers::pi / 2;
        geometry.axisAngles.append(angle);
        // A weight of 2.5 gives 0.5, 7 gives 1 and -1 gives 0, so no point leaves the ring.
        const double share = std::clamp(weights[k], 0.0, 5.0) / 5.0;
        geometry.points.append(along(geometry.centre, geometry.radius * share, angle));
        geometry.borderEnds.append(along(geometry.centre, geometry.radius, angle + half));
        geometry.iconCentres.append(along(geometry.centre, geometry.radius + radarIconGap, angle));
    }
    geometry.polygon = QPolygonF(geometry.points);
    QPainterPath polygon;
    polygon.addPolygon(geometry.polygon);
    polygon.closeSubpath();
    for (qsizetype k = 0; k < n; ++k) {
        const double angle = geometry.axisAngles[k];
        QPainterPath triangle;
        triangle.addPolygon(QPolygonF{geometry.centre, along(geometry.centre, geometry.radius, angle - half),
                                      along(geometry.centre, geometry.radius, angle + half)});
        triangle.closeSubpath();
        // Appended even when the cut is empty, as with zero weights, so that index k still matches
        // its axis colour.
        geometry.sectors.append(triangle.intersected(polygon));
    }
    return geometry;
}

} // namespace hortana::presentation
