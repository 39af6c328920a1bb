// Hit testing of the drawn layers, with plants taking precedence.
#include "domain/geometry/layer_hit_test.h"

#include "domain/geometry/geometry_utils.h"
#include "domain/map/web_mercator.h"

#include <algorithm>

namespace hortana::domain {

std::optional<qsizetype> LayerHitTest::hitTest(const GeoPoint &tap, double zoom, const QList<HitTestPlant> &plants,
                                               const QList<HitTestLayer> &visibleLayers)
{
    const double metresPerPixel = WebMercator::metersPerPixel(tap.latitude, zoom);
    const double lineTolerance = linePixels * metresPerPixel;
    const double pointTolerance = pointPixels * metresPerPixel;

    // Plants standing in a bed stay reachable through their own markers.
    for (const HitTestPlant &plant : plants) {
        if (plant.deadOrTransplanted)
            continue;
        const double radius = std::clamp(plant.diameter.value_or(1.0) / 2.0, 1.0, 50.0);
        for (const GeoPoint &point : plant.points) {
            if (GeometryUtils::distanceMetres(tap, point) < radius + lineTolerance)
                return std::nullopt;
        }
    }

    for (qsizetype i = visibleLayers.size() - 1; i >= 0; --i) {
        if (isHit(tap, visibleLayers[i], lineTolerance, pointTolerance))
            return i;
    }
    return std::nullopt;
}

HitTestPlant HitTestPlant::fromPlant(const GardenPlant &plant)
{
    const PlantStatus status = plant.fields().plantStatus;
    return {plant.fields().diameter, status == PlantStatus::dead || status == PlantStatus::transplanted,
            plant.geoLatLngPoints()};
}

HitTestLayer HitTestLayer::fromLayer(const GardenLayer &layer)
{
    HitTestLayer hit{layer.typeEnum(), {}};
    for (const QPointF &pair : layer.points())
        hit.points.append({pair.y(), pair.x()});
    return hit;
}

std::optional<qsizetype> LayerHitTest::hitTest(const GeoPoint &tap, double zoom, const QList<GardenPlant> &plants,
                                               const QList<GardenLayer> &layers,
                                               const std::function<bool(const GardenLayer &)> &isHidden)
{
    QList<HitTestLayer> visible;
    QList<qsizetype> indexInLayers;
    for (qsizetype i = 0; i < layers.size(); ++i) {
        if (isHidden && isHidden(layers[i]))
            continue;
        visible.append(HitTestLayer::fromLayer(layers[i]));
        indexInLayers.append(i);
    }
    QList<HitTestPlant> shielding;
    shielding.reserve(plants.size());
    for (const GardenPlant &plant : plants)
        shielding.append(HitTestPlant::fromPlant(plant));
    const auto hit = hitTest(tap, zoom, shielding, visible);
    return hit ? std::optional(indexInLayers[*hit]) : std::nullopt;
}

bool LayerHitTest::isHit(const GeoPoint &tap, const HitTestLayer &layer, double lineTolerance, double pointTolerance)
{
    const QList<GeoPoint> &points = layer.points;
    if (!layer.type || points.isEmpty())
        return false;
    if (isPolygonType(layer.type))
        return points.size() >= 3 && pointInPolygon(tap, points);
    if (isLineType(layer.type)) {
        for (qsizetype i = 1; i < points.size(); ++i) {
            if (pointNearSegmentMetres(tap, points[i - 1], points[i]) < lineTolerance)
                return true;
        }
        return false;
    }
    if (isPointType(layer.type)) {
        return std::any_of(points.begin(), points.end(), [&](const GeoPoint &point) {
            return GeometryUtils::distanceMetres(tap, point) < pointTolerance;
        });
    }
    return false; // drone photos
}

double LayerHitTest::pointNearSegmentMetres(const GeoPoint &point, const GeoPoint &start, const GeoPoint &end)
{
    GeoPoint nearest = start;
    if (GeometryUtils::distanceMetres(start, end) >= 0.01) {
        const double dx = end.longitude - start.longitude;
        const double dy = end.latitude - start.latitude;
        double t = ((point.longitude - start.longitude) * dx + (point.latitude - start.latitude) * dy)
                   / (dx * dx + dy * dy + 1e-12);
        t = std::clamp(t, 0.0, 1.0);
        nearest = {start.latitude + t * dy, start.longitude + t * dx};
    }
    return GeometryUtils::distanceMetres(point, nearest);
}

bool LayerHitTest::pointInPolygon(const GeoPoint &point, const QList<GeoPoint> &vertices)
{
    bool inside = false;
    const qsizetype n = vertices.size();
    for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
        const GeoPoint &vi = vertices[i];
        const GeoPoint &vj = vertices[j];
        if ((vi.latitude > point.latitude) != (vj.latitude > point.latitude)) {
            const double x = (vj.longitude - vi.longitude) * (point.latitude - vi.latitude)
                                 / (vj.latitude - vi.latitude + 1e-12)
                             + vi.longitude;
            if (point.longitude < x)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace hortana::domain
