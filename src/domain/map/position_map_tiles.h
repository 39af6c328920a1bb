// The tiles of the small position maps: street map or satellite imagery, with the
// outdoor contour map drawn over either when asked; and the open topographic map that
// the on-map planner lays over its base.
#pragma once

#include "domain/map/map_service_hosts.h"
#include "domain/map/map_style.h"
#include "domain/map/tile_layer_config.h"

#include <QList>

namespace hortana::domain {

class PositionMapTiles final
{
public:
    // The contour tiles exist up to this zoom.
    static constexpr int contourMaxZoom = 22;

    // Bottom layer first. `style` is standard or satellite (any other counts as standard);
    // the contour key goes into the URL's "apikey".
    [[nodiscard]] static QList<TileLayerConfig> layers(MapStyle style, bool showContours,
                                                       const QString &thunderforestKey, const MapServiceHosts &hosts);

    // The topographic service draws its own tiles up to this zoom; closer ones enlarge them.
    static constexpr int topographicNativeMaxZoom = 17;
    [[nodiscard]] static TileLayerConfig topographic(const MapServiceHosts &hosts);
};

} // namespace hortana::domain
