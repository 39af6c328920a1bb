// A fixed latitude/longitude box per country, to frame a map on a user's country.
#pragma once

#include "domain/map/lat_lng.h"

#include <QString>

#include <optional>

namespace hortana::services {

class CountryBounds final
{
public:
    // The box of the ISO 3166-1 alpha-2 `code` (any case), or Germany's box
    // when the code is not in the table.
    [[nodiscard]] static domain::LatLngBounds get(const QString &code);
    // The box of `code` (any case), or none when the table has no row for it.
    [[nodiscard]] static std::optional<domain::LatLngBounds> find(const QString &code);
};

} // namespace hortana::services
