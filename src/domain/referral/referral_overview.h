// The signed-in user's referral situation and the progress of each milestone.
#pragma once

#include "domain/referral/milestone_progress.h"
#include "domain/referral/referral_event.h"

#include <QList>

namespace hortana::domain {

struct ReferralOverview
{
    QString referralCode; // "" when the user has none
    qint64 signupCount = 0;
    qint64 purchaseCount = 0; // plan purchases by referred users
    // Whether a referred user bought the tier "starter", "premium" or "business".
    bool boughtStarter = false;
    bool boughtPremium = false;
    bool boughtBusiness = false;
    QList<MilestoneDefinition> milestones; // in the order of the settings
    QList<MilestoneClaim> claims;          // newest first
    QList<ReferralEvent> recentEvents;     // the ten newest, newest first

    // Whether a referred user bought `tier`; false for any other text.
    [[nodiscard]] bool bought(const QString &tier) const;
    // One entry per definition, in order, with its count: sign-ups, 1 or 0 for a tier's
    // first purchase, or all purchases; of two claims with the same key the later one in
    // `claims` wins.
    [[nodiscard]] QList<MilestoneProgress> buildProgress() const;

    [[nodiscard]] bool operator==(const ReferralOverview &) const = default;
};

} // namespace hortana::domain
