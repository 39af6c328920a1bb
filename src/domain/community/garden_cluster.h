// The community map's garden clusters: gardens gathered around the garden that opened each
// cluster, by the rounded geodesic distance, in load order and whatever the zoom.
#pragma once

#include "domain/community/community_map_filters.h"
#include "domain/community/public_garden_with_user.h"
#include "domain/geo/geo_point.h"

#include <QList>

namespace hortana::domain {

struct GardenCluster
{
    // The position of the garden that opened the cluster; it never moves.
    GeoPoint center;
    // In the order they joined; never empty.
    QList<PublicGardenWithUser> gardens;

    [[nodiscard]] static GardenCluster initial(const PublicGardenWithUser &garden, const GeoPoint &position);
};

class GardenClustering final
{
public:
    // A garden joins the first cluster whose centre lies less than this many whole metres away.
    static constexpr double joinDistanceMetres = 500.0;

    // `plain` measures every cluster's centre by the geodesic; `prechecked` first skips
    // centres whose latitude or longitude alone put them clearly out of reach. Both give
    // the same clusters.
    enum class Search { plain, prechecked };

    // The gardens the filters show (and that have a position), in their order, each in the
    // first cluster made so far whose centre is near enough, else in a new one.
    [[nodiscard]] static QList<GardenCluster> cluster(const QList<PublicGardenWithUser> &gardens,
                                                      const CommunityMapFilters &filters, bool publicOnly,
                                                      Search search = Search::prechecked);

    // Whether two points are near enough to share a cluster.
    [[nodiscard]] static bool near(const GeoPoint &center, const GeoPoint &position);
};

} // namespace hortana::domain
