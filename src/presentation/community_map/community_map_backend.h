// What the community map reaches of the app: the public gardens with a position, the market
// entries, the postal-code search, the user's country, the tile service and its cache folder,
// and the comments badge. The app's container by default; a test scene installs its own.
#pragma once

#include "domain/community/market_entry.h"
#include "domain/community/public_garden_with_user.h"
#include "domain/core/result.h"
#include "domain/map/lat_lng.h"
#include "domain/map/map_service_hosts.h"

#include <QCoroTask>
#include <QMap>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

struct CommunityMapBackend
{
    using Entries = domain::Result<QList<domain::MarketEntryWithUser>>;

    std::function<QCoro::Task<QList<domain::PublicGardenWithUser>>()> loadGardens;
    std::function<QCoro::Task<Entries>()> loadEntries;
    // As `PostalCodeGeocodingHelper::resolveBatch`.
    std::function<QCoro::Task<QMap<QString, domain::LatLng>>(QList<QVariantMap>)> resolvePostalCodes;
    // The signed-in user's profile country; empty without one.
    std::function<QString()> userCountry;
    domain::MapServiceHosts hosts;
    // Named in the tile requests' user agent.
    QString supportMailbox;
    // The folder of the tile cache, made when missing; empty when it cannot be used.
    std::function<QString()> tileCacheFolder;
    std::function<void()> markCommentsSeen;

    // The temporary folder + "/map_tiles" when it can be made and written; else empty.
    [[nodiscard]] static QString temporaryTileFolder();

    [[nodiscard]] static CommunityMapBackend current();
    static void install(std::optional<CommunityMapBackend> backend);
};

} // namespace hortana::presentation
