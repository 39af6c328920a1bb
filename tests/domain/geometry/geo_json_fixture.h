// Expected geo data written out literally, so the tests do not lean on the writers they check.
#pragma once

#include "domain/geo/geo_point.h"

#include <QList>

namespace hortana::test {

inline domain::Json pointJson(const domain::GeoPoint &point)
{
    domain::Json coordinates = domain::Json::array();
    coordinates.push_back(point.longitude);
    coordinates.push_back(point.latitude);
    return domain::Json{{"type", "Point"}, {"coordinates", coordinates}};
}

inline domain::Json pointListJson(const QList<domain::GeoPoint> &points)
{
    domain::Json list = domain::Json::array();
    for (const domain::GeoPoint &point : points)
        list.push_back(pointJson(point));
    return list;
}

} // namespace hortana::test
