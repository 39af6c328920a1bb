// A group of map layers drawn as one picture that follows the camera.
#include "presentation/map/map_layer_cache.h"

#include "presentation/map/map_layer.h"
#include "presentation/map/map_view.h"

namespace hortana::presentation {

MapLayerCache::MapLayerCache(QQuickItem *parent)
    : QQuickItem(parent)
    , m_follower(new MapPictureFollower(this))
{
    connect(m_follower, &MapPictureFollower::fitted, this, &MapLayerCache::placeLayers);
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
    if (change == ItemChildAddedChange)
        data.item->setPosition(QPointF(margin(), margin()));
    QQuickItem::itemChange(change, data);
}

void MapLayerCache::setCached(bool cached)
{
    if (cached == isCached())
        return;
    m_follower->setFollowing(cached);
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
    for (QQuickItem *child : childItems())
        child->setPosition(QPointF(margin(), margin()));
}

} // namespace hortana::presentation
