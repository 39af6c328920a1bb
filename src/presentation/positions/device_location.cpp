// The device position of the position maps.
#include "presentation/positions/device_location.h"

#include "presentation/garden_map/location_tracker.h"
#include "presentation/garden_map/qt_geolocation_service.h"

namespace hortana::presentation {

QCoro::Task<std::optional<domain::GeoPoint>> deviceLocation()
{
    // A demo replays the NMEA log the setting names, as on the garden map.
    static QtGeolocationService service(qEnvironmentVariable("HORTANA_NMEA_REPLAY"));
    const std::optional<domain::LatLng> point = co_await getCurrentLocation(&service);
    if (!point)
        co_return std::nullopt;
    co_return domain::GeoPoint{point->latitude, point->longitude};
}

} // namespace hortana::presentation
