// The slippy map: a camera over Web Mercator (centre, real zoom, rotation),
// gestures, map events, hit testing and snapshots. Its layers are child items
// (TileLayer, PolygonLayer, MarkerLayer, ...) drawn in the order they are declared.
#pragma once

#include "domain/map/map_camera.h"
#include "presentation/map/map_event.h"
#include "presentation/map/map_viewport.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMatrix4x4>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

class QQuickItemGrabResult;

namespace hortana::presentation {

class MapLayer;
class MapLayerCache;
class HandleLayer;

struct MapHit
{
    enum class Kind { Map, Handle, Target };
    Kind kind = Kind::Map;
    MapLayer *layer = nullptr;
    int index = -1;
};

class MapView : public QQuickItem, public domain::MapController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY cameraChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY cameraChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY cameraChanged)
    Q_PROPERTY(double bearing READ bearing WRITE setBearing NOTIFY cameraChanged)
    Q_PROPERTY(double minZoom READ minZoom WRITE setMinZoom NOTIFY zoomLimitsChanged)
    Q_PROPERTY(double maxZoom READ maxZoom WRITE setMaxZoom NOTIFY zoomLimitsChanged)
    Q_PROPERTY(bool rotationEnabled MEMBER m_rotationEnabled NOTIFY rotationEnabledChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(double metersPerPixel READ metersPerPixel NOTIFY cameraChanged)
    // {north, south, east, west}, or undefined before the first layout.
    Q_PROPERTY(QVariant visibleBounds READ visibleBoundsVariant NOTIFY cameraChanged)

public:
    enum EventKind {
        Move,
        MoveEnd,
        Rotate,
        RotateEnd,
        WheelZoom,
        DoubleTapZoom,
        DoubleTapZoomEnd,
        Fling,
        FlingEnd,
        Tap,
        LongPress,
        SizeChange
    };
    Q_ENUM(EventKind)
    enum EventSource { Gesture, Keyboard, Controller, Layout };
    Q_ENUM(EventSource)

    explicit MapView(QQuickItem *parent = nullptr);
    ~MapView() override;

    [[nodiscard]] double latitude() const { return m_center.latitude; }
    [[nodiscard]] double longitude() const { return m_center.longitude; }
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] double bearing() const { return m_bearing; }
    void setLatitude(double latitude);
    void setLongitude(double longitude);
    void setZoom(double zoom);
    void setBearing(double bearing);
    [[nodiscard]] double minZoom() const { return m_minZoom; }
    [[nodiscard]] double maxZoom() const { return m_maxZoom; }
    void setMinZoom(double zoom);
    void setMaxZoom(double zoom);
    [[nodiscard]] QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    // Laid out once with a size: only then is there a camera.
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] double metersPerPixel() const;
    [[nodiscard]] QVariant visibleBoundsVariant() const;

    // domain::MapController
    [[nodiscard]] std::optional<domain::MapCamera> camera() const override;
    bool moveCamera(const domain::LatLng &center, double zoom) override;

    // Camera moves by the program (source Controller); `zoom` NaN keeps it.
    Q_INVOKABLE bool moveTo(double latitude, double longitude, double zoom = qQNaN());
    Q_INVOKABLE bool rotateTo(double degrees);
    // Fits [{latitude, longitude}, ...] into the view less `padding` pixels.
    Q_INVOKABLE bool fitBounds(const QVariantList &points, double padding = 0.0);
    bool fitBounds(const domain::LatLngBounds &bounds, double padding);
    // Screen position of a point, and the point at a screen position.
    Q_INVOKABLE QPointF project(double latitude, double longitude) const;
    Q_INVOKABLE QVariantMap unproject(double x, double y) const;
    [[nodiscard]] QPointF toScreen(const domain::LatLng &point) const;
    [[nodiscard]] domain::LatLng toLatLng(QPointF screen) const;
    // {kind: "handle" | "target" | "map", index, key, latitude, longitude}
    Q_INVOKABLE QVariantMap hitTestAt(double x, double y) const;
    [[nodiscard]] MapHit hitTest(QPointF screen) const;
    // Renders the map with its layers at twice its size (for reports).
    [[nodiscard]] QSharedPointer<QQuickItemGrabResult> snapshot(qreal pixelRatio = 2.0);

    // For layers: the current camera (its frame and layer transforms come from it).
    [[nodiscard]] MapViewport viewport() const;
    [[nodiscard]] QPointF centerWorld() const;

signals:
    void cameraChanged();
    void zoomLimitsChanged();
    void rotationEnabledChanged();
    void backgroundColorChanged();
    void readyChanged();
    void mapEvent(const hortana::presentation::MapEvent &event);
    void tapped(double latitude, double longitude);
    void longPressed(double latitude, double longitude);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void touchEvent(QTouchEvent *event) override;

private:
    enum class Drag { None, Pending, Pan, Rotate, Handle, Pinch };

    // Sets the camera, tells the layers and emits `kind` when it changed.
    bool setCamera(domain::LatLng center, double zoom, double bearing, EventSource source,
                   std::optional<EventKind> kind);
    void emitEvent(EventKind kind, EventSource source);
    void zoomAround(QPointF screen, double zoom, EventSource source, EventKind kind);
    void panBy(QPointF screenDelta, EventSource source);
    void updateReady();
    [[nodiscard]] QPointF worldAt(QPointF screen) const;
    [[nodiscard]] domain::LatLngBounds visibleBounds() const;
    void dispatchTap(QPointF screen);
    void startFling(QPointF velocity);
    void flingStep();
    void endDrag(QPointF releasePos, qint64 releaseTime);
    // Every layer in drawing order, those of cached groups included.
    [[nodiscard]] QList<MapLayer *> layers() const;
    // Tells the layers and cached groups that follow the camera directly.
    void notifyCameraChanged(bool zoomChanged, bool bearingChanged);

    domain::LatLng m_center{50.0, 10.0};
    double m_zoom = 3.0;
    double m_bearing = 0.0;
    double m_minZoom = 0.0;
    double m_maxZoom = 25.0;
    bool m_rotationEnabled = true;
    QColor m_background = QColor(0xE0, 0xE0, 0xE0);
    bool m_ready = false;

    Drag m_drag = Drag::None;
    QPointF m_pressPos;
    QPointF m_lastPos;
    QPointer<HandleLayer> m_dragHandles;
    int m_dragHandleIndex = -1;
    // A press on a handle becomes a drag only once it moves; until then it is a tap or a long press.
    bool m_handleMoved = false;
    double m_rotateStartAngle = 0.0;
    double m_rotateStartBearing = 0.0;
    bool m_longPressFired = false;
    QTimer m_longPressTimer;
    // Recent pointer samples (time in ms, position) for the fling velocity.
    QList<std::pair<qint64, QPointF>> m_samples;
    QElapsedTimer m_clock;
    QTimer m_flingTimer;
    QPointF m_flingVelocity;
    qint64 m_flingLast = 0;
    // Pinch state: the two points' middle, distance and angle at the last step.
    QPointF m_pinchCenter;
    double m_pinchDistance = 0.0;
    double m_pinchAngle = 0.0;
};

} // namespace hortana::presentation
