// One referral milestone on offer.
#pragma once

#include "domain/referral/milestone_kind.h"

#include <optional>

namespace hortana::domain {

struct MilestoneDefinition
{
    QString key; // unique; claims refer to it
    MilestoneKind kind = MilestoneKind::signupCount;
    qint64 threshold = 0;
    qint64 reward = 0; // Mossbits
    // The plan tier ("starter", "premium", "business") of a tierFirst milestone; none otherwise.
    std::optional<QString> tier;

    [[nodiscard]] bool operator==(const MilestoneDefinition &) const = default;
};

} // namespace hortana::domain
