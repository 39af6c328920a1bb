// The canvas planner's live plan: the placed elements, the freehand strokes and their
// history, held by the page and changed in place by the canvas, the drop target and the
// brush layer.
#pragma once

#include "presentation/planner/history_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace hortana::presentation {

class CanvasPlan : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int elementCount READ elementCount NOTIFY elementsChanged)
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY strokesChanged)

public:
    using QObject::QObject;

    [[nodiscard]] const QList<PlacedElementHandle> &elements() const { return m_elements; }
    [[nodiscard]] const QList<BrushStroke> &strokes() const { return m_strokes; }
    [[nodiscard]] int elementCount() const { return int(m_elements.size()); }
    [[nodiscard]] int strokeCount() const { return int(m_strokes.size()); }
    [[nodiscard]] const CanvasHistoryController &history() const { return m_history; }

    void appendElement(PlacedElementHandle element);
    // Replaces the very element `moved` by a copy at `position`, in its place in the
    // drawing order; false when the plan no longer holds it.
    bool moveElement(const PlacedElementHandle &moved, QPointF position);
    void appendStroke(BrushStroke stroke);
    // Appends to the newest stroke; nothing when there is none.
    void extendLastStroke(QPointF point);
    void erasePointsNear(QPointF point, double radius);

    // Records a snapshot of the elements and strokes.
    Q_INVOKABLE void record();
    Q_INVOKABLE bool undo();
    Q_INVOKABLE bool redo();

signals:
    void elementsChanged();
    void strokesChanged();

private:
    QList<PlacedElementHandle> m_elements;
    QList<BrushStroke> m_strokes;
    CanvasHistoryController m_history;
};

} // namespace hortana::presentation
