// The picture of a tiled layer group, each tile drawn straight into its rectangle.
#include "presentation/map/map_tiled_picture.h"

#include <QFile>
#include <QImage>
#include <QtGui/private/qrhi_p.h>
#include <QtQuick/private/qsgdefaultrendercontext_p.h>
#include <QtQuick/private/qsgrenderer_p.h>
#include <QSGClipNode>

#include <cmath>
#include <utility>

namespace hortana::presentation {

// The picture's texture for the scene graph; the picture owns what it wraps.
class MapTiledPicture::Texture final : public QSGTexture
{
public:
    QRhiTexture *texture = nullptr;

    qint64 comparisonKey() const override { return qint64(quintptr(texture)); }
    QRhiTexture *rhiTexture() const override { return texture; }
    QSize textureSize() const override { return texture ? texture->pixelSize() : QSize(); }
    bool hasAlphaChannel() const override { return true; }
    bool hasMipmaps() const override { return false; }
};

// The items of a tile near a change, drawn over the tile's pixels they reach alone.
struct MapTiledPicture::Patch
{
    // The clip's rectangle, should the renderer stencil it; kept past the clip.
    QSGGeometry clipGeometry{QSGGeometry::defaultAttributes_Point2D(), 4};
    QSGRootNode root;
    // Owned by the root; the items hang below it.
    QSGClipNode *clip = nullptr;
    std::unique_ptr<QSGRenderer> renderer;
    // Where it is drawn this frame, in device pixels of the picture (empty: not at all).
    QRect pixels;
};

struct MapTiledPicture::Tile
{
    TileSource source;
    // Set at a change of the tile's items, read and cleared on the render thread alone.
    // Declared before the renderers, which still report letting go of their root nodes
    // as they go.
    bool dirty = true;
    // The tile is drawn whole, whatever its patch holds (new, moved, or a new picture).
    bool whole = true;
    std::unique_ptr<QSGRenderer> renderer;
    std::unique_ptr<Patch> patch;
    // Between preparing and recording the tile's pass: its renderer, root node and pixels.
    QSGRenderer *drawing = nullptr;
    QSGNode *root = nullptr;
    QRect drawn;
};

MapTiledPicture::MapTiledPicture(QSGDefaultRenderContext *context, qreal devicePixelRatio)
    : m_context(context)
    , m_devicePixelRatio(devicePixelRatio)
    , m_texture(std::make_unique<Texture>())
{
    setFlag(UsePreprocess);
    setFiltering(QSGTexture::Linear);
    setTexture(m_texture.get());
}

MapTiledPicture::~MapTiledPicture()
{
    // The renderers first: they let go of the tiles' root nodes.
    m_tiles.clear();
    releaseTarget();
    if (m_clearBindings)
        m_clearBindings->deleteLater();
    if (m_clearQuad)
        m_clearQuad->deleteLater();
}

void MapTiledPicture::setTiles(int generation, std::vector<TileSource> tiles, const QSize &pixelSize,
                               const QSizeF &size, std::shared_ptr<PassCounts> passes)
{
    m_passes = std::move(passes);
    if (generation != m_generation || tiles.size() != m_tiles.size()) {
        // The tile items before these may be gone with their nodes: nothing of theirs is kept.
        m_generation = generation;
        m_tiles.clear();
        for (TileSource &source : tiles) {
            auto tile = std::make_unique<Tile>();
            tile->source = std::move(source);
            m_tiles.push_back(std::move(tile));
        }
    } else {
        for (size_t t = 0; t < tiles.size(); ++t) {
            Tile &tile = *m_tiles[t];
            if (tiles[t].pixels != tile.source.pixels || tiles[t].origin != tile.source.origin)
                tile.dirty = tile.whole = true;
            tile.source = std::move(tiles[t]);
        }
    }
    if (pixelSize != m_pixelSize || size != m_size) {
        m_pixelSize = pixelSize;
        m_size = size;
        releaseTarget();
        for (auto &tile : m_tiles)
            tile->dirty = tile->whole = true;
    }
}

void MapTiledPicture::setChanged(size_t tile)
{
    if (tile >= m_tiles.size())
        return;
    Tile &t = *m_tiles[tile];
    t.dirty = true;
    // A patch not drawn yet (the picture was not drawn since) holds only the change before:
    // the tile is drawn whole.
    if (t.patch && !t.patch->pixels.isEmpty()) {
        t.whole = true;
        t.patch->pixels = QRect();
    }
}

QSGNode *MapTiledPicture::patchItems(size_t tile)
{
    if (tile >= m_tiles.size())
        return nullptr;
    std::unique_ptr<Patch> &patch = m_tiles[tile]->patch;
    if (!patch) {
        patch = std::make_unique<Patch>();
        patch->clip = new QSGClipNode;
        patch->clip->setIsRectangular(true);
        patch->clip->setGeometry(&patch->clipGeometry);
        patch->root.appendChildNode(patch->clip);
    }
    return patch->clip;
}

QRect MapTiledPicture::pixelsOf(const QRectF &area) const
{
    if (m_size.isEmpty())
        return {};
    const double sx = m_pixelSize.width() / m_size.width(), sy = m_pixelSize.height() / m_size.height();
    return QRect(QPoint(int(std::floor(area.left() * sx)), int(std::floor(area.top() * sy))),
                 QPoint(int(std::ceil(area.right() * sx)) - 1, int(std::ceil(area.bottom() * sy)) - 1));
}

QRectF MapTiledPicture::areaOf(const QRect &pixels) const
{
    if (m_pixelSize.isEmpty())
        return {};
    const double sx = m_size.width() / m_pixelSize.width(), sy = m_size.height() / m_pixelSize.height();
    return QRectF(pixels.x() * sx, pixels.y() * sy, pixels.width() * sx, pixels.height() * sy);
}

QRect MapTiledPicture::tilePixels(size_t tile) const
{
    return tile < m_tiles.size() ? m_tiles[tile]->source.pixels : QRect();
}

void MapTiledPicture::setPatch(size_t tile, const QRect &pixels)
{
    if (tile >= m_tiles.size() || !patchItems(tile))
        return;
    Tile &t = *m_tiles[tile];
    Patch &patch = *t.patch;
    patch.pixels = pixels & t.source.pixels;
    // The clip in the tile item's coordinates, on the patch's whole pixels.
    const QRectF rect = areaOf(patch.pixels).translated(-t.source.origin);
    QSGGeometry::updateRectGeometry(&patch.clipGeometry, rect);
    patch.clip->setClipRect(rect);
    patch.clip->markDirty(QSGNode::DirtyGeometry);
}

void MapTiledPicture::preprocess()
{
    if (!ensureTarget())
        return;
    if (!m_cleared) {
        clearPicture();
        m_cleared = true;
    }
    // All the changed tiles draw in one pass. A pass that begins on a texture an
    // earlier pass drew into first waits for that pass: a software rasteriser
    // finishes all its work there, so a pass per tile put every tile's vertex work
    // and its rasterising one after the other.
    std::vector<Tile *> drawn;
    for (size_t t = 0; t < m_tiles.size(); ++t) {
        Tile &tile = *m_tiles[t];
        const bool patched = tile.patch && !tile.patch->pixels.isEmpty();
        if (patched && !tile.whole) {
            preparePatch(tile);
            if (m_passes && t < m_passes->patched.size())
                ++m_passes->patched[t];
        } else if (!tile.dirty || !prepare(tile)) {
            continue;
        } else if (m_passes && t < m_passes->whole.size()) {
            ++m_passes->whole[t];
        }
        if (tile.patch)
            tile.patch->pixels = QRect();
        drawn.push_back(&tile);
    }
    if (drawn.empty())
        return;
    QRhiCommandBuffer *commands = m_context->currentFrameCommandBuffer();
    commands->beginPass(m_target, Qt::transparent, {1.0f, 0}, nullptr,
                        QRhiCommandBuffer::DoNotTrackResourcesForCompute);
    for (Tile *tile : drawn) {
        // The pixels drawn are cleared first, inside the pass, as the items go over them.
        clearPixels(tile->drawn);
        tile->drawing->renderSceneInline();
        tile->root->markDirty(QSGNode::DirtyForceUpdate);
    }
    commands->endPass();
}

void MapTiledPicture::clearPicture()
{
    QImage transparent(m_pixelSize, QImage::Format_RGBA8888_Premultiplied);
    transparent.fill(Qt::transparent);
    const QRhiTextureSubresourceUploadDescription upload(transparent);
    QRhiResourceUpdateBatch *batch = m_context->rhi()->nextResourceUpdateBatch();
    batch->uploadTexture(m_texture->texture, QRhiTextureUploadDescription({0, 0, upload}));
    m_context->currentFrameCommandBuffer()->resourceUpdate(batch);
}

bool MapTiledPicture::ensureTarget()
{
    if (m_target)
        return true;
    QRhi *rhi = m_context->rhi();
    if (!rhi || m_pixelSize.isEmpty())
        return false;
    auto *texture = rhi->newTexture(QRhiTexture::RGBA8, m_pixelSize, 1, QRhiTexture::RenderTarget);
    if (!texture->create()) {
        qWarning("MapTiledPicture: no texture of %dx%d", m_pixelSize.width(), m_pixelSize.height());
        delete texture;
        return false;
    }
    m_texture->texture = texture;
    // Each pass draws one tile's rectangle and keeps the rest of the picture.
    m_target = rhi->newTextureRenderTarget({QRhiColorAttachment(texture)}, QRhiTextureRenderTarget::PreserveColorContents);
    m_pass = m_target->newCompatibleRenderPassDescriptor();
    m_target->setRenderPassDescriptor(m_pass);
    if (!m_target->create()) {
        qWarning("MapTiledPicture: no render target of %dx%d", m_pixelSize.width(), m_pixelSize.height());
        releaseTarget();
        return false;
    }
    m_cleared = false;
    // Nothing of the tiles is in the new texture.
    for (auto &tile : m_tiles)
        tile->dirty = tile->whole = true;
    // The texture the window's material samples is another one now.
    markDirty(DirtyMaterial);
    if (!ensureClearQuad()) {
        releaseTarget();
        return false;
    }
    return true;
}

bool MapTiledPicture::ensureClearQuad()
{
    QRhi *rhi = m_context->rhi();
    const auto shader = [](const char *name) {
        QFile file(u":/qt/qml/Hortana/Map/shaders/"_qs + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? QShader::fromSerialized(file.readAll()) : QShader();
    };
    const QShader vertex = shader("tile_clear.vert.qsb"), fragment = shader("tile_clear.frag.qsb");
    if (!vertex.isValid() || !fragment.isValid()) {
        qWarning("MapTiledPicture: the tile clearing shaders are missing");
        return false;
    }
    if (!m_clearQuad) {
        static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        m_clearQuad = rhi->newBuffer(QRhiBuffer::Immutable, QRhiBuffer::VertexBuffer, sizeof(corners));
        m_clearBindings = rhi->newShaderResourceBindings();
        if (!m_clearQuad->create() || !m_clearBindings->create()) {
            qWarning("MapTiledPicture: no buffers to clear a tile with");
            return false;
        }
        QRhiResourceUpdateBatch *batch = rhi->nextResourceUpdateBatch();
        batch->uploadStaticBuffer(m_clearQuad, corners);
        m_context->currentFrameCommandBuffer()->resourceUpdate(batch);
    }
    // Written as it is, with no blending and no depth, over the whole viewport.
    m_clearPipeline = rhi->newGraphicsPipeline();
    m_clearPipeline->setTopology(QRhiGraphicsPipeline::TriangleStrip);
    m_clearPipeline->setShaderStages({{QRhiShaderStage::Vertex, vertex}, {QRhiShaderStage::Fragment, fragment}});
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(2 * sizeof(float))});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float2, 0)});
    m_clearPipeline->setVertexInputLayout(layout);
    m_clearPipeline->setShaderResourceBindings(m_clearBindings);
    m_clearPipeline->setRenderPassDescriptor(m_pass);
    if (!m_clearPipeline->create()) {
        qWarning("MapTiledPicture: no pipeline to clear a tile with");
        return false;
    }
    return true;
}

