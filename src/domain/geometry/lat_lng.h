// A map coordinate: latitude and longitude in degrees.
#pragma once

namespace hortana::domain {

struct LatLng
{
    double latitude = 0.0;
    double longitude = 0.0;

    friend bool operator==(const LatLng &, const LatLng &) = default;
};

} // namespace hortana::domain
