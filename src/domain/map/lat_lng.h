// Geographic points and boxes in degrees (WGS-84), the map code's common currency.
#pragma once

#include <QList>

#include <algorithm>
#include <optional>

namespace hortana::domain {

struct LatLng
{
    double latitude = 0.0;
    double longitude = 0.0;

    friend bool operator==(const LatLng &, const LatLng &) = default;
};

// An axis-aligned box of latitudes and longitudes.
struct LatLngBounds
{
    double north = 0.0;
    double south = 0.0;
    double east = 0.0;
    double west = 0.0;

    [[nodiscard]] LatLng center() const { return {(north + south) / 2.0, (east + west) / 2.0}; }
    [[nodiscard]] bool contains(const LatLng &p) const
    {
        return p.latitude >= south && p.latitude <= north && p.longitude >= west && p.longitude <= east;
    }

    // The smallest box holding every point; none for an empty list.
    [[nodiscard]] static std::optional<LatLngBounds> of(const QList<LatLng> &points)
    {
        if (points.isEmpty())
            return std::nullopt;
        LatLngBounds b{points.first().latitude, points.first().latitude, points.first().longitude,
                       points.first().longitude};
        for (const LatLng &p : points) {
            b.north = std::max(b.north, p.latitude);
            b.south = std::min(b.south, p.latitude);
            b.east = std::max(b.east, p.longitude);
            b.west = std::min(b.west, p.longitude);
        }
        return b;
    }

    friend bool operator==(const LatLngBounds &, const LatLngBounds &) = default;
};

} // namespace hortana::domain
