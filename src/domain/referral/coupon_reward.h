// A coupon the user has bought with Mossbits.
#pragma once

#include <QDateTime>
#include <QString>

namespace hortana::domain {

struct CouponReward
{
    QString id;
    QString code; // entered in the shop
    int percent = 0;
    qint64 mossbitsUsed = 0;
    QDateTime createdAt;

    [[nodiscard]] bool operator==(const CouponReward &) const = default;
};

} // namespace hortana::domain
