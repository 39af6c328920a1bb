// Camera arithmetic of the garden maps.
#include "domain/map/map_utils.h"

#include "domain/map/web_mercator.h"

#include <algorithm>
#include <cmath>

namespace hortana::domain {

MapUtils::MapUtils(MapController *controller, QSizeF mapSize, double zoom)
    : m_controller(controller)
    , m_mapSize(mapSize)
    , m_zoom(zoom)
{
}

MapResult<LatLng> MapUtils::center() const
{
    const auto camera = m_controller ? m_controller->camera() : std::nullopt;
    if (!camera)
        return std::unexpected(MapError::NotRendered);
    return camera->center;
}

LatLng MapUtils::calculateCenter(const QList<LatLng> &points)
{
    const auto bounds = LatLngBounds::of(points);
    return bounds ? bounds->center() : LatLng{48.0, 11.0};
}

MapResult<void> MapUtils::fitBounds(const QList<LatLng> &points)
{
    const auto bounds = LatLngBounds::of(points);
    if (!bounds)
        return {};
    if (!m_controller || !m_controller->camera())
        return std::unexpected(MapError::NotRendered);
    const double span = std::max(bounds->north - bounds->south, bounds->east - bounds->west);
    const double zoom = std::clamp(m_zoom - std::log2(span + 0.0001), 1.0, 19.0);
    m_zoom = zoom;
    if (!m_controller->moveCamera(bounds->center(), zoom))
        return std::unexpected(MapError::NotRendered);
    return {};
}

QPointF MapUtils::latLngToPoint(const LatLng &point) const
{
    return WebMercator::project(point, m_zoom);
}

MapResult<QPointF> MapUtils::latLngToScreenPoint(const LatLng &point) const
{
    const auto centre = center();
    if (!centre)
        return std::unexpected(centre.error());
    const QPointF p = latLngToPoint(point);
    const QPointF c = latLngToPoint(*centre);
    return QPointF(p.x() - (c.x() - m_mapSize.width() / 2.0), p.y() - (c.y() - m_mapSize.height() / 2.0));
}

} // namespace hortana::domain
