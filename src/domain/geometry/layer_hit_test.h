// Which drawn layer a tap on the garden map opens: lines and points within a screen tolerance, areas from inside.
#pragma once

#include "domain/garden/garden_layer.h"
#include "domain/garden/garden_plant.h"
#include "domain/geo/geo_point.h"
#include "domain/map_layers/draw_mode_type.h"

#include <QList>

#include <functional>
#include <optional>

namespace hortana::domain {

// A plant as the hit test sees it: taps near its points never reach a layer.
struct HitTestPlant
{
    std::optional<double> diameter; // crown diameter in metres
    bool deadOrTransplanted = false;
    QList<GeoPoint> points;

    [[nodiscard]] static HitTestPlant fromPlant(const GardenPlant &plant);
};

struct HitTestLayer
{
    std::optional<DrawModeType> type; // none when the layer's type text names no draw mode
    QList<GeoPoint> points;

    [[nodiscard]] static HitTestLayer fromLayer(const GardenLayer &layer);
};

class LayerHitTest final
{
public:
    static constexpr double linePixels = 14.0;
    static constexpr double pointPixels = 22.0;

    // The index in `visibleLayers` of the layer the tap opens, the last one in the
    // list winning; none when a living plant is near the tap or no layer is hit.
    // `zoom` is the map's current fractional zoom.
    [[nodiscard]] static std::optional<qsizetype> hitTest(const GeoPoint &tap, double zoom,
                                                          const QList<HitTestPlant> &plants,
                                                          const QList<HitTestLayer> &visibleLayers);

    // The same over all of the garden's plants on the map (also those a filter
    // hides) and the garden's layers in list order, skipping those `isHidden`
    // says are switched off; the answer is the hit layer's index in `layers`.
    [[nodiscard]] static std::optional<qsizetype> hitTest(const GeoPoint &tap, double zoom,
                                                          const QList<GardenPlant> &plants,
                                                          const QList<GardenLayer> &layers,
                                                          const std::function<bool(const GardenLayer &)> &isHidden);

    // Rounded metres from `point` to the nearest point of the segment, found on
    // raw degrees; a segment that rounds to 0 m is measured from its start.
    [[nodiscard]] static double pointNearSegmentMetres(const GeoPoint &point, const GeoPoint &start, const GeoPoint &end);

    // Even-odd rule on raw degrees, the ring taken as closed.
    [[nodiscard]] static bool pointInPolygon(const GeoPoint &point, const QList<GeoPoint> &vertices);

private:
    [[nodiscard]] static bool isHit(const GeoPoint &tap, const HitTestLayer &layer, double lineTolerance,
                                    double pointTolerance);
};

} // namespace hortana::domain
