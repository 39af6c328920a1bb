// The signed-in user's referrals: overview, who referred them, applying a code.
#pragma once

#include "domain/repositories/referral_repository.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

class ReferralRepositorySupabaseImpl final : public domain::ReferralRepository
{
public:
    explicit ReferralRepositorySupabaseImpl(CloudService &cloud) : m_cloud(cloud) {}

    [[nodiscard]] QCoro::Task<domain::Result<domain::ReferralOverview>> getMyOverview() override;
    [[nodiscard]] QCoro::Task<std::optional<domain::ReferredByInfo>> getMyReferredByInfo() override;
    [[nodiscard]] QCoro::Task<domain::ReferralApplyResult> applyReferralOnSignup(QString code) override;

private:
    [[nodiscard]] QString signedInUserId() const;
    [[nodiscard]] QCoro::Task<domain::ReferralOverview> loadOverview(QString userId);
    [[nodiscard]] QCoro::Task<std::optional<domain::ReferredByInfo>> loadReferredByInfo(QString userId);

    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
