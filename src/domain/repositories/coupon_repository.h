// Shop coupons bought with Mossbits; neither operation fails.
#pragma once

#include "domain/referral/coupon_redeem_result.h"
#include "domain/referral/coupon_reward.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class CouponRepository
{
public:
    virtual ~CouponRepository() = default;

    // Newest first, at most 20; empty when the history cannot be read.
    [[nodiscard]] virtual QCoro::Task<QList<CouponReward>> getHistory() = 0;
    [[nodiscard]] virtual QCoro::Task<CouponRedeemResult> redeem(int tier) = 0;
};

} // namespace hortana::domain
