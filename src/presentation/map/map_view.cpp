// The slippy map item: camera, gestures, events, hit testing, snapshots.
#include "presentation/map/map_view.h"

#include "domain/core/logger.h"
#include "domain/map/web_mercator.h"
#include "presentation/map/handle_layer.h"
#include "presentation/map/map_layer_cache.h"
#include "presentation/map/marker_layer.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QStyleHints>

#include <cmath>
#include <numbers>

namespace hortana::presentation {

using domain::LatLng;
using domain::WebMercator;

namespace {

// Turns property writes, commands and mouse, touch, wheel and key input into changes of one
// camera: a centre, a zoom and a bearing. Each such change ends in setCamera(), which normalises
// the values, stores them, tells the child layers and only then emits the signals. A mouse gesture
// is a small state machine in m_drag: the press picks a state by hit testing, moves may turn
// Pending into Pan, and endDrag() closes it with a tap, an end event or a fling, which the fling
// timer then carries on. Until the item is complete and has a size, commands are refused and
// setCamera() sends no map events.
constexpr double degToRad = std::numbers::pi / 180.0;
constexpr int longPressMs = 500;
constexpr double wheelZoomPerNotch = 0.5;
constexpr double keyboardPanPixels = 80.0;
constexpr double flingMinSpeed = 300.0;   // px/s
constexpr double flingFriction = 4.0;     // 1/s, exponential decay of the speed
// Bounds the stretch of movement a fling's speed is measured over, and also how long the pointer
// may rest before its release and still fling.
constexpr int sampleWindowMs = 80;

// std::fmod keeps the sign of its argument, so -90 stays -90 and is lifted to 270, while 450
// becomes 90.
double normalizedBearing(double degrees)
{
    double b = std::fmod(degrees, 360.0);
    if (b < 0)
        b += 360.0;
    return b;
}

} // namespace

MapView::MapView(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setFlag(ItemIsFocusScope);
    setActiveFocusOnTab(true);
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setAcceptTouchEvents(true);
    m_clock.start();
    m_longPressTimer.setSingleShot(true);
    m_longPressTimer.setInterval(longPressMs);
    connect(&m_longPressTimer, &QTimer::timeout, this, [this] {
        if (m_drag == Drag::Handle && !m_handleMoved && m_dragHandles) {
            // A handle held still: its long press, and the rest of the press does nothing.
            m_longPressFired = true;
            // The layer and index are copied out because the members are cleared before the layer
            // is called: code run by these calls, and the release that follows, then find no drag
            // in progress.
            const QPointer<HandleLayer> handles = m_dragHandles;
            const int index = m_dragHandleIndex;
            m_drag = Drag::None;
            m_dragHandles.clear();
            m_dragHandleIndex = -1;
            handles->cancelDrag(index);
            handles->reportLongPress(index);
            return;
        }
        if (m_drag != Drag::Pending)
            return;
        // The drag stays Pending, so moving on can still start a pan; the flag only keeps
        // endDrag() from reporting a tap as well.
        m_longPressFired = true;
        const LatLng p = toLatLng(m_pressPos);
        emitEvent(LongPress, Gesture);
        emit longPressed(p.latitude, p.longitude);
    });
    // About 60 steps a second. flingStep() measures the real time between steps, so a late tick
    // does not slow the glide.
    m_flingTimer.setInterval(16);
    connect(&m_flingTimer, &QTimer::timeout, this, &MapView::flingStep);
}

MapView::~MapView()
{
    // A layer cache follows the map it is placed in. Let it go while this is
    // still a map: QQuickItem's destructor unparents it too, but by then this
    // object is a plain item, and the cache would take it for a map.
    for (QQuickItem *child : childItems()) {
        // childItems() returns a copy of the list, so unparenting a child here does not disturb
        // the loop.
        if (auto *cache = qobject_cast<MapLayerCache *>(child))
            cache->setParentItem(nullptr);
    }
}

// --- camera -----------------------------------------------------------------

void MapView::setLatitude(double latitude)
{
    setCamera({latitude, m_center.longitude}, m_zoom, m_bearing, Controller, Move);
}

void MapView::setLongitude(double longitude)
{
    setCamera({m_center.latitude, longitude}, m_zoom, m_bearing, Controller, Move);
}

void MapView::setZoom(double zoom)
{
    setCamera(m_center, zoom, m_bearing, Controller, Move);
}

void MapView::setBearing(double bearing)
{
    setCamera(m_center, m_zoom, bearing, Controller, Rotate);
}

void MapView::setMinZoom(double zoom)
{
    if (qFuzzyCompare(zoom, m_minZoom))
        return;
    m_minZoom = zoom;
    emit zoomLimitsChanged();
    // Clamps the present zoom to the new limit. If it already lies within, setCamera() finds no
    // change and sends nothing.
    setCamera(m_center, m_zoom, m_bearing, Controller, Move);
}

void MapView::setMaxZoom(double zoom)
{
    if (qFuzzyCompare(zoom, m_maxZoom))
        return;
    m_maxZoom = zoom;
    emit zoomLimitsChanged();
    setCamera(m_center, m_zoom, m_bearing, Controller, Move);
}

void MapView::setBackgroundColor(const QColor &color)
{
    if (color == m_background)
        return;
    m_background = color;
    emit backgroundColorChanged();
    update();
}

// Returns whether the camera changed. Values are compared after they are normalised, so a bearing
// of 360 on a map at 0 is no change and emits nothing. Without a kind the change is made and
// signalled, but no map event is sent.
bool MapView::setCamera(LatLng center, double zoom, double bearing, EventSource source,
                        std::optional<EventKind> kind)
{
    // A NaN would pass through the clamps below and, never being equal to itself, count as a
    // change at each call. One bad value refuses the whole change and leaves the camera as it was.
    if (!std::isfinite(center.latitude) || !std::isfinite(center.longitude) || !std::isfinite(zoom) ||
        !std::isfinite(bearing))
        return false;
    // The Mercator projection runs to infinity at the poles, so the centre has to stop short of
    // them.
    center.latitude = std::clamp(center.latitude, -WebMercator::maxLatitude, WebMercator::maxLatitude);
    // Wraps into the range from -180 up to 180: 190 becomes 370, then 10, then -170. fmod leaves
    // -190 at -10, which is lifted to 350 and ends as 170. Exactly 180 becomes -180.
    center.longitude = std::fmod(center.longitude + 180.0, 360.0);
    if (center.longitude < 0)
        center.longitude += 360.0;
    center.longitude -= 180.0;
    // std::clamp needs its lower bound not to exceed its upper one. If the limits are crossed the
    // minimum wins: with a minimum of 5 and a maximum of 3 the zoom is 5.
    zoom = std::clamp(zoom, m_minZoom, std::max(m_minZoom, m_maxZoom));
    bearing = normalizedBearing(bearing);
    const bool moved = !(center == m_center);
    const bool zoomChanged = zoom != m_zoom;
    const bool bearingChanged = bearing != m_bearing;
    if (!moved && !zoomChanged && !bearingChanged)
        return false;
    m_center = center;
    m_zoom = zoom;
    m_bearing = bearing;
    // The layers hear of the change before the signal goes out, so its listeners find them already
    // told of the new camera.
    notifyCameraChanged(zoomChanged, bearingChanged);
    emit cameraChanged();
    if (kind && m_ready) {
        // A turn is reported as a turn; a change that also moved reports both.
        if (bearingChanged)
            emitEvent(Rotate, source);
        if (moved || zoomChanged)
            emitEvent(*kind == Rotate ? Move : *kind, source);
    }
    return true;
}

// The event carries the camera as it is now, not the pointer's position; for a tap or a long press
// that goes out in the separate tapped and longPressed signals.
void MapView::emitEvent(EventKind kind, EventSource source)
{
    MapEvent event;
    event.kind = kind;
    event.source = source;
    event.latitude = m_center.latitude;
    event.longitude = m_center.longitude;
    event.zoom = m_zoom;
    event.bearing = m_bearing;
    emit mapEvent(event);
}

std::optional<domain::MapCamera> MapView::camera() const
{
    // The camera's value includes the size and the visible bounds, which mean nothing before the
    // map is laid out.
    if (!m_ready)
        return std::nullopt;
    return domain::MapCamera{m_center, m_zoom, m_bearing, size(), visibleBounds()};
}

bool MapView::moveCamera(const LatLng &center, double zoom)
{
    if (!m_ready) {
        qCWarning(domain::logMap) << "moveCamera before the map was laid out";
        return false;
    }
    // MoveEnd is handed over as the kind of the change itself, so no Move precedes it, and a call
    // that changes nothing sends no event.
    setCamera(center, zoom, m_bearing, Controller, MoveEnd);
    return true;
}

bool MapView::moveTo(double latitude, double longitude, double zoom)
{
    if (!m_ready) {
        qCWarning(domain::logMap) << "moveTo before the map was laid out";
        return false;
    }
    // A NaN zoom stands for keeping the present one.
    setCamera({latitude, longitude}, std::isnan(zoom) ? m_zoom : zoom, m_bearing, Controller, Move);
    // Sent even if the view was already there, unlike the end events of moveCamera() and
    // rotateTo().
    emitEvent(MoveEnd, Controller);
    return true;
}

bool MapView::rotateTo(double degrees)
{
    if (!m_ready) {
        qCWarning(domain::logMap) << "rotateTo before the map was laid out";
        return false;
    }
    if (setCamera(m_center, m_zoom, degrees, Controller, Rotate))
        emitEvent(RotateEnd, Controller);
    return true;
}

bool MapView::fitBounds(const QVariantList &points, double padding)
{
    QList<LatLng> list;
    for (const QVariant &p : points) {
        const QVariantMap map = p.toMap();
        // A missing key gives an invalid QVariant, which converts to 0, so such a point lies on
        // the equator or the prime meridian.
        list.append({map.value(u"latitude"_qs).toDouble(), map.value(u"longitude"_qs).toDouble()});
    }
    const auto bounds = domain::LatLngBounds::of(list);
    return bounds && fitBounds(*bounds, padding);
}

bool MapView::fitBounds(const domain::LatLngBounds &bounds, double padding)
{
    if (!m_ready) {
        qCWarning(domain::logMap) << "fitBounds before the map was laid out";
        return false;
    }
    // The corners are measured at zoom 0, where y grows southwards. Each zoom level doubles the
    // world's size, so the base 2 logarithm of the available size over the span is the zoom at
    // which the bounds fit.
    const QPointF nw = WebMercator::project({bounds.north, bounds.west}, 0);
    const QPointF se = WebMercator::project({bounds.south, bounds.east}, 0);
    // A single point has no span; the tiny minimum avoids a division by zero and gives a huge
    // zoom, which setCamera() cuts to the maximum.
    const double spanX = std::max(1e-12, se.x() - nw.x());
    const double spanY = std::max(1e-12, se.y() - nw.y());
    // Padding is taken from both sides. Width 100 with padding 60 would leave -20, which has no
    // logarithm, so at least one pixel remains.
    const double availableW = std::max(1.0, width() - 2 * padding);
    const double availableH = std::max(1.0, height() - 2 * padding);
    // The tighter side decides: spans of 2 by 1 in a free area of 512 by 512 give ratios of 256
    // and 512, so the zoom is log2(256), or 8.
    const double zoom = std::log2(std::min(availableW / spanX, availableH / spanY));
    // The middle is taken in projected coordinates, not as the mean latitude: Mercator stretches
    // towards the poles, and the mean would leave unequal margins above and below.
    const LatLng middle = WebMercator::unproject((nw + se) / 2.0, 0);
    setCamera(middle, zoom, m_bearing, Controller, Move);
    emitEvent(MoveEnd, Controller);
    return true;
}

QPointF MapView::centerWorld() const
{
    return WebMercator::project(m_center, m_zoom);
}

QPointF MapView::worldAt(QPointF screen) const
{
    const QPointF viewCentre(width() / 2.0, height() / 2.0);
    // Turning the offset from the view's centre by the negative bearing undoes the map's rotation,
    // which gives a plain offset in world pixels at the present zoom.
    return centerWorld() + rotatedOnScreen(screen - viewCentre, -m_bearing);
}

QPointF MapView::toScreen(const LatLng &point) const
{
    return viewport().toScreen(point);
}

LatLng MapView::toLatLng(QPointF screen) const
{
    return WebMercator::unproject(worldAt(screen), m_zoom);
}

QPointF MapView::project(double latitude, double longitude) const
{
    return toScreen({latitude, longitude});
}

QVariantMap MapView::unproject(double x, double y) const
{
    const LatLng p = toLatLng({x, y});
    return {{u"latitude"_qs, p.latitude}, {u"longitude"_qs, p.longitude}};
}

domain::LatLngBounds MapView::visibleBounds() const
{
    // The box around the four corners. On a turned map it is larger than the view and takes in
    // places that are off screen. The list always holds four points, so the result is used without
    // testing it.
    QList<LatLng> corners;
    for (const QPointF c : {QPointF(0, 0), QPointF(width(), 0), QPointF(0, height()), QPointF(width(), height())})
        corners.append(toLatLng(c));
    return *domain::LatLngBounds::of(corners);
}

QVariant MapView::visibleBoundsVariant() const
{
    if (!m_ready)
        return {};
    const auto b = visibleBounds();
    return QVariantMap{{u"north"_qs, b.north}, {u"south"_qs, b.south}, {u"east"_qs, b.east}, {u"west"_qs, b.west}};
}

double MapView::metersPerPixel() const
{
    return WebMercator::metersPerPixel(m_center.latitude, m_zoom);
}

MapViewport MapView::viewport() const
{
    return {centerWorld(), m_zoom, m_bearing, size()};
}

QList<MapLayer *> MapView::layers() const
{
    QList<MapLayer *> result;
    for (QQuickItem *child : childItems()) {
        // A cache's layers take the cache's own place in the order. hitTest() walks this list
        // backwards, so the order decides which layer catches a press first.
        if (auto *layer = qobject_cast<MapLayer *>(child))
            result.append(layer);
        else if (auto *cache = qobject_cast<MapLayerCache *>(child))
            result.append(cache->layers());
    }
    return result;
}

void MapView::notifyCameraChanged(bool zoomChanged, bool bearingChanged)
{
    for (QQuickItem *child : childItems()) {
        if (auto *layer = qobject_cast<MapLayer *>(child))
            layer->onCameraChanged(zoomChanged, bearingChanged);
        else if (auto *cache = qobject_cast<MapLayerCache *>(child))
            cache->onCameraChanged();
    }
}

// --- layout -----------------------------------------------------------------

void MapView::componentComplete()
{
    // The base class must run first: updateReady() asks isComponentComplete(), which is false
    // until then.
    QQuickItem::componentComplete();
    updateReady();
}

void MapView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere change of position leaves the camera and the visible area as they were.
    if (newGeometry.size() == oldGeometry.size())
        return;
    // Readiness is settled first, since what follows depends on it: an item shrunk to nothing is
    // no longer ready and sends no SizeChange.
    updateReady();
    // The zoom is the same, but layers are told of a resize as if it were a zoom change.
    notifyCameraChanged(true, false);
    if (m_ready) {
        emit cameraChanged();
        emitEvent(SizeChange, Layout);
    }
    update();
}

