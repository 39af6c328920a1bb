// The garden map's first view with the box of the user's country.
#include "presentation/map/garden_map_start_view.h"

#include "services/geocoding/country_bounds.h"

namespace hortana::presentation {

domain::MapStartView gardenMapStartView(const std::optional<domain::LatLng> &gardenCenter, double gardenZoom,
                                        const std::optional<QString> &userCountry)
{
    const QString code = userCountry.value_or(QString()).trimmed();
    return domain::MapStartView::forGarden(gardenCenter, gardenZoom,
                                           services::CountryBounds::get(code.isEmpty() ? QStringLiteral("DE") : code));
}

} // namespace hortana::presentation
