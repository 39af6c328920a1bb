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
    // The sign-up-count milestones of the "referral_milestones_count" setting:
    // map elements in order, others skipped; a map lacking "key", "threshold" or
    // "reward" (or holding the wrong kind) fails the whole parse.
    [[nodiscard]] static QList<domain::MilestoneDefinition> parseAll(const nlohmann::ordered_json &countValue);
};

} // namespace hortana::infrastructure
