// The position editors' tolerant readers of geo data.
#include "domain/geo/position_editor_readers.h"

namespace hortana::domain {

namespace {

bool hasCoordinateList(const Json &entry)
{
    const Json *coordinates = presentValue(entry, "coordinates");
    return coordinates && coordinates->is_array() && coordinates->size() >= 2;
}

QList<GeoPoint> readablePoints(const Json &entries)
{
    QList<GeoPoint> points;
    for (const Json &entry : entries) {
        if (entry.is_object() && hasCoordinateList(entry))
            points.append(GeoPoint::fromJson(entry));
    }
    return points;
}

const Json *listAt(const std::optional<Json> &geoData, const char *key)
{
    if (!geoData)
        return nullptr;
    const Json *value = presentValue(*geoData, key);
    return value && value->is_array() ? value : nullptr;
}

} // namespace

QList<QList<GeoPoint>> PositionEditorReaders::hedgePaths(const std::optional<Json> &geoData)
{
    QList<QList<GeoPoint>> paths;
    const Json *stored = listAt(geoData, "paths");
    if (!stored)
        return paths;
    for (const Json &path : *stored) {
        if (!path.is_array() || path.empty())
            continue;
        if (QList<GeoPoint> points = readablePoints(path); !points.isEmpty())
            paths.append(points);
    }
    return paths;
}

QList<GeoPoint> PositionEditorReaders::copyPoints(const std::optional<Json> &geoData)
{
    const Json *stored = listAt(geoData, "points");
    return stored ? readablePoints(*stored) : QList<GeoPoint>{};
}

std::optional<GeoPoint> PositionEditorReaders::singlePoint(const std::optional<Json> &geoData)
{
    if (!geoData || !hasCoordinateList(*geoData))
        return std::nullopt;
    return GeoPoint::fromJson(*geoData);
}

QList<QList<GeoPoint>> PositionEditorReaders::boundaryRings(const std::optional<Json> &geoData)
{
    QList<QList<GeoPoint>> rings;
    const Json *stored = listAt(geoData, "paths");
    if (!stored)
        return rings;
    for (const Json &ring : *stored) {
        if (!ring.is_array())
            continue;
        QList<GeoPoint> points;
        for (const Json &entry : ring) {
            if (!entry.is_object())
                continue;
            const Json *coordinates = presentValue(entry, "coordinates");
            const bool direct = entry.value("type", Json()) == "Point" && coordinates && coordinates->is_array()
                                && coordinates->size() >= 2 && (*coordinates)[0].is_number()
                                && (*coordinates)[1].is_number();
            points.append(direct ? GeoPoint{(*coordinates)[1].get<double>(), (*coordinates)[0].get<double>()}
                                 : GeoPoint::fromJson(entry));
        }
        rings.append(points);
    }
    return rings;
}

} // namespace hortana::domain
