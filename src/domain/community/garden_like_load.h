// Which public gardens of a batch the signed-in user likes and owns.
#pragma once

#include <QSet>

namespace hortana::domain {

struct GardenLikeLoad
{
    QSet<qint64> likedIds;
    QSet<qint64> ownedIds;

    [[nodiscard]] bool operator==(const GardenLikeLoad &) const = default;
};

} // namespace hortana::domain
