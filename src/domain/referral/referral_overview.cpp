// Referral milestones: the progress of each definition.
#include "domain/referral/referral_overview.h"

#include <QHash>

namespace hortana::domain {

QList<MilestoneProgress> ReferralOverview::buildProgress() const
{
    QHash<QString, MilestoneClaim> claimsByKey;
    for (const MilestoneClaim &claim : claims)
        claimsByKey.insert(claim.milestoneKey, claim);

    QList<MilestoneProgress> progress;
    progress.reserve(milestones.size());
    for (const MilestoneDefinition &definition : milestones) {
        const auto found = claimsByKey.constFind(definition.key);
        progress.append(MilestoneProgress{
            .definition = definition,
            .claim = found != claimsByKey.cend() ? std::optional(*found) : std::nullopt,
            .current = signupCount,
        });
    }
    return progress;
}

} // namespace hortana::domain
