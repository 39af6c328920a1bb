// The picture of a tiled layer group (MapLayerCache) as one texture the window
// draws, each tile's items drawn straight into the tile's rectangle of it.
//
// A change then costs one pass over the tiles it reached, their items and pixels
// alone. Tiles kept as item layers of their own took a pass into each tile's
// texture, then a pass composing every tile's texture into the group's layer,
// and a frame more, asked for by the tiles' layers, that the next change waited
// for. A software rasteriser finishes each pass before the next one can read
// it, so every pass a change needs adds to its frame.
//
// A change of a few items draws less still: only the pixels they reach (their
// patch), cleared and drawn again from the tile's items that reach into them. A
// software renderer pays for every vertex it is handed, and a tile of a dense
// garden holds thousands of crowns. Both a tile and its patch draw over the whole
// picture in the tile's coordinates, clipped to their pixels, so each item lands
// on exactly the pixels it did when its tile was drawn whole.
//
// Lives on the render thread; the cache hands it its tiles at every sync.
#pragma once

#include <QRect>
#include <QSGSimpleTextureNode>

#include <atomic>
#include <memory>
#include <vector>

class QRhiBuffer;
class QRhiGraphicsPipeline;
class QRhiRenderPassDescriptor;
class QRhiShaderResourceBindings;
class QRhiTextureRenderTarget;
class QSGDefaultRenderContext;

namespace hortana::presentation {

class MapTiledPicture final : public QSGSimpleTextureNode
{
public:
    // How often each tile was drawn into the picture (tests), shared with the cache:
    // whole, and only a rectangle of it again.
    struct PassCounts
    {
        explicit PassCounts(size_t tiles)
            : whole(tiles)
            , patched(tiles)
        {
        }
        std::vector<std::atomic<int>> whole;
        std::vector<std::atomic<int>> patched;
    };

    struct TileSource
    {
        // The tile item's node: its items are drawn from the root node below it.
        QSGNode *itemNode = nullptr;
        // Where the tile lies in the picture, in device pixels from its top left.
        QRect pixels;
        // Where the tile item lies in the picture, in the picture's item coordinates.
        QPointF origin;
    };

    MapTiledPicture(QSGDefaultRenderContext *context, qreal devicePixelRatio);
    ~MapTiledPicture() override;

    [[nodiscard]] qreal devicePixelRatio() const { return m_devicePixelRatio; }

    // At sync. A new `generation` means new tile items: every tile is drawn anew,
    // as is a tile that moved and every tile of a picture of another size. `size`
    // is the picture's in its item's coordinates.
    void setTiles(int generation, std::vector<TileSource> tiles, const QSize &pixelSize, const QSizeF &size,
                  std::shared_ptr<PassCounts> passes);
    // At sync, after setChanged(): tile `tile` changed only within `pixels` (device pixels of the
    // picture), and the node patchItems() gives holds every item of the tile that reaches into
    // them, in the tile's order and placed as in the tile. Only those pixels are drawn again,
    // unless the tile is drawn whole anyway.
    void setPatch(size_t tile, const QRect &pixels);
    // At sync: tile `tile`'s items changed (its renderer reports only the first change it
    // has not drawn, and a patch does not draw it).
    void setChanged(size_t tile);
    // The node under which the items of tile `tile`'s patch go, in the tile item's coordinates.
    [[nodiscard]] QSGNode *patchItems(size_t tile);
    // The device pixels of the picture that `area` (in its item's coordinates) touches.
    [[nodiscard]] QRect pixelsOf(const QRectF &area) const;
    // The area of the picture, in its item's coordinates, that `pixels` cover.
    [[nodiscard]] QRectF areaOf(const QRect &pixels) const;
    [[nodiscard]] QRect tilePixels(size_t tile) const;

    // Before the window's pass: draws the tiles whose items changed, in one pass.
    void preprocess() override;

private:
    struct Patch;
    struct Tile;
    class Texture;

    bool ensureTarget();
    void releaseTarget();
    bool ensureClearQuad();
    // Makes the whole picture transparent, outside a pass.
    void clearPicture();
    // Makes `pixels` of the picture transparent, first thing for a tile in the pass.
    void clearPixels(const QRect &pixels);
    // Readies the tile's renderer for the pass, outside it: false if there is nothing to draw.
    bool prepare(Tile &tile);
    // Readies the renderer of the tile's patch for the pass, outside it.
    void preparePatch(Tile &tile);
    // A tile's renderers draw over the whole picture, with the tile's coordinates, and
    // clip to the tile or to its patch: both then put every vertex on the same pixel.
    void place(QSGRenderer &renderer, const Tile &tile);

    QSGDefaultRenderContext *m_context;
    qreal m_devicePixelRatio;
    int m_generation = -1;
    QSize m_pixelSize;
    QSizeF m_size;
    std::vector<std::unique_ptr<Tile>> m_tiles;
    std::shared_ptr<PassCounts> m_passes;
    std::unique_ptr<Texture> m_texture;
    QRhiTextureRenderTarget *m_target = nullptr;
    QRhiRenderPassDescriptor *m_pass = nullptr;
    QRhiGraphicsPipeline *m_clearPipeline = nullptr;
    QRhiShaderResourceBindings *m_clearBindings = nullptr;
    QRhiBuffer *m_clearQuad = nullptr;
    // A new texture's pixels are undefined until cleared once.
    bool m_cleared = false;
};

} // namespace hortana::presentation
