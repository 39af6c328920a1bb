// Reading and writing a garden's boundary record.
#include "domain/geo/garden_geo_data.h"

namespace hortana::domain {

GardenGeoData GardenGeoData::fromJson(const Json &map)
{
    GardenGeoData data;
    if (const Json *paths = presentValue(map, "paths"); paths && paths->is_array()) {
        for (const Json &ring : *paths) {
            if (!ring.is_array())
                continue;
            QList<GeoPoint> points;
            for (const Json &entry : ring) {
                if (entry.is_object())
                    points.append(GeoPoint::fromJson(entry));
            }
            data.paths.append(points);
        }
    }
    if (const Json *extra = presentValue(map, "extraData"); extra && extra->is_object())
        data.extraData = *extra;
    return data;
}

std::optional<GardenGeoData> GardenGeoData::fromGardenGeoData(const std::optional<Json> &geoData)
{
    if (!geoData)
        return std::nullopt;
    return fromJson(*geoData);
}

Json GardenGeoData::toJson() const
{
    Json rings = Json::array();
    for (const QList<GeoPoint> &ring : paths) {
        Json points = Json::array();
        for (const GeoPoint &point : ring)
            points.push_back(point.toJson());
        rings.push_back(points);
    }
    Json json = Json::object();
    json["paths"] = rings;
    json["extraData"] = extraData ? *extraData : Json(nullptr);
    return json;
}

} // namespace hortana::domain
