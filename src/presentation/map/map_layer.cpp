// Base of the map's layers.
#include "presentation/map/map_layer.h"

#include "presentation/map/map_layer_cache.h"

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
    if (!m_dirty || !m_map || !m_map->isReady())
        return;
    m_settle.stop();
    m_frame = viewport().frame();
    rebuild(m_frame);
    m_dirty = false;
    m_built = true;
    m_uploadPending = true;
    update();
}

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
