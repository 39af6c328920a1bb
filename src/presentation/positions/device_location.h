// The device position the position maps centre on: one fix from the garden map's
// geolocation service, or none.
#pragma once

#include "domain/geo/geo_point.h"

#include <QCoroTask>

#include <optional>

namespace hortana::presentation {

[[nodiscard]] QCoro::Task<std::optional<domain::GeoPoint>> deviceLocation();

} // namespace hortana::presentation
