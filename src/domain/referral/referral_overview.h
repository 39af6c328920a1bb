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
    QList<MilestoneDefinition> milestones; // in the order of the settings
    QList<MilestoneClaim> claims;          // newest first
    QList<ReferralEvent> recentEvents;     // the ten newest, newest first

    // One entry per definition, in order; of two claims with the same key the
    // later one in `claims` wins.
    [[nodiscard]] QList<MilestoneProgress> buildProgress() const;

    [[nodiscard]] bool operator==(const ReferralOverview &) const = default;
};

} // namespace hortana::domain
