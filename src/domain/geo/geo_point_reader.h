// Strict reading of point objects and of the point lists held in geo data.
#pragma once

#include "domain/geo/geo_point.h"

#include <QList>

#include <expected>
#include <optional>

namespace hortana::domain {

class GeoPointReader final
{
public:
    GeoPointReader() = delete;

    // A point object whose "coordinates" is a list [longitude, latitude] of two numbers.
    // Integer degrees ([10, 50]) are accepted as GeoJSON allows them; a missing key,
    // a short list or a non-number is an error (its text in the unexpected side).
    [[nodiscard]] static std::expected<GeoPoint, QString> point(const Json &pointObject);

    // The points of a garden's or garden plant's geo data, read with the precedence
    // "paths" (a list of paths of point objects), then "points" (a list of point
    // objects), then "coordinates" (the geo data itself is one point object); other
    // keys are not read and geo data with none of the three gives no points.
    // Any unreadable entry makes the whole read an error.
    [[nodiscard]] static std::expected<QList<GeoPoint>, QString> latLngPoints(const std::optional<Json> &geoData);
};

} // namespace hortana::domain
