// Where the garden map opens: a garden with geo data on its own view, one
// without on the default view fitted to the user's country.
#pragma once

#include "domain/map/lat_lng.h"

#include <optional>

namespace hortana::domain {

struct MapStartView
{
    LatLng center{50.0, 10.0};
    double zoom = 3.0;
    // Fitted after the first layout, with `fitPadding` pixels on every side.
    std::optional<LatLngBounds> fit;
    double fitPadding = 32.0;

    // `gardenCenter` is set when the garden has geo data; `countryBounds` is the
    // box of the signed-in user's location country, looked up by the caller.
    [[nodiscard]] static MapStartView forGarden(const std::optional<LatLng> &gardenCenter, double gardenZoom,
                                                const LatLngBounds &countryBounds);
};

} // namespace hortana::domain
