// Where a garden's map starts: the middle of its boundary, else of its plants.
#pragma once

#include "domain/garden/garden.h"
#include "domain/map/lat_lng.h"

namespace hortana::presentation {

class GardenMapInitializer final
{
public:
    // The mean of every boundary point (a repeated closing point too); without a
    // boundary the great-circle midpoint of the plants' bounding box; else (50, 10).
    [[nodiscard]] static domain::LatLng calculateInitialCenter(const domain::Garden &garden);
    // The great-circle midpoint of the box's south-west and north-east corners.
    [[nodiscard]] static domain::LatLng boxMidpoint(const domain::LatLngBounds &box);
    // Every geo point of every plant.
    [[nodiscard]] static QList<domain::LatLng> plantPoints(const QList<domain::GardenPlant> &plants);
};

} // namespace hortana::presentation
