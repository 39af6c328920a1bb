// The plant filter panel's choices.
#include "presentation/garden_map/garden_filter_panel_state.h"

#include "domain/garden/garden_plant_enums.h"
#include "services/planning/plant_type.h"
#include "services/statistics/plant_name.h"

namespace hortana::presentation {

namespace {

// Keeps the panel's choices in separate lists and converts them from and to the owner's filter
// map. setStartFilters() reads a map in, the setters change one choice at a time, and filters()
// writes the map out again with the same keys. Every setter ends in changed(), which tells the
// bindings and then hands the new map to the owner.
QStringList stringsOf(const QVariant &value)
{
    return value.toStringList();
}

// An entry that cannot be read as a number becomes slot 0.
QList<int> slotsOf(const QVariant &value)
{
    QList<int> list;
    for (const QVariant &entry : value.toList())
        list.append(entry.toInt());
    return list;
}

// Treats the list as a set that remembers the order of choosing: adding twice has no effect, and
// removing takes out every copy, as a start map may hold duplicates.
void setIn(QStringList &list, const QString &value, bool on)
{
    if (on && !list.contains(value))
        list.append(value);
    if (!on)
        list.removeAll(value);
}

// The map carries slots as a list of variants, the form slotsOf() reads back.
QVariantList variantList(const QList<int> &numbers)
{
    QVariantList list;
    for (int n : numbers)
        list.append(n);
    return list;
}

} // namespace

GardenFilterPanelState::GardenFilterPanelState(QObject *parent)
    : QObject(parent)
{
}

void GardenFilterPanelState::setStartFilters(const QVariantMap &filters)
{
    // A missing key gives an empty list or false, so the new map replaces all earlier choices
    // instead of adding to them. Only selectionChanged follows, not edited: the owner is not sent
    // back its own map.
    m_status = stringsOf(filters.value(u"status"_qs));
    m_layer = stringsOf(filters.value(u"layer"_qs));
    m_type = stringsOf(filters.value(u"type"_qs));
    m_onlyWithGeoData = filters.value(u"onlyWithGeoData"_qs).toBool();
    m_blossom = slotsOf(filters.value(u"blossom_months"_qs));
    m_fruit = slotsOf(filters.value(u"fruit_months"_qs));
    emit selectionChanged();
}

// Without any choice the map is empty, which GardenMapFilters takes as no filtering. Keys other
// than these six are not carried over from the start map.
QVariantMap GardenFilterPanelState::filters() const
{
    // Only a choice writes its key; "onlyWithGeoData" is never written false.
    QVariantMap map;
    if (!m_status.isEmpty())
        map.insert(u"status"_qs, m_status);
    if (!m_layer.isEmpty())
        map.insert(u"layer"_qs, m_layer);
    if (!m_type.isEmpty())
        map.insert(u"type"_qs, m_type);
    if (m_onlyWithGeoData)
        map.insert(u"onlyWithGeoData"_qs, true);
    if (!m_blossom.isEmpty())
        map.insert(u"blossom_months"_qs, variantList(m_blossom));
    if (!m_fruit.isEmpty())
        map.insert(u"fruit_months"_qs, variantList(m_fruit));
    return map;
}

QVariantList GardenFilterPanelState::statusChoices() const
{
    using domain::PlantStatus;
    QVariantList list;
    // Written out by hand in the order shown; a status new to the enum is offered only once it is
    // added here.
    for (PlantStatus status : {PlantStatus::planted, PlantStatus::idea, PlantStatus::inpot, PlantStatus::dead,
                               PlantStatus::transplanted, PlantStatus::idea_of_removal}) {
        list.append(QVariantMap{{u"value"_qs, domain::PlantStatusExtension::name(status)},
                                {u"emoji"_qs, services::getPlantStatusIcon(status)}});
    }
    return list;
}

QVariantList GardenFilterPanelState::typeChoices() const
{
    QVariantList list;
    // "value" is the key that setType() expects and the filter map stores; "id" only names the
    // type.
    for (const services::PlantType *type : services::defaultPlantTypes())
        list.append(QVariantMap{{u"value"_qs, type->growtypeKey}, {u"picture"_qs, type->iconPath}, {u"id"_qs, type->name}});
    return list;
}

QStringList GardenFilterPanelState::layerChoices() const
{
    // The order is the one shown and is not alphabetical: H stands before G.
    return {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"F"_qs, u"H"_qs, u"G"_qs, u"K"_qs, u"W"_qs};
}

// Bindings are refreshed before the owner reacts. Setters call this without comparing, so choosing
// a selected value again also emits both signals.
void GardenFilterPanelState::changed()
{
    emit selectionChanged();
    emit edited(filters());
}

void GardenFilterPanelState::setStatus(const QString &status, bool on)
{
    setIn(m_status, status, on);
    changed();
}

void GardenFilterPanelState::setLayer(const QString &layer, bool on)
{
    setIn(m_layer, layer, on);
    changed();
}

void GardenFilterPanelState::setType(const QString &growtype, bool on)
{
    setIn(m_type, growtype, on);
    changed();
}

void GardenFilterPanelState::setOnlyWithGeoData(bool on)
{
    m_onlyWithGeoData = on;
    changed();
}

// Unlike the other setters this flips the state: with blossom slots 3 and 5, slot 5 leaves only 3,
// and the same call again brings 5 back at the end.
void GardenFilterPanelState::toggleSeason(int slot, bool blossom)
{
    QList<int> &list = blossom ? m_blossom : m_fruit;
    if (list.contains(slot))
        list.removeAll(slot);
    else
        list.append(slot);
    changed();
}

} // namespace hortana::presentation
