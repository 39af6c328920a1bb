// Geo data shapes through the geo data engine.
#include "domain/geometry/geo_data_writer.h"

#include "domain/geo/geo_data_engine.h"

namespace hortana::domain {

namespace {

QList<GeoDataEngine::GeoPoint> enginePoints(const QList<GeoPoint> &points)
{
    QList<GeoDataEngine::GeoPoint> converted;
    converted.reserve(points.size());
    for (const GeoPoint &point : points)
        converted.append({point.latitude, point.longitude});
    return converted;
}

} // namespace

Json GeoDataWriter::placedCopies(const QList<GeoPoint> &placed, int copiesTotal)
{
    return GeoDataEngine::fromPlacedCopies(enginePoints(placed), copiesTotal);
}

Json GeoDataWriter::paths(const QList<QList<GeoPoint>> &paths)
{
    QList<QList<GeoDataEngine::GeoPoint>> converted;
    for (const QList<GeoPoint> &path : paths)
        converted.append(enginePoints(path));
    return GeoDataEngine::fromHedgePaths(converted);
}

Json GeoDataWriter::fromPointsList(int copies, bool isHedge, const QList<GeoPoint> &points)
{
    return GeoDataEngine::fromPointsList(copies, isHedge, enginePoints(points));
}

QList<GeoPoint> GeoDataWriter::flatten(const QList<QList<GeoPoint>> &lists)
{
    QList<GeoPoint> all;
    for (const QList<GeoPoint> &list : lists)
        all.append(list);
    return all;
}

} // namespace hortana::domain
