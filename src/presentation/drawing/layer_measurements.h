// The measurement line of the layer control panel: a line's length, or an area's
// perimeter and area, from the drawn points so far.
#pragma once

#include "domain/geo/geo_point.h"
#include "domain/map_layers/draw_mode_type.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace hortana::presentation {

class LayerMeasurements final
{
public:
    // Empty for fewer than 2 points, a point type or no type. Numbers with two decimals,
    // a point as decimal separator and no grouping.
    [[nodiscard]] static QString text(std::optional<domain::DrawModeType> type, const QList<domain::GeoPoint> &points,
                                      const std::function<QString(const QString &key)> &translate);
};

} // namespace hortana::presentation
