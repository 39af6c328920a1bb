// Where a tapped point goes into the vertex list of a line or area being edited.
#pragma once

#include "domain/geo/geo_point.h"

#include <QList>

namespace hortana::domain {

class PointInsertionHelper final
{
public:
    // Index 0 … points.size() at which to insert `tap`: before the first point,
    // after the last, or between the neighbours whose midpoint is nearest (the
    // closing edge counts for a closed shape of 3 or more points). Distances are
    // rounded metres, and a tie goes to the candidate tried first.
    [[nodiscard]] static qsizetype findBestInsertIndex(const QList<GeoPoint> &points, const GeoPoint &tap, bool closed);

    // Plain average of the degrees.
    [[nodiscard]] static GeoPoint midpointBetween(const GeoPoint &a, const GeoPoint &b);
};

} // namespace hortana::domain
