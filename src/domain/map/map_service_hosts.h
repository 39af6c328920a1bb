// Where the outside map services live, and the keys they want. Every host is a
// setting of the installation; the defaults are the public services.
#pragma once

#include <QString>

#include <functional>

namespace hortana::domain {

struct MapServiceHosts
{
    QString openStreetMapTiles = QStringLiteral("https://tile.openstreetmap.org");
    QString mapbox = QStringLiteral("https://api.mapbox.com");
    QString thunderforest = QStringLiteral("https://tile.thunderforest.com");
    QString esriImagery = QStringLiteral("https://server.arcgisonline.com");
    QString openTopoMap = QStringLiteral("https://tile.opentopomap.org");
    QString nominatim = QStringLiteral("https://nominatim.openstreetmap.org");
    QString openElevation = QStringLiteral("https://api.open-elevation.com");
};

// The API keys of the tile services, read from the environment file.
struct MapKeys
{
    static constexpr auto mapboxKeyName = "MAPBOX_API_KEY";
    static constexpr auto thunderforestKeyName = "THUNDERFOREST_API_KEY";

    QString mapbox;
    QString thunderforest;

    // Reads both keys through `value` (the loaded environment file's lookup).
    [[nodiscard]] static MapKeys read(const std::function<QString(const QString &)> &value)
    {
        return {value(QLatin1String(mapboxKeyName)), value(QLatin1String(thunderforestKeyName))};
    }
};

} // namespace hortana::domain
