// The referral page: the user's code, sign-ups and milestones.
#pragma once

#include "application/core/state_holder.h"
#include "domain/repositories/referral_repository.h"

#include <optional>

namespace hortana::application {

struct ReferralState
{
    bool loading = false;
    std::optional<domain::ReferralOverview> overview;
    std::optional<QString> lastErrorKey;
    bool operator==(const ReferralState &) const = default;
};

class ReferralCubit final : public Cubit<ReferralState>
{
    Q_OBJECT

public:
    explicit ReferralCubit(domain::ReferralRepository *referrals, QObject *parent = nullptr)
        : Cubit(ReferralState{}, parent)
        , m_referrals(referrals)
    {
    }

    // A failure keeps the overview shown and sets the error key "load_failed".
    QCoro::Task<> loadOverview();

private:
    domain::ReferralRepository *m_referrals;
};

} // namespace hortana::application
