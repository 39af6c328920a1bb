// A user_mossbit_rewards row: one coupon a user bought with Mossbits.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/referral/coupon_reward.h"

namespace hortana::infrastructure {

struct CouponRewardModel
{
    QString id;
    QString userId;
    QString code;
    int percent = 0;
    qint64 mossbitsUsed = 0;
    QDateTime createdAt; // UTC

    // Throws domain::MapReadError on a missing id, user id or creation moment,
    // or on a value of the wrong type.
    [[nodiscard]] static CouponRewardModel fromJson(const domain::Json &row);
    [[nodiscard]] domain::CouponReward toEntity() const;
};

} // namespace hortana::infrastructure
