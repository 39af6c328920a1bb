// Strict point reading shared by the point getters and the geo data engine.
#include "domain/geo/geo_point_reader.h"

namespace hortana::domain {

namespace {

std::expected<void, QString> appendPoints(const Json &pointObjects, QList<GeoPoint> &points)
{
    if (!pointObjects.is_array())
        return std::unexpected(QStringLiteral("expected a list of point objects, got ") + jsonValueText(pointObjects));
    for (const Json &entry : pointObjects) {
        const auto point = GeoPointReader::point(entry);
        if (!point)
            return std::unexpected(point.error());
        points.append(*point);
    }
    return {};
}

} // namespace

std::expected<GeoPoint, QString> GeoPointReader::point(const Json &pointObject)
{
    if (!pointObject.is_object())
        return std::unexpected(QStringLiteral("expected a point object, got ") + jsonValueText(pointObject));
    const auto it = pointObject.find("coordinates");
    if (it == pointObject.end())
        return std::unexpected(QStringLiteral("point object without \"coordinates\": ") + jsonValueText(pointObject));
    const Json &coordinates = *it;
    if (!coordinates.is_array() || coordinates.size() < 2 || !coordinates[0].is_number()
        || !coordinates[1].is_number())
        return std::unexpected(QStringLiteral("invalid coordinates: ") + jsonValueText(coordinates));
    return GeoPoint{coordinates[1].get<double>(), coordinates[0].get<double>()};
}

std::expected<QList<GeoPoint>, QString> GeoPointReader::latLngPoints(const std::optional<Json> &geoData)
{
    QList<GeoPoint> points;
    if (!geoData || !geoData->is_object())
        return points;
    if (const auto paths = geoData->find("paths"); paths != geoData->end()) {
        if (!paths->is_array())
            return std::unexpected(QStringLiteral("\"paths\" is not a list: ") + jsonValueText(*paths));
        for (const Json &path : *paths) {
            if (const auto read = appendPoints(path, points); !read)
                return std::unexpected(read.error());
        }
        return points;
    }
    if (const auto list = geoData->find("points"); list != geoData->end()) {
        if (const auto read = appendPoints(*list, points); !read)
            return std::unexpected(read.error());
        return points;
    }
    if (geoData->contains("coordinates")) {
        const auto single = point(*geoData);
        if (!single)
            return std::unexpected(single.error());
        points.append(*single);
    }
    return points;
}

} // namespace hortana::domain
