// Referral milestones: the progress of each definition.
#include "domain/referral/referral_overview.h"

#include <QHash>

namespace hortana::domain {

bool ReferralOverview::bought(const QString &tier) const
{
    if (tier == u"starter")
        return boughtStarter;
    if (tier == u"premium")
        return boughtPremium;
    if (tier == u"business")
        return boughtBusiness;
    return false;
}

QList<MilestoneProgress> ReferralOverview::buildProgress() const
{
    const auto currentValue = [this](const MilestoneDefinition &definition) -> qint64 {
        switch (definition.kind) {
        case MilestoneKind::signupCount:
            return signupCount;
        case MilestoneKind::tierFirst:
            return definition.tier && bought(*definition.tier) ? 1 : 0;
        case MilestoneKind::purchasesTotal:
            return purchaseCount;
        }
        return 0;
    };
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
            .current = currentValue(definition),
        });
    }
    return progress;
}

} // namespace hortana::domain
