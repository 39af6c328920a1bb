// The garden map's first view.
#include "domain/map/map_start_view.h"

#include "domain/map/country_bounds_stand_in.h"

namespace hortana::domain {

MapStartView MapStartView::forGarden(const std::optional<LatLng> &gardenCenter, double gardenZoom,
                                     const std::optional<QString> &userCountry)
{
    MapStartView view;
    if (gardenCenter) {
        view.center = *gardenCenter;
        view.zoom = gardenZoom;
        return view;
    }
    QString code = userCountry.value_or(QString()).trimmed();
    if (code.isEmpty())
        code = QStringLiteral("DE");
    view.fit = countryBoundsStandIn(code);
    return view;
}

} // namespace hortana::domain
