// What a referral milestone counts.
#pragma once

#include <QString>

namespace hortana::domain {

// Referred sign-ups; a first purchase of one plan tier by a referred user; all purchases
// by referred users.
enum class MilestoneKind { signupCount, tierFirst, purchasesTotal };

// "MilestoneKind.signupCount".
[[nodiscard]] inline QString toString(MilestoneKind kind)
{
    switch (kind) {
    case MilestoneKind::signupCount:
        return QStringLiteral("MilestoneKind.signupCount");
    case MilestoneKind::tierFirst:
        return QStringLiteral("MilestoneKind.tierFirst");
    case MilestoneKind::purchasesTotal:
        return QStringLiteral("MilestoneKind.purchasesTotal");
    }
    return QString();
}

} // namespace hortana::domain
