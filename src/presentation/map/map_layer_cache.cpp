// A group of map layers drawn as one picture that follows the camera.
#include "presentation/map/map_layer_cache.h"

#include "presentation/map/map_layer.h"
#include "presentation/map/map_layer_tile.h"
#include "presentation/map/map_tiled_picture.h"
#include "presentation/map/map_view.h"

#include <QQuickWindow>
#include <QSGTransformNode>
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
    // A layer shown, hidden or faded changes every tile it draws into: the picture learns
    // of it at sync, where its tiles' changes are worked out.
    for (MapLayer *layer : drawn) {
        connect(layer, &QQuickItem::visibleChanged, this, &QQuickItem::update, Qt::UniqueConnection);
        connect(layer, &QQuickItem::opacityChanged, this, &QQuickItem::update, Qt::UniqueConnection);
    }
    if (!m_tileHolder && tileCount() > 0)
        m_tileHolder = new QQuickItem(this);
    for (int t = 0; t < tileCount(); ++t) {
        auto *tile = new QQuickItem(m_tileHolder);
        tile->setObjectName(u"mapLayerTile"_qs);
        // The tile's shares clip to it below its root node, where the picture's passes see the
        // clip: they draw over the whole picture and the clip keeps each tile to its pixels.
        auto *clip = new QQuickItem(tile);
        clip->setClip(true);
        for (MapLayer *layer : drawn) {
            if (!layer->supportsTiles())
                qWarning("MapLayerCache: %s cannot be drawn in tiles", layer->metaObject()->className());
            m_shares[layer].append(new MapLayerTile(layer, t, clip));
        }
        m_tiles.append(tile);
    }
    ++m_tileGeneration;
    m_tilePasses = std::make_shared<MapTiledPicture::PassCounts>(size_t(m_tiles.size()));
    setTilesCached();
    placeTiles();
}

namespace {

int countOf(const std::vector<std::atomic<int>> *counts, int tile)
{
    return counts && tile >= 0 && size_t(tile) < counts->size() ? (*counts)[size_t(tile)].load() : 0;
}

} // namespace

int MapLayerCache::tilePasses(int tile) const
{
    return countOf(m_tilePasses ? &m_tilePasses->whole : nullptr, tile);
}

int MapLayerCache::tilePatches(int tile) const
{
    return countOf(m_tilePasses ? &m_tilePasses->patched : nullptr, tile);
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
    const bool fresh = !picture;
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
                           tile->position()});
    }
    picture->setTiles(m_tileGeneration, std::move(sources),
                      QSize(pixel(m_columnTexels.back()), pixel(m_rowTexels.back())), size(), m_tilePasses);
    picture->setRect(QRectF(0, 0, width(), height()));
    patchTiles(*picture, fresh);
    return picture;
}

namespace {

// Past this share of a tile's pixels, drawing the tile whole costs less than finding its patch.
constexpr double mostOfATile = 0.4;

} // namespace

