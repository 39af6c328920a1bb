// Moving one point of a garden plant: its points in order, and the geo data rewritten around the moved one.
#pragma once

#include "domain/geo/geo_point.h"

#include <QList>

#include <optional>

namespace hortana::domain {

class GardenPlant;

class PlantPointMove final
{
public:
    PlantPointMove() = delete;

    // Every point in this order: the single point, then "points", then every path
    // of "paths". A malformed entry ends the reading with an error log and the
    // points read so far.
    [[nodiscard]] static QList<GeoPoint> extractFlatPoints(const std::optional<Json> &geoData);

    // The geo data with the point at `index` of the flat list replaced, written
    // back as one path for a hedge, "points" for copies, else the first point;
    // an index outside the list leaves it unchanged ({} when there was none).
    [[nodiscard]] static Json rebuildGeoDataWithMovedPoint(const std::optional<Json> &geoData, bool isHedge,
                                                           int copies, qsizetype index, const GeoPoint &point);
    // The same for a garden plant, by its hedge flag and copies.
    [[nodiscard]] static Json rebuildGeoDataWithMovedPoint(const GardenPlant &gardenPlant, qsizetype index,
                                                           const GeoPoint &point);
};

} // namespace hortana::domain
