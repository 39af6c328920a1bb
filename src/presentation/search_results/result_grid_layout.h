// How the result grids size their tiles, and the pinch state of the zoomable grid.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>

namespace hortana::presentation {

// The plants grid: tiles no wider than the window's shortest side over the chosen
// columns, as many side by side as the pane has room for.
class ResultGridLayout final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A column number below 1 counts as 1.
    Q_INVOKABLE static double maxTileWidth(double windowShortSide, int columns);
    Q_INVOKABLE static int columnsFor(double paneWidth, double maxTileWidth);
};

// The favourites grid's columns, changed only by a pinch with more than one pointer (and
// Ctrl and the wheel on the desktop). Every pinch starts again at zoom 2: spreading the
// fingers gives larger tiles, fewer columns.
class ZoomableGridState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int initialColumns READ initialColumns WRITE setInitialColumns NOTIFY initialColumnsChanged)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(double zoom READ zoom NOTIFY changed)
    Q_PROPERTY(bool pinching READ pinching NOTIFY changed)

public:
    using QObject::QObject;

    static constexpr double baseZoom = 2.0;
    static constexpr double sensitivity = 1.5;
    static constexpr double minZoom = 1.0;
    static constexpr double maxZoom = 4.0;

    [[nodiscard]] int initialColumns() const { return m_initialColumns; }
    // Only the first value sets the columns: a grid already on screen keeps its own.
    void setInitialColumns(int columns);
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] bool pinching() const { return m_pinching; }

    Q_INVOKABLE void pointerDown(int id);
    Q_INVOKABLE void pointerUp(int id);
    // A cancelled pointer counts as lifted: a cancelled touch would otherwise leave the
    // grid pinching for good.
    Q_INVOKABLE void pointerCancelled(int id) { pointerUp(id); }
    Q_INVOKABLE void allPointersCancelled();
    Q_INVOKABLE void scaleStarted(int pointerCount);
    // `scale` since the gesture's start; ignored unless pinching.
    Q_INVOKABLE void scaleUpdated(double scale);
    // Ctrl and the wheel: a step away from the user gives one column fewer (larger tiles).
    Q_INVOKABLE void wheelStep(int angleDeltaY);

    [[nodiscard]] static double zoomForScale(double scale);
    [[nodiscard]] static int columnsForZoom(double zoom);

signals:
    void initialColumnsChanged();
    void changed();

private:
    int m_initialColumns = 0;
    bool m_started = false;
    int m_columns = 3;
    double m_zoom = baseZoom;
    bool m_pinching = false;
    QSet<int> m_pointers;
};

// Watches the touches that reach the items inside it, without taking any, and reports
// each pointer's down, up and cancel to a zoomable grid state.
class PointerWatchArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::ZoomableGridState *pinchState READ pinchState WRITE setPinchState NOTIFY pinchStateChanged)

public:
    explicit PointerWatchArea(QQuickItem *parent = nullptr);

    [[nodiscard]] ZoomableGridState *pinchState() const { return m_state; }
    void setPinchState(ZoomableGridState *state);

signals:
    void pinchStateChanged();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;

private:
    ZoomableGridState *m_state = nullptr;
};

} // namespace hortana::presentation
