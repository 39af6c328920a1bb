// A picture drawn for one camera, kept on screen while the camera moves.
#include "presentation/map/map_picture_follower.h"

#include "presentation/map/map_view.h"

#include <QQuickWindow>
#include <QTransform>

#include <array>
#include <cmath>
#include <numbers>

namespace hortana::presentation {

namespace {

// A scaled or turned picture is drawn sharp again this long after the camera's last change.
constexpr int restMs = 150;

} // namespace

MapPictureFollower::MapPictureFollower(QQuickItem *picture)
    : QObject(picture)
    , m_picture(picture)
{
    // place() works out where the picture's top left corner lands and then turns and scales about
    // that point, so the origin must be that corner; about the centre, any turn or scale would
    // shift the picture.
    m_picture->setTransformOrigin(QQuickItem::TopLeft);
    m_rest.setSingleShot(true);
    m_rest.setInterval(restMs);
    // A camera that came back to the one drawn needs no new picture.
    connect(&m_rest, &QTimer::timeout, this, [this] {
        if (m_map && !(m_viewport == m_map->viewport()))
            refresh();
    });
}

// The old map's signals are cut off first. Forgetting the viewport makes the refresh() at the end
// report zoom, bearing and position as changed, so the picture is drawn even if both maps share a
// camera.
void MapPictureFollower::setMap(MapView *map)
{
    if (map == m_map)
        return;
    if (m_map)
        disconnect(m_map, nullptr, this, nullptr);
    m_map = map;
    m_hasViewport = false;
    if (!m_map)
        return;
    connect(m_map, &QQuickItem::widthChanged, this, &MapPictureFollower::fit);
    connect(m_map, &QQuickItem::heightChanged, this, &MapPictureFollower::fit);
    connect(m_map, &MapView::readyChanged, this, &MapPictureFollower::refresh);
    fit();
    refresh();
}

void MapPictureFollower::setFollowing(bool following)
{
    if (following == m_following)
        return;
    m_following = following;
    // Either way the picture starts again from the map's own camera.
    refresh();
}

double MapPictureFollower::margin() const
{
    // A fifth of the map's longer side, but at least 128: a 1000 x 600 map gets 200, a 400 x 300
    // one 128.
    return m_map ? std::max(128.0, 0.2 * std::max(m_map->width(), m_map->height())) : 0.0;
}

void MapPictureFollower::fit()
{
    const double m = margin();
    m_picture->setSize(m_map->size() + QSizeF(2 * m, 2 * m));
    place();
    emit fitted();
}

void MapPictureFollower::follow()
{
    if (!m_map)
        return;
    const MapViewport live = m_map->viewport();
    // A resized map is refreshed at once, since the margins and the area drawn depend on its size.
    if (!m_following || !m_hasViewport || live.size != m_viewport.size) {
        refresh();
        return;
    }
    const QTransform toLive = m_viewport.screenTo(live);
    // Each zoom level doubles the scale: 0.4 levels in gives about 1.32 and keeps the picture, 0.6
    // gives about 1.52 and asks for a new one. Zooming out has no limit of its own; covers() ends
    // it once the view outgrows the margins.
    if (std::exp2(live.zoom - m_viewport.zoom) > maxScaleUp || !covers(toLive, live.size)) {
        refresh();
        return;
    }
    place();
    // A pan alone shows the picture as it was drawn; a scaled or turned one
    // (upright labels turned with it) is drawn anew once the camera rests.
    if (live.zoom != m_viewport.zoom || live.bearing != m_viewport.bearing)
        m_rest.start();
    else
        m_rest.stop();
}

// Maps the view's corners back into the drawn picture. The map is affine and the drawn area a
// rectangle, so four corners inside mean the whole view is inside.
bool MapPictureFollower::covers(const QTransform &toLive, const QSizeF &liveSize) const
{
    bool invertible = false;
    const QTransform back = toLive.inverted(&invertible);
    if (!invertible)
        return false;
    const double m = margin();
    const QRectF drawn(-m, -m, m_viewport.size.width() + 2 * m, m_viewport.size.height() + 2 * m);
    const std::array corners{QPointF(0, 0), QPointF(liveSize.width(), 0), QPointF(0, liveSize.height()),
                             QPointF(liveSize.width(), liveSize.height())};
    for (const QPointF corner : corners) {
        if (!drawn.contains(back.map(corner)))
            return false;
    }
    return true;
}

void MapPictureFollower::refresh()
{
    if (!m_map)
        return;
    m_rest.stop();
    const MapViewport live = m_map->viewport();
    // A new size counts as a zoom change, so listeners get one flag for both.
    const bool zoomChanged = !m_hasViewport || live.zoom != m_viewport.zoom || live.size != m_viewport.size;
    const bool bearingChanged = !m_hasViewport || live.bearing != m_viewport.bearing;
    const bool moved = !m_hasViewport || live.centerWorld != m_viewport.centerWorld;
    m_viewport = live;
    m_hasViewport = true;
    // The drawn camera now equals the live one, so this resets turn and scale to none before
    // listeners of redraw() run.
    place();
    // A pan alone emits redraw(false, false); an unchanged camera emits nothing.
    if (zoomChanged || bearingChanged || moved)
        emit redraw(zoomChanged, bearingChanged);
}

void MapPictureFollower::place()
{
    if (!m_map)
        return;
    const double m = margin();
    QTransform t;
    if (m_hasViewport)
        t = m_viewport.screenTo(m_map->viewport());
    // The picture starts a margin before the view's origin, hence (-m, -m) and not (0, 0).
    QPointF offset = t.map(QPointF(-m, -m));
    if (QQuickItem *parent = m_picture->parentItem(); parent && parent != m_map)
        offset = parent->mapFromItem(m_map, offset);
    if (t.type() <= QTransform::TxTranslate && m_picture->window()) {
        // Whole device pixels keep a moved picture as sharp as it was drawn.
        const qreal ratio = m_picture->window()->effectiveDevicePixelRatio();
        // At a pixel ratio of 1.5, an x of 10.4 is 15.6 device pixels, rounded to 16 and set as
        // about 10.67.
        offset = QPointF(std::round(offset.x() * ratio) / ratio, std::round(offset.y() * ratio) / ratio);
    }
    m_picture->setPosition(offset);
    // The first row of the matrix holds scale times cosine and sine: m11 = 0 and m12 = 2 give a
    // turn of 90 degrees and a scale of 2.
    m_picture->setRotation(std::atan2(t.m12(), t.m11()) * 180.0 / std::numbers::pi);
    m_picture->setScale(std::hypot(t.m11(), t.m12()));
}

} // namespace hortana::presentation
