// The weekly vote's budget and slider ranges.
#include "services/voting/vote_budget.h"

#include <algorithm>
#include <cmath>

namespace hortana::services {

int VoteBudget::used(const VoteMap &votes)
{
    int sum = 0;
    for (const auto &[id, points] : votes)
        sum += points;
    return sum;
}

int VoteBudget::pointsOf(const VoteMap &votes, qint64 featureId)
{
    for (const auto &[id, points] : votes)
        if (id == featureId)
            return points;
    return 0;
}

void VoteBudget::setPoints(VoteMap &votes, qint64 featureId, int points)
{
    for (auto &entry : votes) {
        if (entry.first == featureId) {
            entry.second = points;
            return;
        }
    }
    votes.append({featureId, points});
}

VoteSlider VoteBudget::slider(int current, int remaining)
{
    const int top = std::min(largestMaximum, std::max(0, current) + std::max(0, remaining));
    if (top <= 0)
        return VoteSlider{1.0, 1.0 / divisions, false};
    return VoteSlider{double(top), double(top) / divisions, true};
}

int VoteBudget::pointsAt(double position)
{
    if (!std::isfinite(position) || position <= 0.0)
        return 0;
    return int(std::trunc(std::min(position, double(largestMaximum))));
}

} // namespace hortana::services
