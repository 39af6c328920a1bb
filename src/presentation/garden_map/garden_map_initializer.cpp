// The start centre of a garden's map.
#include "presentation/garden_map/garden_map_initializer.h"

#include "domain/geo/garden_geo_data.h"

#include <cmath>
#include <numbers>

namespace hortana::presentation {

using domain::LatLng;

// Finds the point a garden's map opens on, trying the boundary first, then the plants, then a
// fixed place. The boundary's centre is a plain mean of degrees, while the plants go through
// plantPoints() into a bounding box whose middle is computed on the sphere by boxMidpoint().
QList<LatLng> GardenMapInitializer::plantPoints(const QList<domain::GardenPlant> &plants)
{
    QList<LatLng> points;
    for (const domain::GardenPlant &plant : plants) {
        for (const domain::GeoPoint &p : plant.geoLatLngPoints())
            points.append({p.latitude, p.longitude});
    }
    return points;
}

LatLng GardenMapInitializer::boxMidpoint(const domain::LatLngBounds &box)
{
    constexpr double rad = std::numbers::pi / 180.0;
    const double phi1 = box.south * rad, phi2 = box.north * rad, lambda1 = box.west * rad;
    const double dLambda = (box.east - box.west) * rad;
    // The north-east corner as a vector in the equator's plane, turned so that the west edge lies
    // on the x axis; adding the south-west corner's vector gives the direction of the midpoint.
    const double bx = std::cos(phi2) * std::cos(dLambda);
    const double by = std::cos(phi2) * std::sin(dLambda);
    const double lat = std::atan2(std::sin(phi1) + std::sin(phi2), std::sqrt(std::pow(std::cos(phi1) + bx, 2) + by * by));
    const double lng = lambda1 + std::atan2(by, std::cos(phi1) + bx);
    // Wraps the longitude into -180 to 180: 185 becomes 725, then 5, then -175. Adding 540 first
    // keeps fmod from seeing a negative value.
    return {lat / rad, std::fmod(lng / rad + 540.0, 360.0) - 180.0};
}

LatLng GardenMapInitializer::calculateInitialCenter(const domain::Garden &garden)
{
    const auto &geo = garden.fields().geoData;
    if (geo && geo->is_object() && !geo->empty()) {
        const domain::GardenGeoData boundary = domain::GardenGeoData::fromJson(*geo);
        double lat = 0.0, lng = 0.0;
        int count = 0;
        for (const auto &ring : boundary.paths) {
            for (const domain::GeoPoint &p : ring) {
                lat += p.latitude;
                lng += p.longitude;
                ++count;
            }
        }
        // Guards the division; a boundary object without points falls through to the plants. For
        // (50, 10), (50, 12), (52, 12) and (50, 10) again the mean is (50.5, 11).
        if (count > 0)
            return {lat / count, lng / count};
    }
    const std::optional<domain::LatLngBounds> box = domain::LatLngBounds::of(plantPoints(garden.gardenPlants()));
    if (!box)
        return {50.0, 10.0};
    return boxMidpoint(*box);
}

} // namespace hortana::presentation
