// Ground heights from decoded terrain-RGB tiles: the height of one pixel and
// the height at a geographic point. Used inside the worker computations on
// their own copies of the tile bytes.
#pragma once

#include "services/map/terrain/terrain_tile_cover.h"

#include <QHash>
#include <QImage>

#include <optional>

namespace hortana::services {

// The height a terrain-RGB pixel encodes, (R·65536 + G·256 + B)·0.1 − 10000 m;
// none for a transparent pixel or a height outside −500 … 9000 m.
[[nodiscard]] std::optional<double> terrainPixelHeight(int red, int green, int blue, int alpha = 255);

class TerrainHeights final
{
public:
    // Decodes the tiles' PNG bytes; tiles that do not decode are left out.
    TerrainHeights(int tileZoom, const QList<TerrainTile> &tiles);

    [[nodiscard]] bool isEmpty() const { return m_images.isEmpty(); }
    [[nodiscard]] int tileZoom() const { return m_zoom; }

    // The height of the global pixel (px, py) at the tile zoom; none where no
    // tile arrived or the pixel encodes none.
    [[nodiscard]] std::optional<double> heightAtPixel(qint64 px, qint64 py) const;
    // Bilinear between the four pixels around the point when all four have a
    // height, else the first that has one of top-left, top-right, bottom-left,
    // bottom-right.
    [[nodiscard]] std::optional<double> elevAt(double latitude, double longitude) const;

private:
    int m_zoom = 0;
    // Under the tile records' x and y (packed into one number: read for every sample).
    QHash<qint64, QImage> m_images;
};

} // namespace hortana::services