void MapLayerCache::patchTiles(MapTiledPicture &picture, bool fresh)
{
    const QList<MapLayer *> drawn = layers();
    const size_t count = size_t(m_tiles.size());
    if (fresh || m_drawnGeneration != m_tileGeneration || m_drawn.size() != size_t(drawn.size()))
        m_drawn.assign(size_t(drawn.size()), {});
    m_drawnGeneration = m_tileGeneration;
    // Per tile, what changed in the picture's item coordinates; whole: every pixel may have.
    std::vector<QRectF> changed(count);
    std::vector<char> whole(count, 0), touched(count, 0);
    for (qsizetype l = 0; l < drawn.size(); ++l) {
        const MapLayer *layer = drawn[l];
        DrawnLayer &before = m_drawn[size_t(l)];
        // A layer placed, textured, shown or faded otherwise changes every pixel it draws; so
        // does its first drawing. A patch is drawn at full opacity alone.
        const bool same = before.layer == layer && before.seed == layer->tileSeed() &&
                          before.visible == layer->isVisible() && before.opacity == layer->opacity() &&
                          before.position == layer->position() && before.tiles.size() == count &&
                          layer->opacity() == 1.0;
        before.layer = layer;
        before.seed = layer->tileSeed();
        before.visible = layer->isVisible();
        before.opacity = layer->opacity();
        before.position = layer->position();
        before.tiles.resize(count);
        for (size_t t = 0; t < count; ++t) {
            DrawnShare &share = before.tiles[t];
            const quint64 key = layer->tileKey(int(t));
            if (same && key == share.key)
                continue;
            touched[t] = 1;
            const std::vector<int> &members = layer->tileMembers(int(t));
            if (!same) {
                whole[t] = 1;
            } else if (layer->isVisible()) {
                // The items between the stretch the list begins with as before and the one it
                // ends with as before: past them, each pixel shows the items it showed, in
                // the same order.
                const size_t was = share.tokens.size(), is = members.size();
                size_t first = 0, last = 0;
                while (first < was && first < is && share.tokens[first] == layer->tileItemToken(members[first]))
                    ++first;
                while (last < was - first && last < is - first &&
                       share.tokens[was - 1 - last] == layer->tileItemToken(members[is - 1 - last]))
                    ++last;
                QRectF area;
                for (size_t i = first; i < was - last; ++i)
                    area |= share.boxes[i];
                for (size_t i = first; i < is - last; ++i)
                    area |= layer->tileItemBox(members[i]);
                // Another key for the same items: their tile moved, which the picture draws whole.
                if (area.isEmpty())
                    whole[t] = 1;
                else
                    changed[t] |= area.translated(layer->position());
            }
            share.key = key;
            share.tokens.resize(members.size());
            share.boxes.resize(members.size());
            for (size_t i = 0; i < members.size(); ++i) {
                share.tokens[i] = layer->tileItemToken(members[i]);
                share.boxes[i] = layer->tileItemBox(members[i]);
            }
        }
    }
    for (size_t t = 0; t < count; ++t) {
        if (!touched[t])
            continue;
        picture.setChanged(t);
        const QRect tile = picture.tilePixels(t);
        const QRect pixels = picture.pixelsOf(changed[t]) & tile;
        if (whole[t] || pixels.isEmpty() ||
            double(pixels.width()) * pixels.height() > mostOfATile * double(tile.width()) * tile.height())
            continue;
        // Every item of the tile that reaches into those pixels, layer by layer in the tile's
        // order, each layer placed as its share in the tile places it.
        QSGNode *items = picture.patchItems(t);
        const QRectF area = picture.areaOf(pixels).adjusted(-1, -1, 1, 1);
        for (qsizetype l = 0; l < drawn.size(); ++l) {
            MapLayer *layer = drawn[l];
            auto *placed = static_cast<QSGTransformNode *>(items->childAtIndex(int(l)));
            if (!placed) {
                placed = new QSGTransformNode;
                items->appendChildNode(placed);
            }
            const QQuickItem *share = tileShare(layer, int(t));
            QMatrix4x4 matrix;
            matrix.translate(share->x(), share->y());
            if (placed->matrix() != matrix)
                placed->setMatrix(matrix);
            std::vector<int> near;
            if (layer->isVisible()) {
                const QRectF reach = area.translated(-layer->position());
                for (int member : layer->tileMembers(int(t))) {
                    if (layer->tileItemBox(member).intersects(reach))
                        near.push_back(member);
                }
            }
            QSGNode *old = placed->firstChild();
            QSGNode *node = layer->updateItemsNode(old, near);
            if (!old)
                placed->appendChildNode(node);
        }
        picture.setPatch(t, pixels);
    }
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
        QQuickItem *clip = tile->childItems().value(0);
        if (!clip)
            continue;
        clip->setSize(tile->size());
        for (QQuickItem *share : clip->childItems()) {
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
