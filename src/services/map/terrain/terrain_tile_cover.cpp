// The tile cover of a map view.
#include "services/map/terrain/terrain_tile_cover.h"

#include "domain/map/web_mercator.h"

#include <algorithm>
#include <cmath>

namespace hortana::services {

QList<TerrainTileAddress> TerrainTileCover::requestable() const
{
    const int n = 1 << zoom;
    QList<TerrainTileAddress> onWorld;
    for (const TerrainTileAddress &tile : tiles) {
        if (tile.y >= 0 && tile.y < n)
            onWorld.append(tile);
    }
    return onWorld;
}

int terrainTileZoom(double mapZoom)
{
    // std::round takes halves away from zero, as the tile zoom wants.
    const double rounded = std::isfinite(mapZoom) ? std::round(mapZoom) : 0.0;
    return int(std::clamp(rounded, 0.0, double(maxTerrainTileZoom)));
}

TerrainTileCover terrainTileCover(double mapZoom, const domain::LatLngBounds &bounds)
{
    TerrainTileCover cover;
    cover.zoom = terrainTileZoom(mapZoom);
    const int n = 1 << cover.zoom;
    // Far outside the world (or at a pole, where the row is infinite) every place is as good as n + 1.
    const auto bounded = [n](double value) {
        return std::isfinite(value) ? int(std::clamp(std::floor(value), -double(n) - 1.0, 2.0 * n + 1.0))
                                    : (value > 0 ? 2 * n + 1 : -n - 1);
    };
    const auto column = [n, bounded](double longitude) { return bounded((longitude + 180.0) / 360.0 * n); };
    const auto row = [z = cover.zoom, bounded](double latitude) {
        return bounded(domain::WebMercator::project({latitude, 0.0}, z).y() / terrainTileSize);
    };
    const int x0 = column(bounds.west), x1 = column(bounds.east);
    const int y0 = row(bounds.north), y1 = row(bounds.south);
    // A view too large to cover is refused by its count; do not build millions of pairs for it.
    cover.count = qint64(std::max(0, x1 + 2 - x0)) * qint64(std::max(0, y1 + 2 - y0));
    if (cover.count > maxTerrainCoverTiles)
        return cover;
    for (int x = x0; x <= x1 + 1; ++x) {
        const int wrapped = ((x % n) + n) % n;
        for (int y = y0; y <= y1 + 1; ++y)
            cover.tiles.append({wrapped, y});
    }
    return cover;
}

QString terrainTileKey(int z, int x, int y)
{
    return u"%1_%2_%3"_qs.arg(z).arg(x).arg(y);
}

} // namespace hortana::services
