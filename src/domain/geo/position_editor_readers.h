// How the position editors read stored geo data: keep what can be read, drop the rest.
#pragma once

#include "domain/geo/geo_point.h"

#include <QList>

#include <optional>

namespace hortana::domain {

// None of these fails: odd entries are skipped, unreadable points become (0, 0)
// through the tolerant GeoPoint reader.
class PositionEditorReaders final
{
public:
    PositionEditorReaders() = delete;

    // A hedge's "paths": non-list or empty paths are skipped; inside a path, entries that
    // are not objects or whose "coordinates" is not a list of at least two entries are
    // skipped; a path left empty is dropped. No "paths" list gives no paths.
    [[nodiscard]] static QList<QList<GeoPoint>> hedgePaths(const std::optional<Json> &geoData);

    // The "points" of a plant with copies, entries read as in a hedge path. A single
    // point object from an earlier single-plant position is not taken over.
    [[nodiscard]] static QList<GeoPoint> copyPoints(const std::optional<Json> &geoData);

    // The position of a single plant, when "coordinates" is a list of at least two entries.
    [[nodiscard]] static std::optional<GeoPoint> singlePoint(const std::optional<Json> &geoData);

    // The boundary editor's rings from "paths": a "Point" object with a "coordinates" list
    // is read directly, other objects through the tolerant reader; entries that are not
    // lists or objects are skipped.
    [[nodiscard]] static QList<QList<GeoPoint>> boundaryRings(const std::optional<Json> &geoData);
};

} // namespace hortana::domain
