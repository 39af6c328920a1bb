// Base of the map's layers.
#include "presentation/map/map_layer.h"

#include "presentation/map/map_layer_cache.h"
#include "presentation/map/map_layer_tile.h"

#include <QSGGeometryNode>
#include <QSGTransformNode>

#include <cmath>

namespace hortana::presentation {

MapLayer::MapLayer(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, &MapLayer::markDirty);
    // The base constructor set the parent before this class existed.
    if (parent)
        attach(parent);
}

void MapLayer::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemParentHasChanged)
        attach(data.item);
    QQuickItem::itemChange(change, data);
}

void MapLayer::attach(QQuickItem *parent)
{
    // By their handles: a map being destroyed takes its children's parent away
    // when it is only a QQuickItem any more, and must not be used as a MapView.
    for (const QMetaObject::Connection &connection : std::as_const(m_attachment))
        disconnect(connection);
    m_attachment.clear();
    m_cache = qobject_cast<MapLayerCache *>(parent);
    if (m_cache) {
        // The group may find its map only after its layers were given to it.
        m_attachment << connect(m_cache, &MapLayerCache::mapChanged, this, [this] { attach(parentItem()); });
        m_map = m_cache->map();
    } else {
        m_map = qobject_cast<MapView *>(parent);
    }
    if (!m_map)
        return;
    const auto fill = [this] { setSize(m_map->size()); };
    m_attachment << connect(m_map, &QQuickItem::widthChanged, this, fill)
                 << connect(m_map, &QQuickItem::heightChanged, this, fill)
                 << connect(m_map, &MapView::readyChanged, this, &MapLayer::markDirty);
    fill();
    markDirty();
}

double MapLayer::buildReach() const
{
    return std::hypot(width(), height()) + 64.0;
}

MapViewport MapLayer::viewport() const
{
    if (m_cache)
        return m_cache->viewport();
    return m_map ? m_map->viewport() : MapViewport{};
}

void MapLayer::onCameraChanged(bool zoomChanged, bool bearingChanged)
{
    const MapViewport view = viewport();
    if (m_built && m_cullsToView) {
        const QPointF drift = view.centerWorld * std::exp2(m_frame.zoom - view.zoom) - m_frame.origin;
        if (std::abs(drift.x()) > width() * 0.4 || std::abs(drift.y()) > height() * 0.4)
            markDirty();
    }
    // A tile's share takes its placement from the split made at polish.
    if (drawsInTiles())
        polish();
    // A cached group calls only once its camera rests or strays: build at once.
    const bool resting = m_cache && m_cache->isCached();
    if (!m_built) {
        markDirty();
    } else if (upright()) {
        if (zoomChanged || bearingChanged)
            markDirty();
    } else if (zoomChanged) {
        if (resting || std::abs(view.zoom - m_frame.zoom) > 0.3)
            markDirty();
        else
            m_settle.start();
    }
    update();
}

void MapLayer::markDirty()
{
    m_dirty = true;
    polish();
    update();
}

void MapLayer::updatePolish()
{
    if (!m_map || !m_map->isReady())
        return;
    if (m_dirty) {
        m_settle.stop();
        m_frame = viewport().frame();
        rebuild(m_frame);
        m_dirty = false;
        m_built = true;
        m_uploadPending = true;
        update();
    }
    if (drawsInTiles())
        splitTiles();
}

bool MapLayer::drawsInTiles() const
{
    return m_cache && m_cache->isTiled();
}

void MapLayer::onTilesChanged()
{
    polish();
    update();
}

