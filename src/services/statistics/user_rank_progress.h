// What the user ranks show: the next rank and the hint how far it is, the rank's
// colour, glow and text, and the check whether a newly reached rank is to be announced.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/user/user_rank.h"

#include <optional>

namespace hortana::services {

// Colour of the avatar ring while no rank is reached, and of a rank name not in the table.
inline constexpr quint32 noRankColor = 0xFFBDBDBD;
inline constexpr quint32 unknownRankColor = 0xFF9E9E9E;

// The first rank whose threshold lies above `usageMinutes`; none from 3000 minutes.
[[nodiscard]] std::optional<domain::UserRank> getNextUserRank(qint64 usageMinutes);
// "tNEXT_RANK_HINT" with time and rank; "" when there is no next rank.
[[nodiscard]] QString getNextRankHint(qint64 usageMinutes, const domain::TextLookup &texts);
// The missing minutes as "tDURATION_MIN", "tDURATION_H" or "tDURATION_H_MIN".
[[nodiscard]] QString formatRankDuration(qint64 minutes, const domain::TextLookup &texts);

[[nodiscard]] quint32 colorForRank(const domain::UserRank &rank);
[[nodiscard]] quint32 getUserRankColor(qint64 usageMinutes);
[[nodiscard]] bool rankHasGlow(qint64 usageMinutes);
// The translated rank name, a blank and its emoji; "" without a rank.
[[nodiscard]] QString getUserRankStringPlusEmoji(qint64 usageMinutes, const domain::TextLookup &texts);

// The dialog the rank check shows.
struct RankAnnouncement final
{
    int rankIndex = 0;
    QString title;
    QString body;
    QString image;
};

// The announcement due for `usageMinutes` when the rank reached stands above the last
// celebrated index (a missing index counts as 0, so the first rank is never announced).
// The caller shows it and then stores its index as the last celebrated one.
[[nodiscard]] std::optional<RankAnnouncement> rankAnnouncement(qint64 usageMinutes, std::optional<qint64> lastAwardRank,
                                                               const domain::TextLookup &texts);

} // namespace hortana::services
