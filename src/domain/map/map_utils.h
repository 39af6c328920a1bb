// Camera arithmetic the map code needs outside the map item: middle of points,
// fitting the camera to points, projecting a point to a screen offset.
#pragma once

#include "domain/map/map_camera.h"

#include <QPointF>

namespace hortana::domain {

class MapUtils final
{
public:
    // `controller` may be null (then every camera read fails as not rendered).
    MapUtils(MapController *controller, QSizeF mapSize, double zoom);

    [[nodiscard]] double zoom() const { return m_zoom; }
    void setZoom(double zoom) { m_zoom = zoom; }
    [[nodiscard]] QSizeF mapSize() const { return m_mapSize; }

    [[nodiscard]] MapResult<LatLng> center() const;
    // Middle of the points' bounding box; (48, 11) for no points.
    [[nodiscard]] static LatLng calculateCenter(const QList<LatLng> &points);
    // Moves the camera to the middle of the points at `zoom` − log2(span),
    // clamped to 1..19, and keeps that zoom. No points: nothing happens.
    [[nodiscard]] MapResult<void> fitBounds(const QList<LatLng> &points);
    // Offset in pixels from the map's top-left corner, ignoring rotation.
    [[nodiscard]] MapResult<QPointF> latLngToScreenPoint(const LatLng &point) const;
    // World pixels at `zoom`.
    [[nodiscard]] QPointF latLngToPoint(const LatLng &point) const;

private:
    MapController *m_controller;
    QSizeF m_mapSize;
    double m_zoom;
};

} // namespace hortana::domain
