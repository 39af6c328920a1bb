// The community map's clustering.
#include "domain/community/garden_cluster.h"

#include "domain/geometry/geometry_utils.h"

#include <algorithm>
#include <cmath>

namespace hortana::domain {

namespace {

// A metre of latitude is never more than 1 / 110,574 degrees (the meridian is least
// curved at the equator); a metre along a parallel never more than 1 / (111,320 · cos φ)
// degrees at the parallel nearer the pole. These bounds, taken a tenth wider, can only
// skip centres that lie well beyond the join distance, so the pre-check never changes a
// cluster (the benchmark checks this against the plain search).
constexpr double latitudeDegreesInReach = GardenClustering::joinDistanceMetres / 110574.0 * 1.1;
constexpr double equatorLongitudeDegreesInReach = GardenClustering::joinDistanceMetres / 111320.0 * 1.1;

bool clearlyOutOfReach(const GeoPoint &center, const GeoPoint &position)
{
    const double latitudeGap = std::abs(center.latitude - position.latitude);
    if (latitudeGap > latitudeDegreesInReach)
        return true;
    const double poleward = std::max(std::abs(center.latitude), std::abs(position.latitude));
    // Near the poles a parallel gives no useful bound.
    if (poleward > 80.0)
        return false;
    double longitudeGap = std::abs(center.longitude - position.longitude);
    longitudeGap = std::min(longitudeGap, 360.0 - longitudeGap);
    constexpr double degree = 3.14159265358979323846 / 180.0;
    return longitudeGap * std::cos((poleward + latitudeDegreesInReach) * degree) > equatorLongitudeDegreesInReach;
}

} // namespace

GardenCluster GardenCluster::initial(const PublicGardenWithUser &garden, const GeoPoint &position)
{
    return {position, {garden}};
}

bool GardenClustering::near(const GeoPoint &center, const GeoPoint &position)
{
    return GeometryUtils::distanceMetres(center, position) < joinDistanceMetres;
}

QList<GardenCluster> GardenClustering::cluster(const QList<PublicGardenWithUser> &gardens,
                                               const CommunityMapFilters &filters, bool publicOnly, Search search)
{
    QList<GardenCluster> clusters;
    if (!filters.showGardens())
        return clusters;
    for (const PublicGardenWithUser &garden : gardens) {
        if (!garden.mapPosition || !filters.showsGarden(garden, publicOnly))
            continue;
        const GeoPoint position{garden.mapPosition->first, garden.mapPosition->second};
        // A broken point would measure as 0 m from anything.
        if (!std::isfinite(position.latitude) || !std::isfinite(position.longitude))
            continue;
        const auto joined = std::find_if(clusters.begin(), clusters.end(), [&](const GardenCluster &c) {
            if (search == Search::prechecked && clearlyOutOfReach(c.center, position))
                return false;
            return near(c.center, position);
        });
        if (joined != clusters.end())
            joined->gardens.append(garden);
        else
            clusters.append(GardenCluster::initial(garden, position));
    }
    return clusters;
}

} // namespace hortana::domain
