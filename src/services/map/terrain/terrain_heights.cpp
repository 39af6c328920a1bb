// Heights from terrain-RGB pixels.
#include "services/map/terrain/terrain_heights.h"

#include "domain/map/web_mercator.h"

#include <cmath>

namespace hortana::services {

namespace {

// Column in the high 32 bits, row in the low 32. The mask keeps a negative row from spreading its
// sign bits over the column. Column 1, row 2 gives 4294967298.
qint64 imageKey(qint64 x, qint64 y)
{
    return (x << 32) ^ (y & 0xffffffff);
}

} // namespace

std::optional<double> terrainPixelHeight(int red, int green, int blue, int alpha)
{
    if (alpha <= 0)
        return std::nullopt;
    // The pixel (1, 134, 160) is 65536 + 34304 + 160 = 100000 steps of 0.1 m, so 0 m; opaque black
    // would be −10000 m and falls to the range check below.
    const double height = (red * 65536.0 + green * 256.0 + blue) * 0.1 - 10000.0;
    if (height < -500.0 || height > 9000.0)
        return std::nullopt;
    return height;
}

TerrainHeights::TerrainHeights(int tileZoom, const QList<TerrainTile> &tiles)
    : m_zoom(tileZoom)
{
    for (const TerrainTile &tile : tiles) {
        QImage image;
        if (!image.loadFromData(tile.bytes, "PNG"))
            continue;
        // One known layout so a pixel read is a plain load.
        m_images.insert(imageKey(tile.x, tile.y), image.convertToFormat(QImage::Format_ARGB32));
    }
}

std::optional<double> TerrainHeights::heightAtPixel(qint64 px, qint64 py) const
{
    // Floor, not integer division, which would round −1 / 256 to tile 0: pixel −1 belongs to
    // column −1, at local pixel 255.
    const qint64 column = qint64(std::floor(double(px) / terrainTileSize));
    const qint64 row = qint64(std::floor(double(py) / terrainTileSize));
    // The tile records hold wrapped columns: a view across the antimeridian
    // reads the tiles it asked for on the far side.
    const qint64 n = qint64(1) << m_zoom;
    // At zoom 2, column −1 reads column 3 and column 4 reads column 0. The row is not wrapped.
    const auto found = m_images.constFind(imageKey(((column % n) + n) % n, row));
    if (found == m_images.constEnd())
        return std::nullopt;
    // Measured from the unwrapped column, so the offset stays within 0 … 255; the check below
    // matters for an image smaller than a tile.
    const qint64 lx = px - terrainTileSize * column;
    const qint64 ly = py - terrainTileSize * row;
    if (lx < 0 || ly < 0 || lx >= found->width() || ly >= found->height())
        return std::nullopt;
    const QRgb pixel = reinterpret_cast<const QRgb *>(found->constScanLine(int(ly)))[lx];
    return terrainPixelHeight(qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel));
}

std::optional<double> TerrainHeights::elevAt(double latitude, double longitude) const
{
    const QPointF p = domain::WebMercator::project({latitude, longitude}, m_zoom);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return std::nullopt;
    const double x0 = std::floor(p.x()), y0 = std::floor(p.y());
    const double fx = p.x() - x0, fy = p.y() - y0;
    const auto ix = qint64(x0), iy = qint64(y0);
    // Each of the four pixels finds its own tile, so a point on a tile's last column or row also
    // blends with the next tile.
    const std::optional<double> h00 = heightAtPixel(ix, iy);
    const std::optional<double> h10 = heightAtPixel(ix + 1, iy);
    const std::optional<double> h01 = heightAtPixel(ix, iy + 1);
    const std::optional<double> h11 = heightAtPixel(ix + 1, iy + 1);
    if (h00 && h10 && h01 && h11)
        return (*h00 * (1 - fx) + *h10 * fx) * (1 - fy) + (*h01 * (1 - fx) + *h11 * fx) * fy;
    for (const std::optional<double> &h : {h00, h10, h01, h11}) {
        if (h)
            return h;
    }
    return std::nullopt;
}

} // namespace hortana::services