void MapTiledPicture::clearPixels(const QRect &pixels)
{
    // The viewport counts from the framebuffer's bottom left, and the picture's rows from
    // its top as the window samples them: on a framebuffer whose y runs up they are one.
    const bool yUp = m_context->rhi()->isYUpInFramebuffer();
    const int y = yUp ? pixels.y() : m_pixelSize.height() - pixels.y() - pixels.height();
    QRhiCommandBuffer *commands = m_context->currentFrameCommandBuffer();
    commands->setGraphicsPipeline(m_clearPipeline);
    commands->setViewport(QRhiViewport(float(pixels.x()), float(y), float(pixels.width()), float(pixels.height())));
    commands->setShaderResources(m_clearBindings);
    const QRhiCommandBuffer::VertexInput quad(m_clearQuad, 0);
    commands->setVertexInput(0, 1, &quad);
    commands->draw(4);
}

void MapTiledPicture::releaseTarget()
{
    // The window's pass of this frame may still read the texture: it goes at the frame's end.
    if (m_clearPipeline)
        m_clearPipeline->deleteLater();
    m_clearPipeline = nullptr;
    if (m_target)
        m_target->deleteLater();
    if (m_pass)
        m_pass->deleteLater();
    if (m_texture->texture)
        m_texture->texture->deleteLater();
    m_target = nullptr;
    m_pass = nullptr;
    m_texture->texture = nullptr;
}

