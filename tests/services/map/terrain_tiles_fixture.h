// Elevation tiles for the terrain tests: PNG records of the stand-in's grounds
// and of hand-set heights.
#pragma once

#include "domain/map/web_mercator.h"
#include "services/map/terrain/terrain_tile_cover.h"
#include "support/map_services_stand_in.h"

#include <QImage>

#include <cmath>

namespace hortana::test::terrain {

using Stand = MapServicesStandIn;

// A tile of one height everywhere.
inline services::TerrainTile levelTile(int x, int y, double height)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(Stand::terrainPixel(height));
    return {x, y, Stand::png(image)};
}

// The tiles of the cover of `bounds` at `mapZoom` as the stand-in answers them over `ground`.
inline QList<services::TerrainTile> groundTiles(const domain::LatLngBounds &bounds, double mapZoom,
                                               const MapServicesStandIn::TerrainGround &ground)
{
    const services::TerrainTileCover cover = services::terrainTileCover(mapZoom, bounds);
    QList<services::TerrainTile> tiles;
    for (const services::TerrainTileAddress &t : cover.requestable())
        tiles.append({t.x, t.y, Stand::png(Stand::terrainTile(cover.zoom, t.x, t.y, ground))});
    return tiles;
}

// A box of `metres` around the demo garden.
inline domain::LatLngBounds aroundDemoGarden(double metres)
{
    const double lat = MapServicesStandIn::demoLatitude, lon = MapServicesStandIn::demoLongitude;
    const double dLat = metres / 2 / 111320.0;
    const double dLon = metres / 2 / (111320.0 * std::cos(lat * M_PI / 180.0));
    return {lat + dLat, lat - dLat, lon + dLon, lon - dLon};
}

} // namespace hortana::test::terrain
