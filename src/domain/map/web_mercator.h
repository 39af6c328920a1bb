// Spherical Web Mercator (EPSG:3857) with 256-pixel tiles: geographic points to
// world pixels at a zoom and back.
#pragma once

#include "domain/map/lat_lng.h"

#include <QPointF>

namespace hortana::domain {

class WebMercator final
{
public:
    static constexpr double tileSize = 256.0;
    // Beyond this latitude the projection is undefined; the map stops there.
    static constexpr double maxLatitude = 85.05112878;

    [[nodiscard]] static double worldSize(double zoom);
    [[nodiscard]] static QPointF project(const LatLng &point, double zoom);
    [[nodiscard]] static LatLng unproject(const QPointF &world, double zoom);
    // Ground metres covered by one logical pixel at `latitude`.
    [[nodiscard]] static double metersPerPixel(double latitude, double zoom);
};

} // namespace hortana::domain
