// Reading and building garden plant geo data from flat point lists.
#include "domain/geo/geo_data_engine.h"

#include "domain/core/logger.h"
#include "domain/geo/geo_point_reader.h"

#include <cmath>

namespace hortana::domain {

namespace {

constexpr double matchTolerance = 0.00001;

} // namespace

Json GeoDataEngine::fromGeoPoint(const GeoPoint &point)
{
    return domain::GeoPoint::pointObject(point.latitude, point.longitude);
}

std::expected<GeoDataEngine::GeoPoint, QString> GeoDataEngine::toGeoPoint(const Json &pointObject)
{
    const auto read = GeoPointReader::point(pointObject);
    if (!read)
        return std::unexpected(read.error());
    return GeoPoint{read->latitude, read->longitude};
}

QList<GeoDataEngine::GeoPoint> GeoDataEngine::toPointsList(const std::optional<Json> &geoData)
{
    QList<GeoPoint> points;
    if (!geoData || !geoData->is_object() || geoData->empty())
        return points;

    // Reads one entry; false stops the reading after logging why.
    const auto take = [&points](const Json &entry) {
        const auto point = toGeoPoint(entry);
        if (!point) {
            logger.error(QStringLiteral("GeoDataEngine parse error: ") + point.error(), point.error());
            return false;
        }
        points.append(*point);
        return true;
    };

    const auto list = geoData->find("points");
    const auto paths = geoData->find("paths");
    if (list != geoData->end() && list->is_array()) {
        for (const Json &entry : *list) {
            if (!take(entry))
                break;
        }
    } else if (paths != geoData->end() && paths->is_array()) {
        for (const Json &path : *paths) {
            if (!path.is_array()) {
                take(path);
                break;
            }
            const bool complete = std::all_of(path.begin(), path.end(), take);
            if (!complete)
                break;
        }
    } else if (geoData->value("type", Json()) == "Point") {
        take(*geoData);
    }
    logger.debug(QStringLiteral("GeoDataEngine: parsed %1 points").arg(points.size()));
    return points;
}

Json GeoDataEngine::pointList(const QList<GeoPoint> &points)
{
    Json list = Json::array();
    for (const GeoPoint &point : points)
        list.push_back(fromGeoPoint(point));
    return list;
}

Json GeoDataEngine::fromPointsList(int copies, bool isHedge, const QList<GeoPoint> &points)
{
    if (points.isEmpty())
        return Json::object();
    if (isHedge)
        return Json{{"paths", Json::array({pointList(points)})}};
    if (copies <= 1)
        return fromGeoPoint(points.first());
    return Json{{"points", pointList(points)}};
}

Json GeoDataEngine::fromPlacedCopies(const QList<GeoPoint> &placed, int copiesTotal)
{
    Json geoData = Json::object();
    geoData["points"] = pointList(placed);
    geoData["copies_total"] = copiesTotal;
    geoData["copies_set"] = placed.size();
    return geoData;
}

Json GeoDataEngine::fromHedgePaths(const QList<QList<GeoPoint>> &paths)
{
    Json list = Json::array();
    for (const QList<GeoPoint> &path : paths)
        list.push_back(pointList(path));
    return Json{{"paths", list}};
}

QList<GeoDataEngine::GeoPoint> GeoDataEngine::removePoint(const QList<GeoPoint> &points, const GeoPoint &point)
{
    QList<GeoPoint> copy = points;
    for (qsizetype i = 0; i < copy.size(); ++i) {
        if (std::abs(copy[i].latitude - point.latitude) < matchTolerance
            && std::abs(copy[i].longitude - point.longitude) < matchTolerance) {
            copy.removeAt(i);
            logger.debug(QStringLiteral("Removed point at index %1").arg(i));
            break;
        }
    }
    return copy;
}

} // namespace hortana::domain
