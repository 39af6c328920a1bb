// The sixteen user ranks earned by hours of active use, and the rank lookup.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace hortana::domain {

struct UserRank
{
    QString name; // upper case, keys "tUSAGE_TIME_" + name
    int minHours = 0;
    QString emoji;
    quint32 color = 0;

    // Avatar picture of the rank.
    [[nodiscard]] QString image() const;

    [[nodiscard]] bool operator==(const UserRank &) const = default;
};

// The ranks in ascending order; a rank's position is its index 0..15.
[[nodiscard]] const QList<UserRank> &userRanks();

// The last rank whose threshold the whole hours of `usageMinutes` reach;
// nothing below the first rank's hour.
[[nodiscard]] std::optional<UserRank> getCurrentUserRank(qint64 usageMinutes);

// The rank's emoji by name; "" for a name not in the table.
[[nodiscard]] QString emojiForRank(const UserRank &rank);

} // namespace hortana::domain
