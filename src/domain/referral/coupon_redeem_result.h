// The answer to buying a shop coupon with Mossbits; a caller handles each kind.
#pragma once

#include <QString>

#include <variant>

namespace hortana::domain {

struct CouponRedeemSuccess
{
    QString code;
    int percent = 0;
    QString shopUrl;

    [[nodiscard]] bool operator==(const CouponRedeemSuccess &) const = default;
};

struct CouponRedeemCooldown
{
    qint64 secondsLeft = 0;
};

struct CouponRedeemInsufficient
{
    qint64 balance = 0;
    qint64 needed = 0;
};

struct CouponRedeemError
{
    QString error;
};

using CouponRedeemResult =
    std::variant<CouponRedeemSuccess, CouponRedeemCooldown, CouponRedeemInsufficient, CouponRedeemError>;

} // namespace hortana::domain
