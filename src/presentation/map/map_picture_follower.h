// Keeps a picture drawn for one camera of a map on screen while the camera
// moves: a pan, a turn or a zoom only moves, turns and scales the picture's
// item, until the view strays off what was drawn, the zoom scales it too far
// or the camera rests; then it asks for the picture to be drawn anew for the
// camera of that moment. The picture item reaches `margin()` past the view on
// every side, so a pan has something to show; its parent shares the map's
// coordinates up to a shift.
#pragma once

#include "presentation/map/map_viewport.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickItem;
class QTransform;

namespace hortana::presentation {

class MapView;

class MapPictureFollower : public QObject
{
    Q_OBJECT

public:
    explicit MapPictureFollower(QQuickItem *picture);

    void setMap(MapView *map);
    [[nodiscard]] MapView *map() const { return m_map; }
    // Not following, every camera change asks for a new picture.
    void setFollowing(bool following);
    [[nodiscard]] bool isFollowing() const { return m_following; }
    // The camera the picture is drawn for, and whether there is one yet.
    [[nodiscard]] const MapViewport &viewport() const { return m_viewport; }
    [[nodiscard]] bool hasViewport() const { return m_hasViewport; }
    [[nodiscard]] double margin() const;
    // A zoom may scale the picture up to this factor before it is drawn anew.
    static constexpr double maxScaleUp = 1.41421356;

    // After each camera change of the map.
    void follow();
    // Takes the map's camera now and asks for the picture.
    void refresh();

signals:
    // The picture must be drawn for `viewport()`.
    void redraw(bool zoomChanged, bool bearingChanged);
    // The picture's item took a new size (the map's and its margins).
    void fitted();

private:
    void fit();
    void place();
    [[nodiscard]] bool covers(const QTransform &toLive, const QSizeF &liveSize) const;

    QQuickItem *m_picture;
    QPointer<MapView> m_map;
    MapViewport m_viewport;
    bool m_following = true;
    bool m_hasViewport = false;
    QTimer m_rest;
};

} // namespace hortana::presentation
