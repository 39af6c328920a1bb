// Where the outside map services live, and the keys they want. Every host is a
// setting of the installation; the defaults are the public services.
#pragma once

#include <QString>

namespace hortana::domain {

struct MapServiceHosts
{
    QString openStreetMapTiles = QStringLiteral("https://tile.openstreetmap.org");
    QString mapbox = QStringLiteral("https://api.mapbox.com");
    QString thunderforest = QStringLiteral("https://tile.thunderforest.com");
    QString esriImagery = QStringLiteral("https://server.arcgisonline.com");
    QString nominatim = QStringLiteral("https://nominatim.openstreetmap.org");
    QString openElevation = QStringLiteral("https://api.open-elevation.com");
};

// The API keys of the tile services, read from the environment file.
struct MapKeys
{
    QString mapbox;
    QString thunderforest;
};

} // namespace hortana::domain
