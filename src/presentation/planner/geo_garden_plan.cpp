// The on-map planner's plan.
#include "presentation/planner/geo_garden_plan.h"

#include <QVariantMap>

namespace hortana::presentation {

// Keeps the on-map planner's elements and strokes and steps them through a snapshot history. QML
// reads the elements as maps built afresh on each read, so elementsChanged has to follow every
// change of the list. A move edits the live list first and then records it, while undo and redo
// let the history rewrite both lists in place.
QVariantList GeoGardenPlan::elementsVariant() const
{
    QVariantList list;
    for (const PlacedElementGeo &element : m_elements) {
        list.append(QVariantMap{
            {u"id"_qs, element.id},
            {u"plantId"_qs, element.plantId ? QVariant(qlonglong(*element.plantId)) : QVariant()},
            {u"label"_qs, element.label},
            {u"latitude"_qs, element.position.latitude},
            {u"longitude"_qs, element.position.longitude},
            {u"marker"_qs, element.marker},
        });
    }
    return list;
}

void GeoGardenPlan::setElements(QList<PlacedElementGeo> elements)
{
    m_elements = std::move(elements);
    emit elementsChanged();
}

void GeoGardenPlan::moveElement(const QString &id, double latitude, double longitude)
{
    for (PlacedElementGeo &element : m_elements) {
        if (element.id == id) {
            element = element.copyWith(domain::GeoPoint{latitude, longitude});
            emit elementsChanged();
            break;
        }
    }
    m_history.addElement(m_elements, m_strokes);
}

// After two moves on a new plan the history stands at index 1: one undo brings back the lists as
// the first move left them, and the next returns false without a signal.
bool GeoGardenPlan::undo()
{
    if (!m_history.undo(m_elements, m_strokes))
        return false;
    emit elementsChanged();
    return true;
}

bool GeoGardenPlan::redo()
{
    if (!m_history.redo(m_elements, m_strokes))
        return false;
    emit elementsChanged();
    return true;
}

} // namespace hortana::presentation
