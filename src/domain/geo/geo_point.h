// A position in degrees, and its GeoJSON point object (longitude first).
#pragma once

#include "domain/core/map_reader.h"

#include <QHashFunctions>
#include <QString>

namespace hortana::domain {

struct GeoPoint final
{
    double latitude = 0.0;
    double longitude = 0.0;

    // {"type": "Point", "coordinates": [longitude, latitude]}, always as reals.
    [[nodiscard]] Json toJson() const { return pointObject(latitude, longitude); }

    // The tolerant point reader: "coordinates" as a list of at least two numbers
    // (integers or reals), latitude from entry 1 and longitude from entry 0.
    // Anything else gives (0, 0) and a log line; it never fails.
    [[nodiscard]] static GeoPoint fromJson(const Json &map);

    // "(" latitude ", " longitude ")", each in its shortest round-trip text.
    [[nodiscard]] QString toString() const;

    // The one writer of a point object for every geo data shape.
    [[nodiscard]] static Json pointObject(double latitude, double longitude);

    bool operator==(const GeoPoint &) const = default;
};

[[nodiscard]] size_t qHash(const GeoPoint &point, size_t seed = 0);

} // namespace hortana::domain
