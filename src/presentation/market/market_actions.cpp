// The market pages' actions.
#include "presentation/market/market_actions.h"

#include "application/badges/badge_cubit.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/badge_counts.h"
#include "presentation/market/market_backend.h"
#include "presentation/market/market_entry_values.h"

namespace hortana::presentation {

namespace {

// Supplies the market pages with a prefilled entry for the current user and marks the market as
// seen. The coroutine takes the shared pointer by value, so its own frame keeps the cubit alive
// while it waits, even after markMarketSeen() has returned.
QCoro::Task<> storeMarketSeen(std::shared_ptr<application::BadgeCubit> badges)
{
    co_await badges->markMarketSeen();
}

} // namespace

QVariantMap MarketActions::blankEntry(const QString &category)
{
    const MarketBackend backend = MarketBackend::current();
    const std::optional<domain::CustomUser> user = backend.user ? backend.user() : std::nullopt;
    // Without a user id the result is an empty map, which callers have to tell from an entry.
    if (!user || user->id.isEmpty())
        return {};
    domain::MarketEntryWithUser entry;
    entry.userId = user->id;
    entry.createdAt = QDateTime::currentDateTime();
    entry.isOffer = true;
    const QString country = user->locationCountry.value_or(QString()).trimmed();
    // The country is trimmed first, so one of spaces only also falls back to DE.
    entry.countryCode = country.isEmpty() ? u"DE"_qs : country;
    entry.category = category;
    entry.userNickname = user->nickname.value_or(QString());
    return marketEntryValues(entry);
}

void MarketActions::markMarketSeen()
{
    // Zeroed first and even without a cubit, so the badge does not wait for storing.
    BadgeCounts::instance().setMarket(0);
    // Nothing awaits the task, so the page does not learn how storing ended.
    if (const std::shared_ptr<application::BadgeCubit> badges = appService<application::BadgeCubit>())
        (void)storeMarketSeen(badges);
}

} // namespace hortana::presentation
