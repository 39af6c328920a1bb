// Spherical Web Mercator maths.
#include "domain/map/web_mercator.h"

#include <cmath>
#include <numbers>

namespace hortana::domain {

double WebMercator::worldSize(double zoom)
{
    return tileSize * std::exp2(zoom);
}

QPointF WebMercator::project(const LatLng &point, double zoom)
{
    const double w = worldSize(zoom);
    const double s = std::sin(point.latitude * std::numbers::pi / 180.0);
    const double x = (point.longitude + 180.0) / 360.0 * w;
    const double y = (0.5 - std::log((1.0 + s) / (1.0 - s)) / (4.0 * std::numbers::pi)) * w;
    return {x, y};
}

LatLng WebMercator::unproject(const QPointF &world, double zoom)
{
    const double w = worldSize(zoom);
    const double longitude = world.x() / w * 360.0 - 180.0;
    const double n = std::numbers::pi - 2.0 * std::numbers::pi * world.y() / w;
    const double latitude = 180.0 / std::numbers::pi * std::atan(std::sinh(n));
    return {latitude, longitude};
}

double WebMercator::metersPerPixel(double latitude, double zoom)
{
    return std::cos(latitude * std::numbers::pi / 180.0) * 156543.03392 / std::exp2(zoom);
}

} // namespace hortana::domain
