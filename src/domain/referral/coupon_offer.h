// One coupon level of the shop, priced in Mossbits.
#pragma once

#include <QtGlobal>

namespace hortana::domain {

struct CouponOffer
{
    int tier = 0;
    int percent = 0;
    qint64 cost = 0; // Mossbits

    [[nodiscard]] bool operator==(const CouponOffer &) const = default;
};

} // namespace hortana::domain