void MapView::updateReady()
{
    const bool ready = isComponentComplete() && width() > 0 && height() > 0;
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit readyChanged();
    // camera() and the visible bounds switch between empty and filled with readiness, so the
    // camera counts as changed although its values did not.
    emit cameraChanged();
}

QSGNode *MapView::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The old node is null at the first call and afterwards the one returned here, so it is reused
    // with a new rectangle and colour.
    auto *node = static_cast<QSGRectangleNode *>(old);
    if (!node)
        node = window()->createRectangleNode();
    node->setRect(boundingRect());
    node->setColor(m_background);
    return node;
}

QSharedPointer<QQuickItemGrabResult> MapView::snapshot(qreal pixelRatio)
{
    // The grab is asynchronous: the image is there once the result reports ready. A ratio of 2 on
    // a view of 400 by 300 gives 800 by 600 pixels.
    return grabToImage((size() * pixelRatio).toSize());
}

// --- hit testing --------------------------------------------------------------

MapHit MapView::hitTest(QPointF screen) const
{
    const QList<MapLayer *> list = layers();
    // Handles are searched in all layers before any marker, so a handle wins even over a marker in
    // a later layer. Within each search the last layer comes first.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (auto *handles = qobject_cast<HandleLayer *>(*it); handles && handles->isVisible()) {
            const int index = handles->handleAt(screen);
            if (index >= 0)
                return {MapHit::Kind::Handle, handles, index};
        }
    }
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (auto *markers = qobject_cast<MarkerLayer *>(*it); markers && markers->isVisible() && markers->tappable()) {
            const int index = markers->markerAt(screen);
            if (index >= 0)
                return {MapHit::Kind::Target, markers, index};
        }
    }
    return {};
}

