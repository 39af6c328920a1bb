// Rings of the preset shapes.
#include "domain/map_layers/preset_shape.h"

#include "domain/geometry/geometry_utils.h"

#include <cmath>
#include <numbers>

namespace hortana::domain {

namespace {

std::optional<double> finite(std::optional<double> size)
{
    return size && std::isfinite(*size) ? size : std::nullopt;
}

double sizeOr(std::optional<double> size, std::optional<double> sideLength)
{
    return finite(size).value_or(finite(sideLength).value_or(PresetShapeHelper::defaultSize));
}

} // namespace

QList<LatLng> PresetShapeHelper::build(const LatLng &center, int edges, const PresetShapeParams &params,
                                       double rotation)
{
    // Two points or fewer enclose nothing: no ring rather than a degenerate one.
    if (edges < 3)
        return {};
    if (edges == 4)
        return rectangle(center, rotation, sizeOr(params.sideA, params.sideLength),
                         sizeOr(params.sideB, params.sideLength));
    if (edges == 3)
        return triangle(center, sizeOr(params.base, params.sideLength), sizeOr(params.height, params.sideLength),
                        rotation);
    return regular(center, edges, rotation, sizeOr(std::nullopt, params.sideLength));
}

QList<LatLng> PresetShapeHelper::regular(const LatLng &center, int sides, double rotation, double sideLength)
{
    if (sides < 3)
        return {};
    const double radius = sideLength / (2.0 * std::sin(std::numbers::pi / sides));
    QList<LocalPoint> local;
    local.reserve(sides);
    for (int i = 0; i < sides; ++i) {
        const double angle = i * 2.0 * std::numbers::pi / sides + std::numbers::pi / 2.0;
        local.append({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return projectLocal(local, center, rotation);
}

QList<LatLng> PresetShapeHelper::rectangle(const LatLng &center, double rotation, double sideA, double sideB)
{
    const double w = sideA / 2.0, h = sideB / 2.0;
    return projectLocal({{-w, h}, {w, h}, {w, -h}, {-w, -h}}, center, rotation);
}

QList<LatLng> PresetShapeHelper::triangle(const LatLng &center, double base, double height, double rotation)
{
    const double b = base / 2.0, h = height / 2.0;
    return projectLocal({{0.0, h}, {b, -h}, {-b, -h}}, center, rotation);
}

QList<LatLng> PresetShapeHelper::projectLocal(const QList<LocalPoint> &points, const LatLng &center, double rotation)
{
    const double c = std::cos(rotation), s = std::sin(rotation);
    QList<LatLng> ring;
    ring.reserve(points.size());
    for (const LocalPoint &p : points) {
        const double x = p.x * c - p.y * s;
        const double y = p.x * s + p.y * c;
        const double distance = std::sqrt(x * x + y * y);
        if (distance == 0.0) {
            ring.append(center);
            continue;
        }
        double bearing = std::atan2(x, y) * 180.0 / std::numbers::pi;
        if (bearing < 0.0)
            bearing += 360.0;
        const GeoPoint vertex = GeometryUtils::offset({center.latitude, center.longitude}, distance, bearing);
        ring.append({vertex.latitude, vertex.longitude});
    }
    return ring;
}

} // namespace hortana::domain