bool MapTiledPicture::prepare(Tile &tile)
{
    // The tile item's root node sits below its transform, opacity and clip nodes;
    // what hides the tiles from the window's scene lies above it.
    QSGNode *root = tile.source.itemNode;
    while (root && root->type() != QSGNode::RootNodeType)
        root = root->firstChild();
    if (!root || tile.source.pixels.isEmpty())
        return false;
    if (!tile.renderer) {
        // The tiles draw in their items' order, which needs no depth buffer; the
        // picture then has none to clear for every tile's pass.
        tile.renderer.reset(m_context->createRenderer(QSGRendererInterface::RenderMode2DNoDepthBuffer));
        bool *dirty = &tile.dirty;
        QObject::connect(tile.renderer.get(), &QSGAbstractRenderer::sceneGraphChanged, [dirty] { *dirty = true; });
    }
    QSGRenderer *renderer = tile.renderer.get();
    if (renderer->rootNode() != root)
        renderer->setRootNode(static_cast<QSGRootNode *>(root));
    // The tile's nodes also belong to the window's scene: their matrices and
    // opacities are worked out again from the tile's root for this pass, and again
    // for the window after it.
    root->markDirty(QSGNode::DirtyForceUpdate);
    renderer->nodeChanged(root, QSGNode::DirtyForceUpdate);
    tile.dirty = tile.whole = false;
    tile.drawing = renderer;
    tile.root = root;
    tile.drawn = tile.source.pixels;
    place(*renderer, tile);
    return true;
}

