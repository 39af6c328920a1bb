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
class QRhiViewport;
class QSGDefaultRenderContext;

namespace hortana::presentation {

class MapTiledPicture final : public QSGSimpleTextureNode
{
public:
    // How often each tile was drawn into the picture (tests), shared with the cache.
    using PassCounts = std::vector<std::atomic<int>>;

    struct TileSource
    {
        // The tile item's node: its items are drawn from the root node below it.
        QSGNode *itemNode = nullptr;
        // Where the tile lies in the picture, in device pixels from its top left.
        QRect pixels;
        // The tile's own size, in its item's coordinates.
        QSizeF size;
    };

    MapTiledPicture(QSGDefaultRenderContext *context, qreal devicePixelRatio);
    ~MapTiledPicture() override;

    [[nodiscard]] qreal devicePixelRatio() const { return m_devicePixelRatio; }

    // At sync. A new `generation` means new tile items: every tile is drawn anew,
    // as is a tile that moved and every tile of a picture of another size.
    void setTiles(int generation, std::vector<TileSource> tiles, const QSize &pixelSize,
                  std::shared_ptr<PassCounts> passes);

    // Before the window's pass: draws the tiles whose items changed, in one pass.
    void preprocess() override;

private:
    struct Tile;
    class Texture;

    bool ensureTarget();
    void releaseTarget();
    bool ensureClearQuad();
    // Makes the whole picture transparent, outside a pass.
    void clearPicture();
    // Makes `viewport` of the picture transparent, first thing for a tile in the pass.
    void clearViewport(const QRhiViewport &viewport);
    // Readies the tile's renderer for the pass, outside it: false if there is nothing to draw.
    bool prepare(Tile &tile);

    QSGDefaultRenderContext *m_context;
    qreal m_devicePixelRatio;
    int m_generation = -1;
    QSize m_pixelSize;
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
