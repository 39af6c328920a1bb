// The canvas planner's freehand layer: while a drawing tool is chosen it turns one-pointer
// pans into strokes of the plan (or erases their points) and draws the plan's strokes in
// canvas coordinates; otherwise every pointer event passes to the items below it.
// The strokes are drawn once into tiles of canvas pixels that the view transform scales:
// a pan or zoom draws nothing again, a new stroke point only the tiles it touches. The
// tiles are drawn at a resolution near the zoom's, and again only when the zoom has left
// it by a factor of four.
#pragma once

#include "presentation/planner/canvas_plan.h"

#include <QColor>
#include <QMatrix4x4>
#include <QPointer>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace hortana::presentation {

class BrushLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool drawingEnabled READ drawingEnabled WRITE setDrawingEnabled NOTIFY drawingEnabledChanged)
    Q_PROPERTY(bool erasing MEMBER m_erasing NOTIFY erasingChanged)
    // Width of new strokes and radius of the eraser, in canvas pixels.
    Q_PROPERTY(double brushSize MEMBER m_brushSize NOTIFY brushSizeChanged)
    Q_PROPERTY(QColor brushColor MEMBER m_brushColor NOTIFY brushColorChanged)
    Q_PROPERTY(hortana::presentation::CanvasPlan *plan READ plan WRITE setPlan NOTIFY planChanged)
    // The canvas's pan and zoom: canvas pixels to this item's pixels.
    Q_PROPERTY(QMatrix4x4 viewTransform READ viewTransform WRITE setViewTransform NOTIFY viewTransformChanged)

public:
    explicit BrushLayer(QQuickItem *parent = nullptr);

    [[nodiscard]] bool drawingEnabled() const { return m_drawingEnabled; }
    void setDrawingEnabled(bool enabled);
    [[nodiscard]] CanvasPlan *plan() const { return m_plan; }
    void setPlan(CanvasPlan *plan);
    [[nodiscard]] QMatrix4x4 viewTransform() const { return m_viewTransform; }
    void setViewTransform(const QMatrix4x4 &transform);

    // Canvas pixels to the tiles' pixels.
    [[nodiscard]] double rasterScale() const { return m_rasterScale; }

signals:
    void drawingEnabledChanged();
    void erasingChanged();
    void brushSizeChanged();
    void brushColorChanged();
    void planChanged();
    void viewTransformChanged();
    // A stroke was appended to the plan at the start of a pan.
    void strokeStarted();
    // A stroke ended, or the eraser took a step: the canvas records a snapshot.
    void strokeEnded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void releaseResources() override;

private:
    [[nodiscard]] QPointF canvasPoint(QPointF itemPoint) const;
    // The tiles (columns and rows) that reach into the layer's bounds at the current view;
    // null when every tile may.
    [[nodiscard]] QRect shownTiles() const;
    void panStart(QPointF canvasPoint);
    void panUpdate(QPointF canvasPoint);
    void panEnd();
    // Forgets the pointer; with `notify` a pan under way ends as a pan end does.
    void endPan(bool notify);
    // Notes the canvas area that the change of the plan's strokes since the last drawing
    // touches.
    void noteStrokesChanged();
    void redrawAll();
    [[nodiscard]] double wantedRasterScale(const QList<QRectF> &strokeBounds) const;

    bool m_drawingEnabled = false;
    bool m_erasing = false;
    double m_brushSize = 20.0;
    QColor m_brushColor = Qt::black;
    QPointer<CanvasPlan> m_plan;
    QMetaObject::Connection m_planConnection;
    QMatrix4x4 m_viewTransform;
    // The strokes as last drawn, the canvas areas drawn since, and the tiles (by key) that
    // hold a stroke; a tile's drawing waits in m_drawnTiles for the scene graph (a null
    // image: the tile went).
    QList<BrushStroke> m_drawnStrokes;
    QList<QRectF> m_changedAreas;
    bool m_redrawAll = true;
    bool m_dropAllNodes = false;
    double m_rasterScale = 1.0;
    QSet<quint64> m_tiles;
    QHash<quint64, QImage> m_drawnTiles;
    // The pointer is down; the pan starts once it has moved the platform's drag distance.
    bool m_pressed = false;
    bool m_panning = false;
    QPointF m_pressPosition;
};

} // namespace hortana::presentation
