// The pin of the event location map.
#include "presentation/plant_stats/event_location_model.h"

#include "presentation/map/marker_layer.h"
#include "presentation/plant_stats/event_map_markers.h"
#include "presentation/plant_stats/plant_stats_sources.h"

#include <cmath>

namespace hortana::presentation {

// Keeps one marker layer in step with a coordinate pair: the setters store their value and run
// rebuild(), which makes one pin or none, replaces the layer's markers and emits changed(). They
// may be called in any order. Tile template and credit are read once, here, which fits their
// CONSTANT properties.
EventLocationModel::EventLocationModel(QObject *parent) : QObject(parent)
{
    const domain::MapServiceHosts hosts = PlantStatsSources::current().hosts;
    m_tileUrlTemplate = satelliteTileTemplate(hosts);
    m_attribution = satelliteAttribution(hosts);
}

void EventLocationModel::setMarkerLayer(MarkerLayer *layer)
{
    if (m_layer == layer)
        return;
    m_layer = layer;
    rebuild();
}

void EventLocationModel::setLatitude(double latitude)
{
    m_latitude = latitude;
    rebuild();
}

void EventLocationModel::setLongitude(double longitude)
{
    m_longitude = longitude;
    rebuild();
}

double EventLocationModel::centerLatitude() const
{
    // A longitude that is not finite is replaced by 0 because eventMapPoint gives no point when
    // either value is bad; the latitude still counts.
    const auto point = eventMapPoint(m_latitude, std::isfinite(m_longitude) ? m_longitude : 0.0);
    return point ? point->latitude : 0.0;
}

double EventLocationModel::centerLongitude() const
{
    const auto point = eventMapPoint(std::isfinite(m_latitude) ? m_latitude : 0.0, m_longitude);
    return point ? point->longitude : 0.0;
}

void EventLocationModel::rebuild()
{
    QList<MapMarker> markers;
    if (const auto point = eventMapPoint(m_latitude, m_longitude))
        markers.append(eventLocationPin(*point));
    m_markerCount = int(markers.size());
    // An empty list is passed on too, which removes an earlier pin.
    if (m_layer)
        m_layer->setMarkers(std::move(markers));
    emit changed();
}

} // namespace hortana::presentation
