// The geo data shapes the position editors write, from lists of shared GeoPoints.
#pragma once

#include "domain/geo/geo_point.h"

#include <QList>

namespace hortana::domain {

// Hands the points to the geo data engine, the one builder of these shapes.
class GeoDataWriter final
{
public:
    GeoDataWriter() = delete;

    // {"points": [...], "copies_total": total, "copies_set": placed}
    [[nodiscard]] static Json placedCopies(const QList<GeoPoint> &placed, int copiesTotal);
    // {"paths": [[...], ...]}: a hedge's lines, or a garden's boundary rings as they are.
    [[nodiscard]] static Json paths(const QList<QList<GeoPoint>> &paths);
    // The plant's form of a flat point list: one path for a hedge, "points" for copies, else the first point.
    [[nodiscard]] static Json fromPointsList(int copies, bool isHedge, const QList<GeoPoint> &points);
    // All points of all lists, list after list.
    [[nodiscard]] static QList<GeoPoint> flatten(const QList<QList<GeoPoint>> &lists);
};

} // namespace hortana::domain
