// One row of a game's high-score list, with the player's rank.
#pragma once

#include "domain/user/user_rank.h"

#include <QString>

#include <optional>

namespace hortana::domain {

struct UserScore
{
    QString userId;
    QString nickname;
    QString avatarUrl;
    qint64 points = 0;
    qint64 usageTime = 0; // minutes
    QString gameType;

    [[nodiscard]] std::optional<UserRank> rank() const { return getCurrentUserRank(usageTime); }
    // "" when the usage time reaches no rank.
    [[nodiscard]] QString rankEmoji() const
    {
        const std::optional<UserRank> reached = rank();
        return reached ? emojiForRank(*reached) : QString();
    }
};

} // namespace hortana::domain
