// Where the garden map opens: a garden with geo data on its own view, one
// without on the default view fitted to the user's country.
#pragma once

#include "domain/map/lat_lng.h"

#include <QString>

#include <optional>

namespace hortana::domain {

struct MapStartView
{
    LatLng center{50.0, 10.0};
    double zoom = 3.0;
    // Fitted after the first layout, with `fitPadding` pixels on every side.
    std::optional<LatLngBounds> fit;
    double fitPadding = 32.0;

    // `gardenCenter` is set when the garden has geo data; `userCountry` is the
    // signed-in user's location country ("DE" when there is none).
    [[nodiscard]] static MapStartView forGarden(const std::optional<LatLng> &gardenCenter, double gardenZoom,
                                                const std::optional<QString> &userCountry);
};

} // namespace hortana::domain
