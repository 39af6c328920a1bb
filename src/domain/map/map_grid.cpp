// Grid spacing and grid lines.
#include "domain/map/map_grid.h"

#include <array>
#include <cmath>

namespace hortana::domain {

int MapGrid::getNiceGridSize(double zoom)
{
    struct Step
    {
        double minZoom;
        int meters;
    };
    static constexpr std::array<Step, 8> steps{
        {{19, 1}, {18, 2}, {17, 5}, {16, 10}, {15, 20}, {14, 50}, {13, 100}, {12, 200}}};
    for (const Step &step : steps) {
        if (zoom >= step.minZoom)
            return step.meters;
    }
    return 500;
}

QList<QList<LatLng>> MapGrid::lines(const LatLngBounds &visible, double centerLatitude, double spacingMeters)
{
    QList<QList<LatLng>> result;
    const double k = std::cos(centerLatitude * 3.1415926535 / 180.0);
    if (!(spacingMeters > 0.0) || !(k > 0.0))
        return result;
    const double lonStep = spacingMeters / (k * 111320.0);
    const double latStep = spacingMeters / 111320.0;
    int count = 0;
    for (double lon = visible.west; lon < visible.east && count < maxLinesPerDirection; lon += lonStep, ++count)
        result.append({LatLng{visible.south, lon}, LatLng{visible.north, lon}});
    count = 0;
    for (double lat = visible.south; lat < visible.north && count < maxLinesPerDirection; lat += latStep, ++count)
        result.append({LatLng{lat, visible.west}, LatLng{lat, visible.east}});
    return result;
}

} // namespace hortana::domain
