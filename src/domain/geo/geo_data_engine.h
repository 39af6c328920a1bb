// Conversions between a garden plant's geo data and flat point lists.
#pragma once

#include "domain/core/map_reader.h"

#include <QList>

#include <expected>
#include <optional>

namespace hortana::domain {

// A garden plant's geo data is one of: a point object (copies at most 1),
// {"points": [...]} (copies), {"paths": [[...], ...]} (a hedge), or nothing / {}.
class GeoDataEngine final
{
public:
    GeoDataEngine() = delete;

    // The engine's own point record: the same two fields as the shared GeoPoint,
    // without value equality (points are matched with a tolerance, see removePoint).
    struct GeoPoint
    {
        double latitude = 0.0;
        double longitude = 0.0;
    };

    [[nodiscard]] static Json fromGeoPoint(const GeoPoint &point);
    // Latitude from "coordinates" entry 1, longitude from entry 0 (integers or reals).
    [[nodiscard]] static std::expected<GeoPoint, QString> toGeoPoint(const Json &pointObject);

    // The flat point list: "points" first, then "paths" path after path, then a single
    // "Point". An unreadable entry stops the reading with an error log; the points read
    // so far are returned.
    [[nodiscard]] static QList<GeoPoint> toPointsList(const std::optional<Json> &geoData);

    // {} for no points; a hedge gives all points as one path; copies at most 1 give
    // the first point alone; otherwise {"points": [...]} without counters.
    [[nodiscard]] static Json fromPointsList(int copies, bool isHedge, const QList<GeoPoint> &points);

    // The shapes the final save of a plant's position writes: the placed copies with
    // their counters, and a hedge with one path per drawn line.
    [[nodiscard]] static Json fromPlacedCopies(const QList<GeoPoint> &placed, int copiesTotal);
    [[nodiscard]] static Json fromHedgePaths(const QList<QList<GeoPoint>> &paths);

    // A copy without the first point lying less than 0.00001 degrees away from `point`
    // in both latitude and longitude; the input is left unchanged.
    [[nodiscard]] static QList<GeoPoint> removePoint(const QList<GeoPoint> &points, const GeoPoint &point);

private:
    [[nodiscard]] static Json pointList(const QList<GeoPoint> &points);
};

} // namespace hortana::domain
