// Geo data readers and writers of the position editors.
#include "domain/geometry/position_geo_data.h"

#include "domain/core/logger.h"

#include <stdexcept>

namespace hortana::domain {

namespace {

using Json = PositionGeoData::Json;
using Path = PositionGeoData::Path;

const Json *member(const Json *object, const char *key)
{
    if (object == nullptr || !object->is_object())
        return nullptr;
    const auto it = object->find(key);
    return it == object->end() ? nullptr : &*it;
}

bool hasCoordinatePair(const Json &entry)
{
    const Json *coordinates = member(&entry, "coordinates");
    return coordinates != nullptr && coordinates->is_array() && coordinates->size() >= 2;
}

// Entries of one list that the position editors keep.
Path readEntries(const Json &list)
{
    Path points;
    for (const Json &entry : list) {
        if (entry.is_object() && hasCoordinatePair(entry))
            points.append(PositionGeoData::readPoint(entry));
    }
    return points;
}

// Strict: a coordinate that is not a number throws.
LatLng strictPoint(const Json &coordinates)
{
    if (!coordinates.is_array() || coordinates.size() < 2)
        throw std::invalid_argument("coordinates need two entries: " + coordinates.dump());
    if (!coordinates[0].is_number() || !coordinates[1].is_number())
        throw std::invalid_argument("coordinate is not a number: " + coordinates.dump());
    return {coordinates[1].get<double>(), coordinates[0].get<double>()};
}

bool isPointObject(const Json &entry)
{
    const Json *type = member(&entry, "type");
    const Json *coordinates = member(&entry, "coordinates");
    return type != nullptr && *type == "Point" && coordinates != nullptr && coordinates->is_array();
}

} // namespace

Json PositionGeoData::pointObject(const LatLng &point)
{
    // Real numbers even for whole degrees: some readers accept only reals.
    return Json{{"type", "Point"}, {"coordinates", Json::array({point.longitude, point.latitude})}};
}

Json PositionGeoData::pointList(const Path &points)
{
    Json list = Json::array();
    for (const LatLng &point : points)
        list.push_back(pointObject(point));
    return list;
}

QList<Path> PositionGeoData::readHedgePaths(const Json *geoData)
{
    QList<Path> paths;
    const Json *list = member(geoData, "paths");
    if (list == nullptr || !list->is_array())
        return paths;
    for (const Json &path : *list) {
        if (!path.is_array() || path.empty())
            continue;
        Path points = readEntries(path);
        if (!points.isEmpty())
            paths.append(std::move(points));
    }
    return paths;
}

Path PositionGeoData::readCopies(const Json *geoData)
{
    const Json *list = member(geoData, "points");
    return list != nullptr && list->is_array() ? readEntries(*list) : Path{};
}

std::optional<LatLng> PositionGeoData::readSinglePoint(const Json *geoData)
{
    if (geoData == nullptr || !geoData->is_object() || !hasCoordinatePair(*geoData))
        return std::nullopt;
    return readPoint(*geoData);
}

QList<Path> PositionGeoData::readBoundaryRings(const Json *geoData)
{
    const Json *list = member(geoData, "paths");
    if (list == nullptr || !list->is_array())
        return {};
    QList<Path> rings;
    try {
        for (const Json &ring : *list) {
            if (!ring.is_array())
                continue;
            Path points;
            for (const Json &entry : ring) {
                if (!entry.is_object())
                    continue;
                points.append(isPointObject(entry) ? strictPoint(entry["coordinates"]) : readPoint(entry));
            }
            rings.append(std::move(points));
        }
    } catch (const std::exception &) {
        return {};
    }
    return rings;
}

Json PositionGeoData::boundaryGeoData(const QList<Path> &rings)
{
    Json paths = Json::array();
    for (const Path &ring : rings)
        paths.push_back(pointList(ring));
    return Json{{"paths", std::move(paths)}};
}

Path PositionGeoData::flatten(const QList<Path> &rings)
{
    Path all;
    for (const Path &ring : rings)
        all.append(ring);
    return all;
}

Path PositionGeoData::extractFlatPoints(const Json *geoData)
{
    Path points;
    if (geoData == nullptr || !geoData->is_object())
        return points;
    const auto entryCounts = [](const Json &entry) {
        const Json *coordinates = member(&entry, "coordinates");
        return coordinates != nullptr && coordinates->is_array();
    };
    try {
        if (isPointObject(*geoData))
            points.append(strictPoint((*geoData)["coordinates"]));
        if (const Json *list = member(geoData, "points"); list != nullptr && list->is_array()) {
            for (const Json &entry : *list) {
                if (entryCounts(entry))
                    points.append(strictPoint(entry["coordinates"]));
            }
        }
        if (const Json *paths = member(geoData, "paths"); paths != nullptr && paths->is_array()) {
            for (const Json &path : *paths) {
                if (!path.is_array())
                    continue;
                for (const Json &entry : path) {
                    if (entryCounts(entry))
                        points.append(strictPoint(entry["coordinates"]));
                }
            }
        }
    } catch (const std::exception &error) {
        // The points read before the fault stand.
        logger.error(QStringLiteral("Failed to parse geoData for plant move: ") + QString::fromUtf8(error.what()));
    }
    return points;
}

Json PositionGeoData::fromPointsList(const Path &points, bool isHedge, int copies)
{
    if (points.isEmpty())
        return Json::object();
    if (isHedge)
        return Json{{"paths", Json::array({pointList(points)})}};
    if (copies <= 1)
        return pointObject(points.first());
    return Json{{"points", pointList(points)}};
}

Json PositionGeoData::rebuildWithMovedPoint(const Json *geoData, bool isHedge, int copies, qsizetype index,
                                           const LatLng &point)
{
    Path flat = extractFlatPoints(geoData);
    if (index < 0 || index >= flat.size())
        return geoData != nullptr && !geoData->is_null() ? *geoData : Json::object();
    flat[index] = point;
    return fromPointsList(flat, isHedge, copies);
}

LatLng PositionGeoData::readPoint(const Json &object)
{
    const Json *coordinates = member(&object, "coordinates");
    if (coordinates == nullptr || !coordinates->is_array() || coordinates->size() < 2 || !(*coordinates)[0].is_number()
        || !(*coordinates)[1].is_number())
        return {};
    return {(*coordinates)[1].get<double>(), (*coordinates)[0].get<double>()};
}

} // namespace hortana::domain
