// Readers of the referral rows and the milestone settings.
#pragma once

#include "domain/referral/milestone_claim.h"
#include "domain/referral/milestone_definition.h"
#include "domain/referral/referral_event.h"

#include <nlohmann/json.hpp>

#include <QList>

namespace hortana::infrastructure {

// Each throws domain::MapReadError for a missing or ill-typed value.
struct ReferralEventModel
{
    [[nodiscard]] static domain::ReferralEvent fromJson(const nlohmann::ordered_json &row);
};

struct MilestoneClaimModel
{
    [[nodiscard]] static domain::MilestoneClaim fromJson(const nlohmann::ordered_json &row);
};

struct MilestoneDefinitionsParser
{
    // The milestones of a list setting ("referral_milestones_count" of kind signupCount,
    // "referral_milestones_purchases" of kind purchasesTotal): map elements in order, others
    // skipped; a map lacking "key", "threshold" or "reward" (or holding the wrong kind) fails
    // the whole parse.
    [[nodiscard]] static QList<domain::MilestoneDefinition>
    parseAll(const nlohmann::ordered_json &listValue, domain::MilestoneKind kind = domain::MilestoneKind::signupCount);
    // The "referral_milestones_tier_first" setting, a map from tier to reward: one milestone
    // "tier_first_<tier>" of threshold 1 for each of "starter", "premium" and "business", in
    // that order, that has a numeric reward.
    [[nodiscard]] static QList<domain::MilestoneDefinition> parseTierFirst(const nlohmann::ordered_json &tierValue);
};

} // namespace hortana::infrastructure
