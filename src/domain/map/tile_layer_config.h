// One base tile layer as the map draws it.
#pragma once

#include <QString>
#include <QStringList>

namespace hortana::domain {

struct TileLayerConfig
{
    // Tile URL with {z}, {x}, {y} and the service's key already filled in.
    QString urlTemplate;
    QString attribution;
    QStringList subdomains;
    // The outdoor map gets a network tile provider of its own.
    bool ownTileProvider = false;
    int maxZoom = 25;
};

} // namespace hortana::domain