QVariantMap MapView::hitTestAt(double x, double y) const
{
    const MapHit hit = hitTest({x, y});
    const LatLng p = toLatLng({x, y});
    QVariantMap result{{u"index"_qs, hit.index}, {u"latitude"_qs, p.latitude}, {u"longitude"_qs, p.longitude}};
    switch (hit.kind) {
    case MapHit::Kind::Handle:
        result.insert(u"kind"_qs, u"handle"_qs);
        break;
    case MapHit::Kind::Target:
        result.insert(u"kind"_qs, u"target"_qs);
        result.insert(u"key"_qs, static_cast<MarkerLayer *>(hit.layer)->markerKey(hit.index));
        break;
    case MapHit::Kind::Map:
        result.insert(u"kind"_qs, u"map"_qs);
        break;
    }
    return result;
}

void MapView::dispatchTap(QPointF screen)
{
    const MapHit hit = hitTest(screen);
    // endDrag() reports taps on handles, for presses that began on one. A release that merely ends
    // over a handle is no tap on the map either.
    if (hit.kind == MapHit::Kind::Handle)
        return;
    if (hit.kind == MapHit::Kind::Target) {
        static_cast<MarkerLayer *>(hit.layer)->reportTap(hit.index);
        return;
    }
    const LatLng p = toLatLng(screen);
    emitEvent(Tap, Gesture);
    emit tapped(p.latitude, p.longitude);
}

