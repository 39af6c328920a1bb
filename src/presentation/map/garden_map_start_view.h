// The garden map's first view with the box of the user's country.
#pragma once

#include "domain/map/map_start_view.h"

#include <QString>

#include <optional>

namespace hortana::presentation {

// `userCountry` is the signed-in user's location country; without one, or for a
// code the country table lacks, the map is fitted to Germany.
[[nodiscard]] domain::MapStartView gardenMapStartView(const std::optional<domain::LatLng> &gardenCenter,
                                                      double gardenZoom, const std::optional<QString> &userCountry);

} // namespace hortana::presentation
