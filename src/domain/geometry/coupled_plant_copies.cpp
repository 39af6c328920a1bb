// Copies of a coupled plant from the drawn area or length.
#include "domain/geometry/coupled_plant_copies.h"

#include "domain/geometry/geometry_utils.h"

#include <algorithm>
#include <numbers>

namespace hortana::domain {

double CoupledPlantCopies::spacing(std::optional<double> plantWidth)
{
    return plantWidth && *plantWidth > 0.0 ? *plantWidth : defaultSpacing;
}

int CoupledPlantCopies::count(const QList<GeoPoint> &points, std::optional<DrawModeType> drawMode,
                              std::optional<double> plantWidth)
{
    const double d = spacing(plantWidth);
    double copies = 0.0;
    if (isPolygonType(drawMode)) {
        const double groundPerPlant = std::numbers::pi * (d / 2.0) * (d / 2.0);
        copies = GeometryUtils::calculatePolygonArea(points) / groundPerPlant;
    } else {
        copies = GeometryUtils::calculateLineLength(points) / d;
    }
    // Capped before the conversion so a huge area cannot overflow the integer.
    const double rounded = static_cast<double>(GeometryUtils::roundHalfAwayFromZero(std::min(copies, 1e9)));
    return static_cast<int>(std::clamp(rounded, 1.0, static_cast<double>(maximumCopies)));
}

} // namespace hortana::domain
