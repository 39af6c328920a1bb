// Reading and writing the geo data of plant positions and garden boundaries for the position editors.
#pragma once

#include "domain/geometry/lat_lng.h"

#include <QList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

// The editors keep what they can read and drop the rest; none of these throws.
class PositionGeoData final
{
public:
    using Json = nlohmann::ordered_json;
    using Path = QList<LatLng>;

    // {"type": "Point", "coordinates": [longitude, latitude]}, always as reals.
    [[nodiscard]] static Json pointObject(const LatLng &point);
    [[nodiscard]] static Json pointList(const Path &points);

    // Hedge paths: non-list or empty paths and entries without a two-entry
    // "coordinates" list are skipped; a path left empty is dropped.
    [[nodiscard]] static QList<Path> readHedgePaths(const Json *geoData);
    // Copies: the entries of "points" by the same rules; a single point object is not taken over.
    [[nodiscard]] static Path readCopies(const Json *geoData);
    // A single plant: its "coordinates" when that is a list of at least two entries.
    [[nodiscard]] static std::optional<LatLng> readSinglePoint(const Json *geoData);

    // Boundary rings of "paths" as stored (closing point included). Geo data
    // that cannot be read as a whole gives no rings.
    [[nodiscard]] static QList<Path> readBoundaryRings(const Json *geoData);
    // {"paths": [[point object, ...], ...]}
    [[nodiscard]] static Json boundaryGeoData(const QList<Path> &rings);
    // All vertices of all rings, ring after ring.
    [[nodiscard]] static Path flatten(const QList<Path> &rings);

    // Every point of a plant: the single point, then "points", then every path of
    // "paths". A malformed entry ends the reading with the points read so far.
    [[nodiscard]] static Path extractFlatPoints(const Json *geoData);

    // A plant's geo data from its flat point list: one path for a hedge, "points"
    // for copies, else the first point; an empty list gives {}.
    [[nodiscard]] static Json fromPointsList(const Path &points, bool isHedge, int copies);

    // The geo data with the point at `index` of the flat list replaced and written
    // back in the plant's form; an index outside the list leaves it unchanged.
    [[nodiscard]] static Json rebuildWithMovedPoint(const Json *geoData, bool isHedge, int copies, qsizetype index,
                                                    const LatLng &point);

    // The tolerant point reader: "coordinates" of at least two numbers, else (0, 0).
    [[nodiscard]] static LatLng readPoint(const Json &object);
};

} // namespace hortana::domain
