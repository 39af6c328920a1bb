// The signed-in user's referrals: overview, who referred them, applying a code.
#pragma once

#include "domain/core/result.h"
#include "domain/referral/referral_apply_result.h"
#include "domain/referral/referral_overview.h"
#include "domain/referral/referred_by_info.h"

#include <QCoroTask>

#include <optional>

namespace hortana::domain {

class ReferralRepository
{
public:
    virtual ~ReferralRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<ReferralOverview>> getMyOverview() = 0;
    // Nothing when the user signed up without a code.
    [[nodiscard]] virtual QCoro::Task<std::optional<ReferredByInfo>> getMyReferredByInfo() = 0;
    [[nodiscard]] virtual QCoro::Task<ReferralApplyResult> applyReferralOnSignup(QString code) = 0;
};

} // namespace hortana::domain
