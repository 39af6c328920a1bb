// A referral milestone the user has claimed.
#pragma once

#include <QDateTime>
#include <QString>

namespace hortana::domain {

struct MilestoneClaim
{
    QString milestoneKey;
    qint64 mossbitsAwarded = 0;
    QDateTime claimedAt; // UTC

    [[nodiscard]] bool operator==(const MilestoneClaim &) const = default;
};

} // namespace hortana::domain
