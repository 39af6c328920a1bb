// A group of map layers drawn as one picture: its layers are built and drawn
// for the camera the group last refreshed at, and a pan, a turn or a zoom only
// moves, turns and scales that picture (see MapPictureFollower). Dense layers
// (thousands of plants) then cost one textured quad per frame, not their
// geometry. The picture itself is the item's layer, enabled in QML:
//
//     MapLayerCache { id: cache; layer.enabled: cache.cached; layer.smooth: true; ... }
//
// The item reaches a margin past the view on every side and holds its layers
// inside that margin, so the picture has room for a pan. With `cached` false
// the group follows the camera like plain layers.
#pragma once

#include "presentation/map/map_picture_follower.h"

#include <QQuickItem>

namespace hortana::presentation {

class MapLayer;
class MapView;

class MapLayerCache : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cached READ isCached WRITE setCached NOTIFY cachedChanged)

public:
    explicit MapLayerCache(QQuickItem *parent = nullptr);

    [[nodiscard]] MapView *map() const { return m_follower->map(); }
    [[nodiscard]] bool isCached() const { return m_follower->isFollowing(); }
    void setCached(bool cached);
    // The camera the group's layers are built and drawn for.
    [[nodiscard]] const MapViewport &viewport() const { return m_follower->viewport(); }
    [[nodiscard]] double margin() const { return m_follower->margin(); }
    [[nodiscard]] QList<MapLayer *> layers() const;
    // Called by the map after each camera or size change.
    void onCameraChanged() { m_follower->follow(); }

signals:
    void cachedChanged();
    void mapChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void placeLayers();

    MapPictureFollower *m_follower;
};

} // namespace hortana::presentation
