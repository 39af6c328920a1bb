// Where a drone photo lies on the screen: its centre, its screen width and height measured
// between the ends of its two ground axes (so a turned map keeps them), its clockwise turn
// and its four corners; and the defaults of a drone layer's values.
#pragma once

#include "domain/map/lat_lng.h"

#include <QPointF>
#include <QString>
#include <QVariant>

#include <array>
#include <expected>
#include <optional>

namespace hortana::presentation {

class MapView;

struct DroneFootprint
{
    QPointF center;
    double width = 0.0;
    double height = 0.0;
    // Radians, clockwise on screen: the photo's own turn plus the map's.
    double angle = 0.0;
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<QPointF, 4> corners;

    // `sx`, `sy` degrees per pixel (signs ignored) for a `w` × `h` pixel photo.
    [[nodiscard]] static DroneFootprint compute(const MapView &map, domain::LatLng center, double sx, double sy,
                                                double w, double h, double rotation);
};

struct DroneDefaults
{
    static constexpr double scale = 2.906e-7;
    static constexpr double opacity = 0.8;
    static constexpr double tolerance = 0.1;

    // A value of a layer map: none when absent, null or not a finite number.
    [[nodiscard]] static std::optional<double> number(const QVariant &value);
    // The centre of the Point text: latitude = "coordinates"[1], longitude = [0].
    [[nodiscard]] static std::expected<domain::LatLng, QString> center(const QString &geodata);
};

} // namespace hortana::presentation
