// Where the community map puts market entries: at their own coordinates, else at the
// point their postal code resolves to (one request per country code and postal code);
// and which entries lie at a tapped place.
#pragma once

#include "domain/community/community_map_filters.h"
#include "domain/community/market_entry.h"
#include "domain/geo/geo_point.h"
#include "domain/map/lat_lng.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QVariantMap>

namespace hortana::services {

// A market entry placed on the map.
struct MarketMarker
{
    domain::MarketEntryWithUser entry;
    domain::GeoPoint position;
};

class MarketEntryPlacement final
{
public:
    // Entries within this many whole metres of a tapped marker are listed with it.
    static constexpr double samePlaceMetres = 50.0;

    // Sets the point of every entry with coordinates of its own (either one not 0) in
    // `positions` (by entry id) and returns the postal-code requests for the others, one
    // per key (`PostalCodeGeocodingHelper::keyFor`) in the entries' order, as
    // `resolveBatch` takes them. An entry without a postal code or country code asks
    // nothing; one whose coordinates are no numbers is placed by its postal code.
    [[nodiscard]] static QList<QVariantMap> placeByCoordinates(const QList<domain::MarketEntryWithUser> &entries,
                                                               QHash<QString, domain::GeoPoint> &positions);

    // Gives every entry still without a point the resolved point of its key, if any.
    static void placeByPostalCode(const QList<domain::MarketEntryWithUser> &entries,
                                  const QMap<QString, domain::LatLng> &resolved,
                                  QHash<QString, domain::GeoPoint> &positions);

    // The entries the filters show that have a point, in their order.
    [[nodiscard]] static QList<MarketMarker> markers(const QList<domain::MarketEntryWithUser> &entries,
                                                     const QHash<QString, domain::GeoPoint> &positions,
                                                     const domain::CommunityMapFilters &filters);

    // The entries of the markers less than `samePlaceMetres` from `point`, in their order.
    [[nodiscard]] static QList<domain::MarketEntryWithUser> entriesAt(const QList<MarketMarker> &markers,
                                                                     const domain::GeoPoint &point);
};

} // namespace hortana::services
