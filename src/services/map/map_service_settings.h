// Loads the map service hosts and keys of this installation.
#pragma once

#include "domain/map/map_service_hosts.h"

#include <QProcessEnvironment>


namespace hortana::services {

class MapServiceSettings final
{
public:
    // Hosts from the [map] group of `settingsFile` (may be empty), then the
    // environment (HORTANA_OSM_TILE_URL, HORTANA_MAPBOX_URL,
    // HORTANA_THUNDERFOREST_URL, HORTANA_ESRI_URL, HORTANA_OPENTOPOMAP_URL,
    // HORTANA_NOMINATIM_URL, HORTANA_ELEVATION_URL), which wins; unset ones keep
    // the public services.
    [[nodiscard]] static domain::MapServiceHosts loadHosts(
        const QString &settingsFile, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

    // The User-Agent sent with every request to a map service.
    [[nodiscard]] static QByteArray userAgent();
};

} // namespace hortana::services
