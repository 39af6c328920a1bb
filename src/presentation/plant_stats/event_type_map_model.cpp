// Markers of the event type map.
#include "presentation/plant_stats/event_type_map_model.h"

#include "presentation/map/marker_layer.h"
#include "presentation/plant_stats/event_map_markers.h"
#include "presentation/plant_stats/plant_events_model.h"
#include "presentation/plant_stats/plant_stats_sources.h"

namespace hortana::presentation {

namespace {

// Filters a list of event maps down to one type and turns those with usable coordinates into
// markers. The setters store their value and run rebuild(), which replaces the layer's markers and
// emits changed(), so their order does not matter. numberAt turns loosely typed entries into the
// optional numbers eventMapPoint takes: a missing, null or non-numeric entry becomes no value, not
// a 0 that would put a marker on the equator.
std::optional<double> numberAt(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

EventTypeMapModel::EventTypeMapModel(QObject *parent)
    : QObject(parent), m_tileUrlTemplate(satelliteTileTemplate(PlantStatsSources::current().hosts))
{
}

void EventTypeMapModel::setMarkerLayer(MarkerLayer *layer)
{
    if (m_layer == layer)
        return;
    m_layer = layer;
    rebuild();
}

void EventTypeMapModel::setEvents(const QVariantList &events)
{
    // The new list is not compared with the old one, so each assignment rebuilds and emits.
    m_events = events;
    rebuild();
}

void EventTypeMapModel::setEventType(const QString &eventType)
{
    if (m_eventType == eventType)
        return;
    m_eventType = eventType;
    rebuild();
}

QString EventTypeMapModel::iconName() const
{
    return eventIconName(m_eventType);
}

void EventTypeMapModel::rebuild()
{
    QList<MapMarker> markers;
    const QString icon = iconName();
    for (const QVariant &value : std::as_const(m_events)) {
        const QVariantMap event = value.toMap();
        // The match is exact, so blossom_start and blossom_end never share a map.
        if (event.value(u"eventType"_qs).toString() != m_eventType)
            continue;
        const auto point = eventMapPoint(numberAt(event, u"latitude"_qs), numberAt(event, u"longitude"_qs));
        if (!point)
            continue;
        markers.append(eventTypeMarker(*point, icon,
                                       PlantEventsModel::dateText(event.value(u"eventDate"_qs).toDateTime()),
                                       event.value(u"nickname"_qs).toString()));
    }
    // Counts drawn markers, not events, and must run before the list is moved: three matching
    // events, one without a longitude, give 2.
    m_markerCount = int(markers.size());
    if (m_layer)
        m_layer->setMarkers(std::move(markers));
    emit changed();
}

} // namespace hortana::presentation
