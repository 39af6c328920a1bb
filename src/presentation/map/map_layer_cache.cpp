// A group of map layers drawn as one picture that follows the camera.
#include "presentation/map/map_layer_cache.h"

#include "presentation/map/map_layer.h"
#include "presentation/map/map_layer_tile.h"
#include "presentation/map/map_tiled_picture.h"
#include "presentation/map/map_view.h"

#include <QQuickWindow>
#include <QtMath>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qsgdefaultrendercontext_p.h>

#include <cmath>
#include <utility>

namespace hortana::presentation {

MapLayerCache::MapLayerCache(QQuickItem *parent)
    : QQuickItem(parent)
    , m_follower(new MapPictureFollower(this))
{
    // The tiled group's picture.
    setFlag(ItemHasContents);
    connect(m_follower, &MapPictureFollower::fitted, this, [this] {
        placeLayers();
        placeTiles();
    });
    connect(m_follower, &MapPictureFollower::redraw, this, [this](bool zoomChanged, bool bearingChanged) {
        for (MapLayer *layer : layers())
            layer->onCameraChanged(zoomChanged, bearingChanged);
    });
    // The base constructor set the parent before this class existed.
    if (parent) {
        m_follower->setMap(qobject_cast<MapView *>(parent));
        emit mapChanged();
    }
}

void MapLayerCache::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemParentHasChanged) {
        m_follower->setMap(qobject_cast<MapView *>(data.item));
        emit mapChanged();
    }
    if ((change == ItemChildAddedChange || change == ItemChildRemovedChange) && qobject_cast<MapLayer *>(data.item)) {
        if (change == ItemChildAddedChange)
            data.item->setPosition(QPointF(margin(), margin()));
        scheduleTiles();
    }
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, data);
}

void MapLayerCache::setCached(bool cached)
{
    if (cached == isCached())
        return;
    m_follower->setFollowing(cached);
    setTilesCached();
    emit cachedChanged();
}

QList<MapLayer *> MapLayerCache::layers() const
{
    QList<MapLayer *> result;
    for (QQuickItem *child : childItems()) {
        if (auto *layer = qobject_cast<MapLayer *>(child))
            result.append(layer);
    }
    return result;
}

void MapLayerCache::placeLayers()
{
    for (MapLayer *layer : layers())
        layer->setPosition(QPointF(margin(), margin()));
}

