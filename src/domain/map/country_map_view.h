// The view a user starts drawing a garden's boundary from: the centre and zoom
// that frame a country.
#pragma once

#include "domain/map/lat_lng.h"

#include <QString>

#include <optional>

namespace hortana::domain {

struct CountryMapView
{
    LatLng center;
    double zoom = 0.0;

    // Where a garden of some thousand square metres is a few hundred pixels wide: a boundary is
    // drawn at this zoom (at a country's own zoom three taps span square kilometres).
    static constexpr double gardenZoom = 18.0;

    // `code` is an ISO 3166-1 alpha-2 code, trimmed and upper-cased first; an
    // unknown, empty or missing code gives (50.5, 9.0) at zoom 4.
    [[nodiscard]] static CountryMapView forCountry(const std::optional<QString> &code);

    friend bool operator==(const CountryMapView &, const CountryMapView &) = default;
};

} // namespace hortana::domain
