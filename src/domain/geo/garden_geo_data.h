// A garden's boundary as a record: its rings and optional extra data.
#pragma once

#include "domain/geo/geo_point.h"

#include <QList>

#include <optional>

namespace hortana::domain {

struct GardenGeoData final
{
    // One ring per entry, in stored order, each as stored (a closed ring repeats its first point).
    QList<QList<GeoPoint>> paths;
    // Never looked into; read from "extraData" when present.
    std::optional<Json> extraData;

    // "paths" as a list of rings (missing or not a list: no rings); entries that are not
    // lists, and ring entries that are not objects, are skipped; each point goes through
    // the tolerant GeoPoint reader. "extraData" is kept when it is a map.
    [[nodiscard]] static GardenGeoData fromJson(const Json &map);

    // The record of a garden's geo data; none when the garden has none.
    [[nodiscard]] static std::optional<GardenGeoData> fromGardenGeoData(const std::optional<Json> &geoData);

    // {"paths": [[point object, ...], ...], "extraData": map or null}.
    [[nodiscard]] Json toJson() const;

    bool operator==(const GardenGeoData &) const = default;
};

} // namespace hortana::domain
