// Turns a base map style into the tile layers to draw.
#pragma once

#include "domain/map/env_file.h"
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
    static constexpr auto mapboxKeyName = "MAPBOX_API_KEY";
    static constexpr auto thunderforestKeyName = "THUNDERFOREST_API_KEY";

    // Bottom layer first. `env` is the loaded environment file; null when
    // loading it failed at start-up.
    [[nodiscard]] static MapResult<QList<TileLayerConfig>> getTileLayers(MapStyle style, const EnvFile *env,
                                                                         const MapServiceHosts &hosts = {});
};

} // namespace hortana::domain
