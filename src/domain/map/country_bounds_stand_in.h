// STAND-IN, to be replaced by the country bounds lookup of the services layer
// once it lands: bounding boxes of the few countries the map needs so far.
#pragma once

#include "domain/map/lat_lng.h"

#include <QString>

#include <optional>

namespace hortana::domain {

// The bounding box of the country `code` (ISO alpha-2, any case); none when unknown.
[[nodiscard]] std::optional<LatLngBounds> countryBoundsStandIn(const QString &code);

} // namespace hortana::domain
