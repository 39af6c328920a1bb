// STAND-IN country bounding boxes (see the header).
#include "domain/map/country_bounds_stand_in.h"

namespace hortana::domain {

std::optional<LatLngBounds> countryBoundsStandIn(const QString &code)
{
    const QString key = code.trimmed().toUpper();
    if (key == u"DE")
        return LatLngBounds{55.06, 47.27, 15.04, 5.87};
    if (key == u"AT")
        return LatLngBounds{49.02, 46.37, 17.16, 9.53};
    if (key == u"CH")
        return LatLngBounds{47.81, 45.82, 10.49, 5.96};
    if (key == u"FR")
        return LatLngBounds{51.09, 41.33, 9.56, -5.14};
    return std::nullopt;
}

} // namespace hortana::domain
