// Insertion index of a new vertex by the nearest end or segment midpoint.
#include "domain/geometry/point_insertion_helper.h"

#include "domain/geometry/geometry_utils.h"

namespace hortana::domain {

qsizetype PointInsertionHelper::findBestInsertIndex(const QList<GeoPoint> &points, const GeoPoint &tap, bool closed)
{
    const qsizetype n = points.size();
    if (n <= 1)
        return n;

    qsizetype bestIndex = 0;
    double bestDistance = GeometryUtils::distanceMetres(tap, points.first());
    // Strictly smaller only, so that among equal distances the earlier candidate stays.
    const auto consider = [&](qsizetype index, const GeoPoint &reference) {
        const double distance = GeometryUtils::distanceMetres(tap, reference);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestIndex = index;
        }
    };
    consider(n, points.last());
    for (qsizetype i = 0; i + 1 < n; ++i)
        consider(i + 1, midpointBetween(points[i], points[i + 1]));
    if (closed && n >= 3)
        consider(n, midpointBetween(points.last(), points.first()));
    return bestIndex;
}

GeoPoint PointInsertionHelper::midpointBetween(const GeoPoint &a, const GeoPoint &b)
{
    return {(a.latitude + b.latitude) / 2.0, (a.longitude + b.longitude) / 2.0};
}

} // namespace hortana::domain
