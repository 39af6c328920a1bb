// The picture of a tiled layer group, each tile drawn straight into its rectangle.
#include "presentation/map/map_tiled_picture.h"

#include <QFile>
#include <QImage>
#include <QtGui/private/qrhi_p.h>
#include <QtQuick/private/qsgdefaultrendercontext_p.h>
#include <QtQuick/private/qsgrenderer_p.h>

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

struct MapTiledPicture::Tile
{
    TileSource source;
    // Set at a change of the tile's items, read and cleared on the render thread alone.
    // Declared before the renderer, which still reports letting go of its root node
    // as it goes.
    bool dirty = true;
    std::unique_ptr<QSGRenderer> renderer;
    // Between preparing and recording the tile's pass.
    QSGRootNode *root = nullptr;
    QRhiViewport viewport;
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
                               std::shared_ptr<PassCounts> passes)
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
            tile.dirty = tile.dirty || tiles[t].pixels != tile.source.pixels || tiles[t].size != tile.source.size;
            tile.source = std::move(tiles[t]);
        }
    }
    if (pixelSize != m_pixelSize) {
        m_pixelSize = pixelSize;
        releaseTarget();
        for (auto &tile : m_tiles)
            tile->dirty = true;
    }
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
        if (m_tiles[t]->dirty && prepare(*m_tiles[t])) {
            drawn.push_back(m_tiles[t].get());
            if (m_passes && t < m_passes->size())
                ++(*m_passes)[t];
        }
    }
    if (drawn.empty())
        return;
    QRhiCommandBuffer *commands = m_context->currentFrameCommandBuffer();
    commands->beginPass(m_target, Qt::transparent, {1.0f, 0}, nullptr,
                        QRhiCommandBuffer::DoNotTrackResourcesForCompute);
    for (Tile *tile : drawn) {
        // The tile's rectangle is cleared first, inside the pass, as its items go over it.
        clearViewport(tile->viewport);
        tile->renderer->renderSceneInline();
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

void MapTiledPicture::clearViewport(const QRhiViewport &viewport)
{
    QRhiCommandBuffer *commands = m_context->currentFrameCommandBuffer();
    commands->setGraphicsPipeline(m_clearPipeline);
    commands->setViewport(viewport);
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
    tile.root = static_cast<QSGRootNode *>(root);
    if (renderer->rootNode() != tile.root)
        renderer->setRootNode(tile.root);
    // The tile's nodes also belong to the window's scene: their matrices and
    // opacities are worked out again from the tile's root for this pass, and again
    // for the window after it.
    root->markDirty(QSGNode::DirtyForceUpdate);
    renderer->nodeChanged(root, QSGNode::DirtyForceUpdate);
    tile.dirty = false;

    const QRect &pixels = tile.source.pixels;

    // The picture's rows run from its top as the window samples them: on a
    // framebuffer whose y runs up, the tile is drawn upside down, and its
    // viewport counted from the other end.
    QRhi *rhi = m_context->rhi();
    const bool yUp = rhi->isYUpInFramebuffer();
    const QSizeF size = tile.source.size;
    renderer->setDevicePixelRatio(m_devicePixelRatio);
    renderer->setDeviceRect(m_pixelSize);
    const QRect viewport(pixels.x(), yUp ? m_pixelSize.height() - pixels.y() - pixels.height() : pixels.y(),
                         pixels.width(), pixels.height());
    renderer->setViewportRect(viewport);
    tile.viewport = QRhiViewport(float(viewport.x()), float(m_pixelSize.height() - viewport.y() - viewport.height()),
                                 float(viewport.width()), float(viewport.height()));
    QSGAbstractRenderer::MatrixTransformFlags flags;
    if (!rhi->isYUpInNDC())
        flags |= QSGAbstractRenderer::MatrixTransformFlipY;
    renderer->setProjectionMatrixToRect(
        yUp ? QRectF(0, size.height(), size.width(), -size.height()) : QRectF(QPointF(), size), flags);
    renderer->setClearColor(Qt::transparent);
    QSGRenderTarget target(m_target);
    target.rpDesc = m_pass;
    target.cb = m_context->currentFrameCommandBuffer();
    renderer->setRenderTarget(target);
    // Its batches and their uploads, outside the pass; its draws are recorded into the pass.
    renderer->prepareSceneInline();
    return true;
}

} // namespace hortana::presentation
