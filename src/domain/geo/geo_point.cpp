// The shared position value and its point object.
#include "domain/geo/geo_point.h"

#include "domain/core/logger.h"
#include "domain/core/number_text.h"

namespace hortana::domain {

Json GeoPoint::pointObject(double latitude, double longitude)
{
    Json point = Json::object();
    point["type"] = "Point";
    point["coordinates"] = Json::array({longitude, latitude});
    return point;
}

GeoPoint GeoPoint::fromJson(const Json &map)
{
    const Json *coordinates = presentValue(map, "coordinates");
    if (!coordinates || !coordinates->is_array() || coordinates->size() < 2) {
        logger.warning(QStringLiteral("⚠️ GeoPoint.fromJson received invalid coordinates: ") + jsonValueText(map));
        return {};
    }
    const Json &longitude = (*coordinates)[0];
    const Json &latitude = (*coordinates)[1];
    if (!longitude.is_number() || !latitude.is_number()) {
        const QString error = QStringLiteral("coordinates are not numbers: ") + jsonValueText(*coordinates);
        logger.error(QStringLiteral("❌ Failed to parse GeoPoint: ") + jsonValueText(map)
                         + QStringLiteral(", error: ") + error,
                     error);
        return {};
    }
    return GeoPoint{latitude.get<double>(), longitude.get<double>()};
}

QString GeoPoint::toString() const
{
    return QLatin1Char('(') + numberText(latitude) + QStringLiteral(", ") + numberText(longitude) + QLatin1Char(')');
}

size_t qHash(const GeoPoint &point, size_t seed)
{
    return ::qHash(point.latitude, seed) ^ ::qHash(point.longitude, seed + 1);
}

} // namespace hortana::domain