// --- gestures -----------------------------------------------------------------

void MapView::panBy(QPointF screenDelta, EventSource source)
{
    // The delta is how far the content moves, so the centre goes the other way: content dragged 10
    // pixels right puts the centre 10 pixels further left, in the map's own directions.
    const QPointF world = centerWorld() - rotatedOnScreen(screenDelta, -m_bearing);
    setCamera(WebMercator::unproject(world, m_zoom), m_zoom, m_bearing, source, Move);
}

void MapView::zoomAround(QPointF screen, double zoom, EventSource source, EventKind kind)
{
    // Clamped here as well as in setCamera(): a centre worked out for a zoom that is then cut back
    // would let the map slide at the limits.
    zoom = std::clamp(zoom, m_minZoom, std::max(m_minZoom, m_maxZoom));
    const LatLng anchor = toLatLng(screen);
    const QPointF viewCentre(width() / 2.0, height() / 2.0);
    // Keeps the place under the pointer where it is. With north up, the centre at world x 900 and
    // the pointer 100 pixels right of it, the anchor is at 1000; one level further in it is at
    // 2000, so the centre becomes 1900.
    const QPointF world = WebMercator::project(anchor, zoom) - rotatedOnScreen(screen - viewCentre, -m_bearing);
    setCamera(WebMercator::unproject(world, zoom), zoom, m_bearing, source, kind);
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    forceActiveFocus(Qt::MouseFocusReason);
    m_flingTimer.stop();
    const QPointF pos = event->position();
    m_pressPos = m_lastPos = pos;
    // Starts the samples afresh, so a fling's speed takes in nothing of an earlier gesture.
    m_samples = {{qint64(event->timestamp()), pos}};
    m_longPressFired = false;
    if (event->button() == Qt::RightButton) {
        if (!m_rotationEnabled) {
            event->ignore();
            return;
        }
        m_drag = Drag::Rotate;
        const QPointF v = pos - QPointF(width() / 2.0, height() / 2.0);
        // The pointer's angle around the view's centre and the bearing at the press are the fixed
        // base from which each move works out the new bearing.
        m_rotateStartAngle = std::atan2(v.y(), v.x()) / degToRad;
        m_rotateStartBearing = m_bearing;
        event->accept();
        return;
    }
    const MapHit hit = hitTest(pos);
    if (hit.kind == MapHit::Kind::Handle) {
        m_drag = Drag::Handle;
        m_dragHandles = static_cast<HandleLayer *>(hit.layer);
        m_dragHandleIndex = hit.index;
        m_handleMoved = false;
        m_dragHandles->beginDrag(hit.index);
        // Only handles that ask for long presses get them; the others stay plain drags.
        if (m_dragHandles->property("longPressEnabled").toBool())
            m_longPressTimer.start();
    } else {
        // Not yet decided: a move beyond the drag distance makes it a pan, the timer a long press,
        // and a release before either a tap.
        m_drag = Drag::Pending;
        m_longPressTimer.start();
    }
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    // Event times, not the clock: events may be handled in bursts.
    m_samples.append({qint64(event->timestamp()), pos});
    // Samples at 0, 40 and 100 ms lose the first, as 100 is more than 80. Two are always kept,
    // since a speed needs both ends.
    while (m_samples.size() > 2 && m_samples.last().first - m_samples.first().first > sampleWindowMs)
        m_samples.removeFirst();
    switch (m_drag) {
    case Drag::Pending:
        if ((pos - m_pressPos).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            break;
        m_longPressTimer.stop();
        m_drag = Drag::Pan;
        // Measured from the press, not the last position: the movement held back below the
        // threshold is made up for, and the pressed place is under the pointer again.
        panBy(pos - m_pressPos, Gesture);
        break;
    case Drag::Pan:
        panBy(pos - m_lastPos, Gesture);
        break;
    case Drag::Rotate: {
        const QPointF v = pos - QPointF(width() / 2.0, height() / 2.0);
        const double angle = std::atan2(v.y(), v.x()) / degToRad;
        // Start angle 10, start bearing 350 and pointer now at 40 give 380, which becomes 20.
        // Where atan2 jumps between 180 and -180 the sum is off by a full turn, which the same
        // normalising removes.
        setCamera(m_center, m_zoom, m_rotateStartBearing + angle - m_rotateStartAngle, Gesture, Rotate);
        break;
    }
    case Drag::Handle:
        if (!m_handleMoved) {
            if ((pos - m_pressPos).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
                break;
            // From here on it stays a drag, even if the pointer returns to where it was pressed.
            m_handleMoved = true;
            m_longPressTimer.stop();
        }
        if (m_dragHandles)
            m_dragHandles->dragTo(m_dragHandleIndex, toLatLng(pos));
        break;
    default:
        break;
    }
    m_lastPos = pos;
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    endDrag(event->position(), qint64(event->timestamp()));
    event->accept();
}

void MapView::endDrag(QPointF releasePos, qint64 releaseTime)
{
    m_longPressTimer.stop();
    const Drag drag = m_drag;
    // Reset before anything is reported, so code run by the events below sees the gesture as over.
    m_drag = Drag::None;
    switch (drag) {
    case Drag::Pending:
        if (!m_longPressFired)
            dispatchTap(releasePos);
        break;
    case Drag::Pan: {
        QPointF velocity;
        if (m_samples.size() >= 2) {
            const auto &first = m_samples.first();
            const auto &last = m_samples.last();
            const double dt = (last.first - first.first) / 1000.0;
            // No movement for 80 ms before the release means the pointer was held still, and the
            // speed stays zero. Otherwise 25 pixels within 50 ms are 500 px/s, enough to fling.
            // Equal timestamps would divide by zero.
            if (dt > 0 && releaseTime - last.first < sampleWindowMs)
                velocity = (last.second - first.second) / dt;
        }
        // With a fling the movement is not over yet, so MoveEnd is left to flingStep().
        if (std::hypot(velocity.x(), velocity.y()) >= flingMinSpeed)
            startFling(velocity);
        else
            emitEvent(MoveEnd, Gesture);
        break;
    }
    case Drag::Rotate:
        emitEvent(RotateEnd, Gesture);
        break;
    case Drag::Handle:
        if (m_dragHandles && m_handleMoved) {
            m_dragHandles->endDrag(m_dragHandleIndex, toLatLng(releasePos));
        } else if (m_dragHandles) {
            // The drag begun at the press never moved: it is called off first, and the press then
            // counts as a tap on the handle.
            m_dragHandles->cancelDrag(m_dragHandleIndex);
            m_dragHandles->reportTap(m_dragHandleIndex);
        }
        m_dragHandles.clear();
        m_dragHandleIndex = -1;
        break;
    default:
        break;
    }
}

void MapView::mouseUngrabEvent()
{
    // The pointer was taken away, so there is neither tap nor fling. A moved handle is dropped at
    // the last known position, as there is no release position. After a normal release m_drag is
    // already None and nothing more is sent.
    m_longPressTimer.stop();
    if (m_drag == Drag::Pan)
        emitEvent(MoveEnd, Gesture);
    if (m_drag == Drag::Handle && m_dragHandles) {
        if (m_handleMoved)
            m_dragHandles->endDrag(m_dragHandleIndex, toLatLng(m_lastPos));
        else
            m_dragHandles->cancelDrag(m_dragHandleIndex);
    }
    m_drag = Drag::None;
}

void MapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_longPressTimer.stop();
    // The release that follows then finds no gesture and reports no tap.
    m_drag = Drag::None;
    if (event->button() != Qt::LeftButton || hitTest(event->position()).kind == MapHit::Kind::Handle) {
        event->ignore();
        return;
    }
    // Goes to a whole level: 12.4 becomes 13 and 12.6 becomes 14, up to the maximum zoom.
    zoomAround(event->position(), std::round(m_zoom) + 1.0, Gesture, DoubleTapZoom);
    emitEvent(DoubleTapZoomEnd, Gesture);
    event->accept();
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // A wheel's notch is 120 units; finer devices send parts of it, so 60 units zoom by a quarter
    // level. Purely sideways scrolling gives 0 and is passed on.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0) {
        event->ignore();
        return;
    }
    m_flingTimer.stop();
    zoomAround(event->position(), m_zoom + notches * wheelZoomPerNotch, Gesture, WheelZoom);
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent *event)
{
    QPointF delta;
    switch (event->key()) {
    case Qt::Key_Left:
        // panBy() moves the content, so looking further left means shifting it to the right.
        delta = {keyboardPanPixels, 0};
        break;
    case Qt::Key_Right:
        delta = {-keyboardPanPixels, 0};
        break;
    case Qt::Key_Up:
        delta = {0, keyboardPanPixels};
        break;
    case Qt::Key_Down:
        delta = {0, -keyboardPanPixels};
        break;
    default:
        event->ignore();
        return;
    }
    // The arrows move the view, not the content, in screen directions.
    panBy(delta, Keyboard);
    emitEvent(MoveEnd, Keyboard);
    event->accept();
}