namespace {

quint64 mixed(quint64 key, quint64 value)
{
    // splitmix64's finaliser over the running key: order matters, as it does for drawing.
    quint64 z = key ^ (value + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void MapLayer::splitTiles()
{
    const int count = m_cache->tileCount();
    std::vector<TileItem> items;
    if (m_built)
        tileItems(items);
    const QMatrix4x4 placed = viewport().layerMatrix(m_frame, upright());
    quint64 seed = mixed(qHashBits(placed.constData(), 16 * sizeof(float)), tileSalt());
    seed = mixed(seed, quint64(m_built));
    // The tiles' edges in this layer's coordinates.
    const QPointF at = position();
    const std::vector<double> &columnEdges = m_cache->tileColumnEdges();
    const std::vector<double> &rowEdges = m_cache->tileRowEdges();
    m_tileSeed = seed;
    m_itemBoxes.assign(items.size(), QRectF());
    m_itemTokens.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        m_itemTokens[i] = items[i].token;
    if (columnEdges.size() < 2 || rowEdges.size() < 2 || count != int((columnEdges.size() - 1) * (rowEdges.size() - 1))) {
        m_tileMembers.clear();
        m_tileKeys.clear();
        return;
    }
    const int columns = int(columnEdges.size()) - 1;
    std::vector<double> xs(columnEdges.size()), ys(rowEdges.size());
    for (size_t i = 0; i < xs.size(); ++i)
        xs[i] = columnEdges[i] - at.x();
    for (size_t i = 0; i < ys.size(); ++i)
        ys[i] = rowEdges[i] - at.y();
    m_tileMembers.assign(size_t(count), {});
    m_tileKeys.assign(size_t(count), 0);
    for (int t = 0; t < count; ++t) {
        const int c = t % columns, r = t / columns;
        m_tileKeys[size_t(t)] = mixed(mixed(mixed(seed, qHash(xs[size_t(c)])), qHash(ys[size_t(r)])),
                                      qHash(xs[size_t(c) + 1] + 1e6 * ys[size_t(r) + 1]));
    }
    // A pixel more on each side: lines and snapped vertices may colour a pixel their box only touches.
    const auto firstAfter = [](const std::vector<double> &edges, double value) {
        int i = 0;
        while (i + 2 < int(edges.size()) && edges[size_t(i) + 1] <= value)
            ++i;
        return i;
    };
    for (int i = 0; i < int(items.size()); ++i) {
        const TileItem &item = items[size_t(i)];
        if (item.bounds.isNull())
            continue;
        const QRectF box = placed.mapRect(item.bounds).adjusted(-1, -1, 1, 1);
        m_itemBoxes[size_t(i)] = box;
        if (box.right() <= xs.front() || box.left() >= xs.back() || box.bottom() <= ys.front() ||
            box.top() >= ys.back())
            continue;
        const int c0 = firstAfter(xs, box.left()), c1 = firstAfter(xs, box.right());
        const int r0 = firstAfter(ys, box.top()), r1 = firstAfter(ys, box.bottom());
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const size_t t = size_t(r * columns + c);
                m_tileMembers[t].push_back(i);
                m_tileKeys[t] = mixed(m_tileKeys[t], item.token);
            }
        }
    }
    bool changed = false;
    for (int t = 0; t < count; ++t) {
        if (QQuickItem *share = m_cache->tileShare(this, t);
            share && static_cast<MapLayerTile *>(share)->uploadedKey() != m_tileKeys[size_t(t)]) {
            share->update();
            changed = true;
        }
    }
    // The group works out at sync which pixels of the changed tiles to draw again.
    if (changed)
        m_cache->update();
}

const std::vector<int> &MapLayer::tileMembers(int tile) const
{
    static const std::vector<int> none;
    return size_t(tile) < m_tileMembers.size() ? m_tileMembers[size_t(tile)] : none;
}

quint64 MapLayer::tileKey(int tile) const
{
    return size_t(tile) < m_tileKeys.size() ? m_tileKeys[size_t(tile)] : 0;
}

QSGNode *MapLayer::updateTileNode(QSGNode *old, int tile)
{
    return updateItemsNode(old, tileMembers(tile));
}

QSGNode *MapLayer::updateItemsNode(QSGNode *old, const std::vector<int> &members)
{
    auto *root = static_cast<QSGTransformNode *>(old);
    if (!root)
        root = createRoot();
    uploadTile(root, members);
    const QMatrix4x4 placed = viewport().layerMatrix(m_frame, upright());
    if (root->matrix() != placed)
        root->setMatrix(placed);
    return root;
}

void MapLayer::tileItems(std::vector<TileItem> &) const {}

void MapLayer::uploadTile(QSGTransformNode *, const std::vector<int> &) {}

void MapLayer::markGeometryChanged(QSGGeometryNode *node, bool wasEmpty)
{
    // The scene graph leaves a node it first met without vertices out of its batches,
    // and a geometry change alone does not bring it in: a layer that started empty
    // would show its first shapes only once something else changed on screen.
    // A material change makes the renderer batch the node again.
    if (wasEmpty && node->geometry()->vertexCount() > 0)
        node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    else
        node->markDirty(QSGNode::DirtyGeometry);
}

QSGTransformNode *MapLayer::createRoot()
{
    return new QSGTransformNode;
}

QSGNode *MapLayer::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *root = static_cast<QSGTransformNode *>(old);
    if (!root)
        root = createRoot();
    if (!m_map || !m_map->isReady())
        return root;
    if (drawsInTiles()) {
        // The tiles' shares draw what this layer built; a build drawn here before goes.
        while (QSGNode *child = root->firstChild()) {
            root->removeChildNode(child);
            delete child;
        }
        m_uploadPending = true;
        return root;
    }
    if (m_uploadPending) {
        upload(root);
        m_uploadPending = false;
    }
    // An unchanged matrix is not set again: it would mark a cached group's picture for redrawing.
    const QMatrix4x4 placed = viewport().layerMatrix(m_frame, upright());
    if (root->matrix() != placed)
        root->setMatrix(placed);
    return root;
}

} // namespace hortana::presentation