void MapTiledPicture::preparePatch(Tile &tile)
{
    Patch &patch = *tile.patch;
    if (!patch.renderer) {
        patch.renderer.reset(m_context->createRenderer(QSGRendererInterface::RenderMode2DNoDepthBuffer));
        patch.renderer->setRootNode(&patch.root);
    }
    // The tile's own nodes changed as well; what they show outside the patch did not.
    tile.dirty = false;
    tile.drawing = patch.renderer.get();
    tile.root = &patch.root;
    tile.drawn = patch.pixels;
    place(*patch.renderer, tile);
}

void MapTiledPicture::place(QSGRenderer &renderer, const Tile &tile)
{
    // The picture's rows run from its top as the window samples them: on a
    // framebuffer whose y runs up, the tile is drawn upside down.
    QRhi *rhi = m_context->rhi();
    const bool yUp = rhi->isYUpInFramebuffer();
    renderer.setDevicePixelRatio(m_devicePixelRatio);
    renderer.setDeviceRect(m_pixelSize);
    renderer.setViewportRect(m_pixelSize);
    QSGAbstractRenderer::MatrixTransformFlags flags;
    if (!rhi->isYUpInNDC())
        flags |= QSGAbstractRenderer::MatrixTransformFlipY;
    const QRectF picture(-tile.source.origin, m_size);
    renderer.setProjectionMatrixToRect(
        yUp ? QRectF(picture.left(), picture.bottom(), picture.width(), -picture.height()) : picture, flags);
    renderer.setClearColor(Qt::transparent);
    QSGRenderTarget target(m_target);
    target.rpDesc = m_pass;
    target.cb = m_context->currentFrameCommandBuffer();
    renderer.setRenderTarget(target);
    // Its batches and their uploads, outside the pass; its draws are recorded into the pass.
    renderer.prepareSceneInline();
}

} // namespace hortana::presentation
