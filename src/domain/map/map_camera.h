// What a map shows (its camera) and the controller that moves it.
#pragma once

#include "domain/map/lat_lng.h"

#include <QSizeF>
#include <QString>

#include <expected>
#include <optional>

namespace hortana::domain {

struct MapCamera
{
    LatLng center;
    double zoom = 0.0;
    // Degrees, clockwise.
    double rotation = 0.0;
    QSizeF size;
    LatLngBounds visibleBounds;
};

// Errors of the map arithmetic that needs a camera or a loaded environment.
enum class MapError {
    // The map has not been laid out yet, so it has no camera.
    NotRendered,
    // The environment file with the map keys was not loaded.
    EnvironmentNotInitialised,
};

[[nodiscard]] QString mapErrorText(MapError error);

template<typename T>
using MapResult = std::expected<T, MapError>;

// The camera side of a map component, as the map arithmetic needs it.
class MapController
{
public:
    virtual ~MapController() = default;
    // None until the map has been laid out once.
    [[nodiscard]] virtual std::optional<MapCamera> camera() const = 0;
    // Moves the camera, keeping its rotation; false before the first layout.
    virtual bool moveCamera(const LatLng &center, double zoom) = 0;
};

} // namespace hortana::domain
