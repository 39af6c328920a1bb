// The metric grid laid over the map: its spacing by zoom and its lines.
#pragma once

#include "domain/map/lat_lng.h"

#include <QList>

namespace hortana::domain {

class MapGrid final
{
public:
    // Metres between grid lines at `zoom`.
    [[nodiscard]] static int getNiceGridSize(double zoom);

    // Vertical lines from the west edge eastwards, then horizontal lines from
    // the south edge northwards, `spacingMeters` apart; `centerLatitude` sets
    // how many degrees of longitude one spacing is. Each line has two points.
    [[nodiscard]] static QList<QList<LatLng>> lines(const LatLngBounds &visible, double centerLatitude,
                                                    double spacingMeters);

    // Guards the grid against a degenerate view (a huge area at a small spacing).
    static constexpr int maxLinesPerDirection = 2000;
};

} // namespace hortana::domain
