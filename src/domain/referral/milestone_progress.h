// A referral milestone with the count reached so far and its claim, if any.
#pragma once

#include "domain/referral/milestone_claim.h"
#include "domain/referral/milestone_definition.h"

#include <optional>

namespace hortana::domain {

struct MilestoneProgress
{
    MilestoneDefinition definition;
    std::optional<MilestoneClaim> claim; // absent while unclaimed
    qint64 current = 0;

    [[nodiscard]] bool isClaimed() const { return claim.has_value(); }
    // current / threshold clamped to 0..1; 0 for a threshold of 0.
    [[nodiscard]] double progressFraction() const;

    [[nodiscard]] bool operator==(const MilestoneProgress &) const = default;
};

} // namespace hortana::domain
