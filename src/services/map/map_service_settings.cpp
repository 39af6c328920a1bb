// Map service hosts and keys.
#include "services/map/map_service_settings.h"

#include "domain/map/map_layers_helper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <array>

namespace hortana::services {

domain::MapServiceHosts MapServiceSettings::loadHosts(const QString &settingsFile, const QProcessEnvironment &env)
{
    domain::MapServiceHosts hosts;
    struct Entry
    {
        const char *settingsKey;
        const char *envName;
        QString domain::MapServiceHosts::*field;
    };
    const std::array<Entry, 7> entries{{
        {"map/osm_tile_url", "HORTANA_OSM_TILE_URL", &domain::MapServiceHosts::openStreetMapTiles},
        {"map/mapbox_url", "HORTANA_MAPBOX_URL", &domain::MapServiceHosts::mapbox},
        {"map/thunderforest_url", "HORTANA_THUNDERFOREST_URL", &domain::MapServiceHosts::thunderforest},
        {"map/esri_url", "HORTANA_ESRI_URL", &domain::MapServiceHosts::esriImagery},
        {"map/opentopomap_url", "HORTANA_OPENTOPOMAP_URL", &domain::MapServiceHosts::openTopoMap},
        {"map/nominatim_url", "HORTANA_NOMINATIM_URL", &domain::MapServiceHosts::nominatim},
        {"map/elevation_url", "HORTANA_ELEVATION_URL", &domain::MapServiceHosts::openElevation},
    }};
    std::optional<QSettings> settings;
    if (!settingsFile.isEmpty() && QFileInfo::exists(settingsFile))
        settings.emplace(settingsFile, QSettings::IniFormat);
    for (const Entry &entry : entries) {
        QString value = settings ? settings->value(QLatin1String(entry.settingsKey)).toString() : QString();
        const QString fromEnv = env.value(QLatin1String(entry.envName));
        if (!fromEnv.isEmpty())
            value = fromEnv;
        if (!value.isEmpty())
            hosts.*entry.field = value;
    }
    return hosts;
}

QByteArray MapServiceSettings::userAgent()
{
    QByteArray version = QCoreApplication::applicationVersion().toUtf8();
    if (version.isEmpty())
        version = "0";
    return "Hortana/" + version + " (" + domain::MapLayersHelper::userAgentPackageName + ")";
}

} // namespace hortana::services
