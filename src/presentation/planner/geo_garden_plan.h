// The on-map planner's plan: the page's live lists of map elements and strokes and their
// undo history. The planner places no element itself, so the lists stay as they start.
#pragma once

#include "presentation/planner/history_controller.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace hortana::presentation {

class GeoGardenPlan : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{id, plantId, label, latitude, longitude, marker}] in list order.
    Q_PROPERTY(QVariantList elements READ elementsVariant NOTIFY elementsChanged)

public:
    using QObject::QObject;

    [[nodiscard]] const QList<PlacedElementGeo> &elements() const { return m_elements; }
    [[nodiscard]] const QList<GeoBrushStroke> &strokes() const { return m_strokes; }
    [[nodiscard]] const MapHistoryController &history() const { return m_history; }
    [[nodiscard]] QVariantList elementsVariant() const;
    // Where a caller (a test) starts the plan from; nothing records it.
    void setElements(QList<PlacedElementGeo> elements);

    // The first element of that id takes the position in its place in the list; then the
    // lists are recorded, also when no element has the id.
    Q_INVOKABLE void moveElement(const QString &id, double latitude, double longitude);
    // True when the history had a step to take (the lists then changed).
    Q_INVOKABLE bool undo();
    Q_INVOKABLE bool redo();

signals:
    void elementsChanged();

private:
    QList<PlacedElementGeo> m_elements;
    QList<GeoBrushStroke> m_strokes;
    MapHistoryController m_history;
};

} // namespace hortana::presentation
