// The garden map's first view.
#include "domain/map/map_start_view.h"

namespace hortana::domain {

MapStartView MapStartView::forGarden(const std::optional<LatLng> &gardenCenter, double gardenZoom,
                                     const LatLngBounds &countryBounds)
{
    MapStartView view;
    if (gardenCenter) {
        view.center = *gardenCenter;
        view.zoom = gardenZoom;
        return view;
    }
    view.fit = countryBounds;
    return view;
}

} // namespace hortana::domain
