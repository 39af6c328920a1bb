// Preset shapes: an area layer made from a few sizes in metres (a triangle, a rectangle
// or a regular polygon) around a centre, turned by a rotation.
#pragma once

#include "domain/map/lat_lng.h"

#include <QList>

#include <optional>

namespace hortana::domain {

// Sizes in metres; an absent one falls back on `sideLength`, then on 4 m.
struct PresetShapeParams final
{
    // Triangle: base to apex (north-south before rotation), and the base (east-west).
    std::optional<double> height;
    std::optional<double> base;
    // Rectangle: east-west and north-south before rotation.
    std::optional<double> sideA;
    std::optional<double> sideB;
    // Regular polygon: each side; the fallback of the four above.
    std::optional<double> sideLength;

    bool operator==(const PresetShapeParams &) const = default;
};

// 3 a triangle, 4 a rectangle, any other count a regular polygon of that many sides.
struct PresetShapeChoice final
{
    int edges = 4;
    PresetShapeParams params;

    bool operator==(const PresetShapeChoice &) const = default;
};

class PresetShapeHelper final
{
public:
    PresetShapeHelper() = delete;

    static constexpr double defaultSize = 4.0;

    // The open ring of vertices (the first is not repeated); rotation in radians,
    // counter-clockwise on a north-up map. Fewer than 3 edges give no ring; a size that is
    // not finite counts as absent.
    [[nodiscard]] static QList<LatLng> build(const LatLng &center, int edges, const PresetShapeParams &params,
                                             double rotation);
    // The first vertex due north before rotation, the others counter-clockwise.
    [[nodiscard]] static QList<LatLng> regular(const LatLng &center, int sides, double rotation, double sideLength);
    // North-west, north-east, south-east, south-west before rotation.
    [[nodiscard]] static QList<LatLng> rectangle(const LatLng &center, double rotation, double sideA, double sideB);
    // The apex h/2 north of the centre, then the base's east and west ends h/2 south.
    [[nodiscard]] static QList<LatLng> triangle(const LatLng &center, double base, double height, double rotation);

    // A point of the local plane around the centre, in metres: x east, y north.
    struct LocalPoint
    {
        double x = 0.0;
        double y = 0.0;
    };
    // Each point turned by `rotation`, then reached from the centre by its distance on its
    // bearing along the ellipsoid (distance 0 is the centre itself).
    [[nodiscard]] static QList<LatLng> projectLocal(const QList<LocalPoint> &points, const LatLng &center,
                                                    double rotation);
};

} // namespace hortana::domain
