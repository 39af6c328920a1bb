// The community map's placement of market entries.
#include "services/geocoding/market_entry_placement.h"

#include "domain/geometry/geometry_utils.h"
#include "services/geocoding/postal_code_geocoding_helper.h"

#include <QSet>

#include <cmath>

namespace hortana::services {

using domain::GeoPoint;
using domain::MarketEntryWithUser;

namespace {

bool hasOwnCoordinates(const MarketEntryWithUser &entry)
{
    return entry.latitude != 0.0 || entry.longitude != 0.0;
}

bool finite(const MarketEntryWithUser &entry)
{
    return std::isfinite(entry.latitude) && std::isfinite(entry.longitude);
}

} // namespace

QList<QVariantMap> MarketEntryPlacement::placeByCoordinates(const QList<MarketEntryWithUser> &entries,
                                                            QHash<QString, GeoPoint> &positions)
{
    QList<QVariantMap> requests;
    QSet<QString> asked;
    for (const MarketEntryWithUser &entry : entries) {
        if (hasOwnCoordinates(entry) && finite(entry)) {
            positions.insert(entry.id, GeoPoint{entry.latitude, entry.longitude});
            continue;
        }
        if (entry.postalCode.isEmpty() || entry.countryCode.isEmpty())
            continue;
        const QString key = PostalCodeGeocodingHelper::keyFor(entry.countryCode, entry.postalCode);
        if (asked.contains(key))
            continue;
        asked.insert(key);
        requests.append({{QStringLiteral("postalCode"), entry.postalCode}, {QStringLiteral("countryCode"), entry.countryCode}});
    }
    return requests;
}

void MarketEntryPlacement::placeByPostalCode(const QList<MarketEntryWithUser> &entries,
                                             const QMap<QString, domain::LatLng> &resolved,
                                             QHash<QString, GeoPoint> &positions)
{
    for (const MarketEntryWithUser &entry : entries) {
        if (positions.contains(entry.id))
            continue;
        const auto found = resolved.constFind(PostalCodeGeocodingHelper::keyFor(entry.countryCode, entry.postalCode));
        if (found != resolved.constEnd())
            positions.insert(entry.id, GeoPoint{found->latitude, found->longitude});
    }
}

QList<MarketMarker> MarketEntryPlacement::markers(const QList<MarketEntryWithUser> &entries,
                                                  const QHash<QString, GeoPoint> &positions,
                                                  const domain::CommunityMapFilters &filters)
{
    QList<MarketMarker> placed;
    if (!filters.showMarkets())
        return placed;
    for (const MarketEntryWithUser &entry : entries) {
        const auto point = positions.constFind(entry.id);
        if (point != positions.constEnd() && filters.showsEntry(entry))
            placed.append({entry, *point});
    }
    return placed;
}

QList<MarketEntryWithUser> MarketEntryPlacement::entriesAt(const QList<MarketMarker> &markers, const GeoPoint &point)
{
    QList<MarketEntryWithUser> here;
    for (const MarketMarker &marker : markers) {
        if (domain::GeometryUtils::distanceMetres(marker.position, point) < samePlaceMetres)
            here.append(marker.entry);
    }
    return here;
}

} // namespace hortana::services