void MapLayerCache::setTileColumns(int columns)
{
    columns = std::max(0, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    scheduleTiles();
    emit tilesChanged();
}

void MapLayerCache::setTileRows(int rows)
{
    rows = std::max(0, rows);
    if (rows == m_rows)
        return;
    m_rows = rows;
    scheduleTiles();
    emit tilesChanged();
}

QQuickItem *MapLayerCache::tileShare(const MapLayer *layer, int tile) const
{
    const auto found = m_shares.constFind(layer);
    return found != m_shares.constEnd() && tile >= 0 && tile < found->size() ? found->at(tile) : nullptr;
}

void MapLayerCache::scheduleTiles()
{
    // Not while a child is being added: making the tiles adds children too.
    if (m_tilesPending)
        return;
    m_tilesPending = true;
    QMetaObject::invokeMethod(this, &MapLayerCache::makeTiles, Qt::QueuedConnection);
}

void MapLayerCache::makeTiles()
{
    m_tilesPending = false;
    setTilesHidden(false);
    const QList<QQuickItem *> old = std::exchange(m_tiles, {});
    m_shares.clear();
    for (QQuickItem *tile : old) {
        tile->setParentItem(nullptr);
        tile->deleteLater();
    }
    const QList<MapLayer *> drawn = layers();
    if (!m_tileHolder && tileCount() > 0)
        m_tileHolder = new QQuickItem(this);
    for (int t = 0; t < tileCount(); ++t) {
        auto *tile = new QQuickItem(m_tileHolder);
        tile->setObjectName(u"mapLayerTile"_qs);
        tile->setClip(true);
        for (MapLayer *layer : drawn) {
            if (!layer->supportsTiles())
                qWarning("MapLayerCache: %s cannot be drawn in tiles", layer->metaObject()->className());
            m_shares[layer].append(new MapLayerTile(layer, t, tile));
        }
        m_tiles.append(tile);
    }
    ++m_tileGeneration;
    m_tilePasses = std::make_shared<MapTiledPicture::PassCounts>(size_t(m_tiles.size()));
    setTilesCached();
    placeTiles();
}

int MapLayerCache::tilePasses(int tile) const
{
    return m_tilePasses && tile >= 0 && size_t(tile) < m_tilePasses->size() ? (*m_tilePasses)[size_t(tile)].load() : 0;
}

void MapLayerCache::setTilesCached()
{
    // Only a scene graph over a graphics API draws into the picture's texture; a
    // software one draws the tiles' items as they are.
    setTilesHidden(isCached() && QSGRendererInterface::isApiRhiBased(QQuickWindow::graphicsApi()));
}

void MapLayerCache::setTilesHidden(bool hidden)
{
    if (hidden == m_tilesHidden || !m_tileHolder)
        return;
    m_tilesHidden = hidden;
    // Drawn into the picture, each tile keeps a scene of its own, and the window's
    // scene leaves out all of them at their holder: a frame of a pan then walks past
    // one node, not every tile's.
    if (hidden)
        QQuickItemPrivate::get(m_tileHolder)->refFromEffectItem(true);
    else
        QQuickItemPrivate::get(m_tileHolder)->derefFromEffectItem(true);
    for (QQuickItem *tile : std::as_const(m_tiles)) {
        if (hidden)
            QQuickItemPrivate::get(tile)->refFromEffectItem(false);
        else
            QQuickItemPrivate::get(tile)->derefFromEffectItem(false);
    }
    update();
}

QSGNode *MapLayerCache::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *picture = static_cast<MapTiledPicture *>(old);
    auto *context = qobject_cast<QSGDefaultRenderContext *>(QQuickItemPrivate::get(this)->sceneGraphRenderContext());
    // Until the tiles are placed there is nothing to draw.
    const bool placed = m_columnTexels.size() == size_t(m_columns) + 1 && m_rowTexels.size() == size_t(m_rows) + 1;
    if (!m_tilesHidden || m_tiles.isEmpty() || !placed || !context || !context->rhi() || !window()) {
        delete picture;
        return nullptr;
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    if (picture && picture->devicePixelRatio() != ratio) {
        delete picture;
        picture = nullptr;
    }
    if (!picture)
        picture = new MapTiledPicture(context, ratio);
    const auto pixel = [ratio](int texel) { return int(std::lround(texel * ratio)); };
    std::vector<MapTiledPicture::TileSource> sources;
    sources.reserve(size_t(m_tiles.size()));
    for (int t = 0; t < int(m_tiles.size()); ++t) {
        QQuickItem *tile = m_tiles[t];
        const size_t c = size_t(t % m_columns), r = size_t(t / m_columns);
        const QPoint topLeft(pixel(m_columnTexels[c]), pixel(m_rowTexels[r]));
        const QPoint bottomRight(pixel(m_columnTexels[c + 1]), pixel(m_rowTexels[r + 1]));
        sources.push_back({QQuickItemPrivate::get(tile)->itemNode(), QRect(topLeft, bottomRight - QPoint(1, 1)),
                           tile->size()});
    }
    picture->setTiles(m_tileGeneration, std::move(sources),
                      QSize(pixel(m_columnTexels.back()), pixel(m_rowTexels.back())), m_tilePasses);
    picture->setRect(QRectF(0, 0, width(), height()));
    return picture;
}

void MapLayerCache::placeTiles()
{
    m_columnEdges.clear();
    m_rowEdges.clear();
    m_columnTexels.clear();
    m_rowTexels.clear();
    if (!isTiled())
        return;
    // The group's picture has a texel per whole unit of its size rounded up (times the
    // pixel ratio), which a size in fractions of a pixel stretches a little. Tiles that lie
    // on those texels draw the same pixels one picture of all their items would, meeting
    // without a seam or an overlap.
    const QSize texels(std::max(1, qCeil(width())), std::max(1, qCeil(height())));
    const auto edges = [](int texelCount, double length, int parts, std::vector<double> &at, std::vector<int> &texel) {
        for (int i = 0; i <= parts; ++i) {
            texel.push_back(int(std::lround(double(texelCount) * i / parts)));
            at.push_back(texel.back() * length / texelCount);
        }
    };
    edges(texels.width(), width(), m_columns, m_columnEdges, m_columnTexels);
    edges(texels.height(), height(), m_rows, m_rowEdges, m_rowTexels);
    for (int t = 0; t < int(m_tiles.size()); ++t) {
        QQuickItem *tile = m_tiles[t];
        const size_t c = size_t(t % m_columns), r = size_t(t / m_columns);
        tile->setPosition(QPointF(m_columnEdges[c], m_rowEdges[r]));
        tile->setSize(QSizeF(m_columnEdges[c + 1] - m_columnEdges[c], m_rowEdges[r + 1] - m_rowEdges[r]));
        // Each share lies where its layer lies, in the tile's coordinates.
        for (QQuickItem *share : tile->childItems()) {
            if (auto *piece = qobject_cast<MapLayerTile *>(share); piece && piece->layer()) {
                piece->setPosition(piece->layer()->position() - tile->position());
                piece->setSize(piece->layer()->size());
            }
        }
    }
    for (MapLayer *layer : layers())
        layer->onTilesChanged();
    update();
}

} // namespace hortana::presentation
