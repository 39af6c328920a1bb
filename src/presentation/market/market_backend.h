// What the market's screens reach of the app: the entry lists, one entry, the writes, the
// signed-in user and the postal-code lookup. The app's container by default; a test scene
// installs its own.
#pragma once

#include "domain/community/market_entry.h"
#include "domain/core/result.h"
#include "domain/map/lat_lng.h"
#include "domain/user/custom_user.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace hortana::presentation {

struct MarketBackend
{
    using Entries = domain::Result<QList<domain::MarketEntryWithUser>>;

    // "all", "offers", "requests", "eventOffers", "eventRequests" or "latest" (the two newest).
    std::function<QCoro::Task<Entries>(QString source)> load;
    std::function<QCoro::Task<domain::Result<domain::MarketEntryWithUser>>(QString entryId)> fetch;
    std::function<QCoro::Task<domain::UnitResult>(domain::MarketEntry entry)> insert;
    std::function<QCoro::Task<domain::UnitResult>(domain::MarketEntry entry)> update;
    std::function<QCoro::Task<domain::UnitResult>(QString entryId)> remove;
    // The profile of the signed-in user, and the id the cloud client is signed in with.
    std::function<std::optional<domain::CustomUser>()> user;
    std::function<QString()> signedInId;
    std::function<QCoro::Task<std::optional<domain::LatLng>>(QString countryCode, QString postalCode)> geocode;

    // Read on every use, so that a scene's backend counts from when it is installed.
    [[nodiscard]] static MarketBackend current();
    static void install(std::optional<MarketBackend> backend);
};

// The text a failure carries for the user (a repository's message), else its name.
[[nodiscard]] QString marketFailureText(const domain::FailurePtr &failure);

} // namespace hortana::presentation
