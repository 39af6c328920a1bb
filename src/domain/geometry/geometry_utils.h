// Geodesic measures of map shapes: distances, offsets, lengths, perimeters, areas.
#pragma once

#include "domain/geo/geo_point.h"

#include <QList>

namespace hortana::domain {

// Every distance between two map points is Vincenty's inverse formula on the
// WGS-84 ellipsoid, rounded to whole metres; the garden maps compare and sum
// these rounded values, so short segments add nothing to a length.
class GeometryUtils final
{
public:
    static constexpr double semiMajorAxis = 6378137.0;
    static constexpr double flattening = 1.0 / 298.257223563;

    // Unrounded Vincenty inverse distance in metres; NaN when the iteration does
    // not converge (nearly antipodal points).
    [[nodiscard]] static double vincentyDistance(const GeoPoint &from, const GeoPoint &to);

    // The distance as the maps use it: rounded half away from zero, 0 when not finite.
    [[nodiscard]] static double distanceMetres(const GeoPoint &from, const GeoPoint &to);

    // Vincenty's direct formula: the point `metres` away from `from` along the
    // initial bearing (degrees clockwise from north).
    [[nodiscard]] static GeoPoint offset(const GeoPoint &from, double metres, double bearingDegrees);

    // Degrees of latitude and of longitude per metre north and east of a point, from the
    // ellipsoid's radii of curvature there. Offsets of a few metres scaled by them stay
    // within micrometres of `offset`'s (the gap grows with the square of the distance and
    // towards the poles), at a fraction of its cost: the garden map uses them for the
    // crowns of thousands of plants.
    struct DegreesPerMetre
    {
        double latitude = 0.0;
        double longitude = 0.0;
    };
    [[nodiscard]] static DegreesPerMetre degreesPerMetre(double latitude);

    // Area in square metres: shoelace in square degrees scaled by the metres per
    // degree at the mean latitude of all points. Fewer than 3 points give 0.
    [[nodiscard]] static double calculatePolygonArea(const QList<GeoPoint> &points);

    // Sum of the rounded distances between consecutive points; fewer than 2 give 0.
    [[nodiscard]] static double calculateLineLength(const QList<GeoPoint> &points);

    // The line length plus the rounded closing distance; fewer than 3 points give 0.
    [[nodiscard]] static double calculatePolygonPerimeter(const QList<GeoPoint> &points);

    // The size a garden of this boundary has: its area in whole square metres, halves away
    // from zero, as stored in the garden's size. Fewer than 3 points give 0.
    [[nodiscard]] static long long boundarySize(const QList<GeoPoint> &points);

    // Rounds to the nearest whole number, halves away from zero.
    [[nodiscard]] static long long roundHalfAwayFromZero(double value);
};

} // namespace hortana::domain
