// Which elevation tiles cover a view of the map: the tile zoom of a map zoom,
// the covering columns and rows, and the tile records handed to the terrain
// computations.
#pragma once

#include "domain/map/lat_lng.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace hortana::services {

// One elevation tile as the computations receive it: its column (wrapped into
// 0 … 2^z − 1), its row and its PNG bytes as downloaded.
struct TerrainTile
{
    int x = 0;
    int y = 0;
    QByteArray bytes;
};

struct TerrainTileAddress
{
    int x = 0;
    int y = 0;

    friend bool operator==(const TerrainTileAddress &, const TerrainTileAddress &) = default;
};

struct TerrainTileCover
{
    int zoom = 0;
    // How many pairs the cover holds; above `maxTerrainCoverTiles` they are not listed.
    qint64 count = 0;
    // Every pair of the cover, x outer and y inner; x wrapped, y as computed
    // (so possibly above or below the world).
    QList<TerrainTileAddress> tiles;

    // The pairs that lie on the world (0 ≤ y < 2^zoom): the ones to request.
    [[nodiscard]] QList<TerrainTileAddress> requestable() const;
};

// A view whose cover holds more tiles than this is not computed at all.
inline constexpr int maxTerrainCoverTiles = 36;
// The finest elevation tiles there are.
inline constexpr int maxTerrainTileZoom = 15;
inline constexpr int terrainTileSize = 256;

// The map zoom rounded half away from zero, clamped to 0 … 15.
[[nodiscard]] int terrainTileZoom(double mapZoom);
// The tiles covering `bounds` at the tile zoom of `mapZoom`, with one extra
// column to the east and one extra row to the south.
[[nodiscard]] TerrainTileCover terrainTileCover(double mapZoom, const domain::LatLngBounds &bounds);
// "z_x_y": the key of a tile in the memory table, the in-flight table and on disk.
[[nodiscard]] QString terrainTileKey(int z, int x, int y);

} // namespace hortana::services
