// The answer to applying a referral code at sign-up: the welcome reward or an error.
#pragma once

#include <QString>

#include <variant>

namespace hortana::domain {

struct ReferralApplySuccess
{
    qint64 welcomeMossbits = 0;
};

struct ReferralApplyError
{
    QString error;
};

using ReferralApplyResult = std::variant<ReferralApplySuccess, ReferralApplyError>;

} // namespace hortana::domain
