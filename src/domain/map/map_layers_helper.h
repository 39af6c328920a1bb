// Turns a base map style into the tile layers to draw.
#pragma once

#include "domain/map/map_camera.h"
#include "domain/map/map_service_hosts.h"
#include "domain/map/map_style.h"
#include "domain/map/tile_layer_config.h"

#include <QList>

namespace hortana::domain {

class MapLayersHelper final
{
public:
    // The user agent package name sent with every tile request.
    static constexpr auto userAgentPackageName = "com.quillmere.hortana";
    // Bottom layer first. `keys` come from the loaded environment file; none
    // when loading it failed at start-up.
    [[nodiscard]] static MapResult<QList<TileLayerConfig>> getTileLayers(MapStyle style,
                                                                         const std::optional<MapKeys> &keys,
                                                                         const MapServiceHosts &hosts = {});
};

} // namespace hortana::domain
