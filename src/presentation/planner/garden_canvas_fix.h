// The canvas planner's drawing surface: a clipping pan-and-zoom view over a canvas whose
// pixel size follows the garden's size in metres. It owns the view transform, the zoom,
// the layer settings and whether the layer panel is open; the page owns the plan.
#pragma once

#include "presentation/planner/canvas_layers.h"
#include "presentation/planner/canvas_plan.h"
#include "presentation/planner/rendered_elements_model.h"

#include <QMatrix4x4>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace hortana::presentation {

class GardenCanvasFix : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double gardenWidth READ gardenWidth WRITE setGardenWidth NOTIFY gardenSizeChanged)
    Q_PROPERTY(double gardenHeight READ gardenHeight WRITE setGardenHeight NOTIFY gardenSizeChanged)
    Q_PROPERTY(double pixelsPerMeter READ pixelsPerMeter NOTIFY gardenSizeChanged)
    Q_PROPERTY(double canvasWidth READ canvasWidth NOTIFY gardenSizeChanged)
    Q_PROPERTY(double canvasHeight READ canvasHeight NOTIFY gardenSizeChanged)
    // Pan and zoom of the view, applied after the canvas is placed at its resting place.
    Q_PROPERTY(QMatrix4x4 viewTransform READ viewTransform WRITE setViewTransform NOTIFY viewTransformChanged)
    // Canvas pixels to this item's pixels: the resting place (a smaller canvas centred,
    // a larger one at the top-left corner), then the view transform.
    Q_PROPERTY(QMatrix4x4 canvasTransform READ canvasTransform NOTIFY canvasTransformChanged)
    // The largest axis scale of the view transform.
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)
    Q_PROPERTY(double minZoom READ minZoom CONSTANT)
    Q_PROPERTY(double maxZoom READ maxZoom CONSTANT)
    Q_PROPERTY(QString scaleText READ scaleText NOTIFY zoomChanged)
    Q_PROPERTY(double scaleBarWidth READ scaleBarWidth NOTIFY zoomChanged)
    // The zoom slider's position, kept within 0 to 1 when pinch or wheel went beyond.
    Q_PROPERTY(double zoomSliderValue READ zoomSliderValue NOTIFY zoomChanged)
    // One-pointer panning; the page turns it off while the brush is chosen.
    Q_PROPERTY(bool panEnabled READ panEnabled WRITE setPanEnabled NOTIFY panEnabledChanged)
    Q_PROPERTY(bool layerPanelOpen READ layerPanelOpen NOTIFY layerPanelOpenChanged)
    // [{name, visible, opacity}] in panel order.
    Q_PROPERTY(QVariantList layers READ layerList NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::CanvasPlan *plan READ plan WRITE setPlan NOTIFY planChanged)
    // The placed elements bottom to top, for the element renderer (RenderedElementsModel's roles).
    Q_PROPERTY(QAbstractItemModel *renderedElements READ renderedElements CONSTANT)

public:
    explicit GardenCanvasFix(QQuickItem *parent = nullptr);

    [[nodiscard]] double gardenWidth() const { return m_gardenWidth; }
    void setGardenWidth(double width);
    [[nodiscard]] double gardenHeight() const { return m_gardenHeight; }
    void setGardenHeight(double height);
    [[nodiscard]] double pixelsPerMeter() const { return m_pixelsPerMeter; }
    [[nodiscard]] double canvasWidth() const { return m_gardenWidth * m_pixelsPerMeter; }
    [[nodiscard]] double canvasHeight() const { return m_gardenHeight * m_pixelsPerMeter; }

    [[nodiscard]] QMatrix4x4 viewTransform() const { return m_viewTransform; }
    void setViewTransform(const QMatrix4x4 &transform);
    [[nodiscard]] QMatrix4x4 canvasTransform() const;
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] static double minZoom();
    [[nodiscard]] static double maxZoom();
    [[nodiscard]] QString scaleText() const;
    [[nodiscard]] double scaleBarWidth() const;
    [[nodiscard]] double zoomSliderValue() const;

    [[nodiscard]] bool panEnabled() const { return m_panEnabled; }
    void setPanEnabled(bool enabled);

    [[nodiscard]] bool layerPanelOpen() const { return m_layerPanelOpen; }
    [[nodiscard]] QVariantList layerList() const;
    [[nodiscard]] const planner::CanvasLayers &layerSettings() const { return m_layers; }

    [[nodiscard]] CanvasPlan *plan() const { return m_plan; }
    void setPlan(CanvasPlan *plan);
    [[nodiscard]] QAbstractItemModel *renderedElements() { return &m_renderedElements; }

    // The buttons' zoom: × or ÷ 1.2 of the current zoom, clamped to 0.1 to 10, as a pure
    // scale from the canvas's resting place; any pan is dropped.
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void setZoom(double zoom);
    Q_INVOKABLE void setZoomFromSlider(double value);
    // Pinch and wheel: scales by `factor` about a point of this item, keeping the zoom
    // within 0.05 to 20.
    Q_INVOKABLE void zoomBy(double factor, QPointF around);
    Q_INVOKABLE void panBy(QPointF delta);
    // A point of this item in canvas pixels.
    Q_INVOKABLE QPointF mapToCanvas(QPointF itemPoint) const;

    Q_INVOKABLE void toggleLayerPanel();
    Q_INVOKABLE void setLayerVisible(const QString &name, bool visible);
    Q_INVOKABLE void setLayerOpacity(const QString &name, double opacity);
    Q_INVOKABLE bool layerVisible(const QString &name) const { return m_layers.isVisible(name); }
    Q_INVOKABLE double layerOpacity(const QString &name) const { return m_layers.opacity(name); }

signals:
    void gardenSizeChanged();
    void viewTransformChanged();
    void canvasTransformChanged();
    void zoomChanged();
    void panEnabledChanged();
    void layerPanelOpenChanged();
    void layersChanged();
    void planChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    void updateGardenSize(double width, double height);
    [[nodiscard]] QPointF restingOffset() const;
    void updateRenderedElements();
    // Tells the rendered elements which part of the canvas the view shows.
    void updateVisibleArea();

    double m_gardenWidth = 500.0;
    double m_gardenHeight = 500.0;
    double m_pixelsPerMeter;
    QMatrix4x4 m_viewTransform;
    double m_zoom = 1.0;
    bool m_panEnabled = true;
    bool m_layerPanelOpen = false;
    planner::CanvasLayers m_layers;
    QPointer<CanvasPlan> m_plan;
    QMetaObject::Connection m_planConnection;
    RenderedElementsModel m_renderedElements;
    bool m_pressed = false;
    bool m_panning = false;
    QPointF m_lastPanPoint;
};

} // namespace hortana::presentation
