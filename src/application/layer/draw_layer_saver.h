// Writes one drawn layer of a garden to the cloud table "garden_layers": a new row for a
// new layer, an update of the edited layer's row otherwise. The points become the layer's
// GeoJSON geometry text and the colour its "#RRGGBB" text.
#pragma once

#include "domain/garden/garden_layer.h"
#include "domain/geo/geo_point.h"
#include "domain/map_layers/draw_mode_type.h"
#include "domain/map_layers/layer_settings.h"

#include <QCoroTask>
#include <QList>

#include <cstdint>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::application {

class DrawLayerSaver final
{
public:
    explicit DrawLayerSaver(infrastructure::CloudService &cloud) : m_cloud(cloud) {}

    // "#" and the red, green and blue of `argb` as six upper-case hex digits; alpha is dropped.
    [[nodiscard]] static QString colorToHex(std::uint32_t argb);
    // {"type", "coordinates"} as JSON text, longitude first: a point type stores its first
    // point, an area type one open ring, any other type a line. None without points or when
    // a coordinate is not finite.
    [[nodiscard]] static std::optional<QString> geometryText(domain::DrawModeType type,
                                                             const QList<domain::GeoPoint> &points);

    // The saved layer, or none when nothing could be saved (no type, no points, a geometry
    // that cannot be written, or any cloud failure, which is logged). Nothing is retried.
    [[nodiscard]] QCoro::Task<std::optional<domain::GardenLayer>> saveLayer(
        std::optional<domain::DrawModeType> type, qint64 gardenId, QList<domain::GeoPoint> points,
        std::optional<domain::LayerSettings> settings, std::optional<domain::GardenLayer> editingLayer);

private:
    infrastructure::CloudService &m_cloud;
};

} // namespace hortana::application
