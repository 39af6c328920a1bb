// How far a referral milestone is reached.
#include "domain/referral/milestone_progress.h"

#include <algorithm>

namespace hortana::domain {

double MilestoneProgress::progressFraction() const
{
    if (definition.threshold == 0)
        return 0.0;
    return std::clamp(double(current) / double(definition.threshold), 0.0, 1.0);
}

} // namespace hortana::domain