void MapView::touchEvent(QTouchEvent *event)
{
    const auto &points = event->points();
    if (points.size() < 2) {
        // One finger behaves as the mouse: Qt synthesises mouse events for it.
        event->ignore();
        return;
    }
    m_longPressTimer.stop();
    m_flingTimer.stop();
    const QPointF a = points.at(0).position(), b = points.at(1).position();
    const QPointF centre = (a + b) / 2.0;
    // Fingers on one spot would give a distance of 0, which the ratio and its logarithm below
    // cannot take.
    const double distance = std::max(1.0, std::hypot(b.x() - a.x(), b.y() - a.y()));
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) / degToRad;
    const bool released = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;
    // The first event with two fingers only records where they are; there is nothing yet to
    // compare them with.
    if (m_drag != Drag::Pinch) {
        m_drag = Drag::Pinch;
    } else if (!released) {
        // The pan comes first: it brings the content that lay between the fingers to their new
        // centre, and the zoom then holds it there.
        panBy(centre - m_pinchCenter, Gesture);
        // Fingers moving from 100 to 200 pixels apart double the scale, which is one level in;
        // from 200 to 100 is one level out.
        zoomAround(centre, m_zoom + std::log2(distance / m_pinchDistance), Gesture, Move);
        if (m_rotationEnabled)
            setCamera(m_center, m_zoom, m_bearing + angle - m_pinchAngle, Gesture, Rotate);
    }
    // Renewed at each event, so the next one applies only the movement since this one.
    m_pinchCenter = centre;
    m_pinchDistance = distance;
    m_pinchAngle = angle;
    if (released) {
        m_drag = Drag::None;
        emitEvent(MoveEnd, Gesture);
    }
    event->accept();
}

void MapView::startFling(QPointF velocity)
{
    m_flingVelocity = velocity;
    // The first step then covers only the time since the fling began.
    m_flingLast = m_clock.elapsed();
    emitEvent(Fling, Gesture);
    m_flingTimer.start();
}

void MapView::flingStep()
{
    const qint64 now = m_clock.elapsed();
    // At least 1 ms, so two ticks within the same millisecond still move on.
    const double dt = std::max<qint64>(1, now - m_flingLast) / 1000.0;
    m_flingLast = now;
    panBy(m_flingVelocity * dt, Gesture);
    // Decay by elapsed time keeps the glide alike at any tick rate: 16 ms leave about 94% of the
    // speed. A fling of 300 px/s falls below the limit of 20 after about 0.7 s and some 70 pixels.
    m_flingVelocity *= std::exp(-flingFriction * dt);
    // An exponential decay never reaches zero, so the glide has to be cut off at a low speed.
    if (std::hypot(m_flingVelocity.x(), m_flingVelocity.y()) < 20.0) {
        m_flingTimer.stop();
        emitEvent(FlingEnd, Gesture);
        emitEvent(MoveEnd, Gesture);
    }
}

} // namespace hortana::presentation
