// A market entry as QML holds it (and as routes carry it): a map of its fields with the
// author's nickname and avatar, and back.
#pragma once

#include "domain/community/market_entry.h"

#include <QVariantMap>

namespace hortana::presentation {

// Keys: id, userId, createdAt, isOffer, title, description, postalCode, countryCode,
// latitude, longitude, category, availableUntil (a date-time, or null), imageUrls,
// userNickname, userAvatarUrl.
[[nodiscard]] QVariantMap marketEntryValues(const domain::MarketEntryWithUser &entry);
// Missing keys keep the entry's defaults; a date that is no date-time counts as none.
[[nodiscard]] domain::MarketEntryWithUser marketEntryFromValues(const QVariantMap &values);

} // namespace hortana::presentation
