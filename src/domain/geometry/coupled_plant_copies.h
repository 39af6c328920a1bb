// How many copies of a plant fill a drawn bed or row it is coupled to.
#pragma once

#include "domain/geo/geo_point.h"
#include "domain/map_layers/draw_mode_type.h"

#include <QList>

#include <optional>

namespace hortana::domain {

class CoupledPlantCopies final
{
public:
    static constexpr double defaultSpacing = 0.5;
    static constexpr int maximumCopies = 5000;

    // The plant's width when above 0, else the default spacing, in metres.
    [[nodiscard]] static double spacing(std::optional<double> plantWidth);

    // An area type holds one plant per circle of the spacing's diameter, any other
    // draw mode one per spacing of its length; at least 1, at most `maximumCopies`.
    [[nodiscard]] static int count(const QList<GeoPoint> &points, std::optional<DrawModeType> drawMode,
                                   std::optional<double> plantWidth);
};

} // namespace hortana::domain
