// What a referral milestone counts.
#pragma once

#include <QString>

namespace hortana::domain {

enum class MilestoneKind { signupCount };

// "MilestoneKind.signupCount".
[[nodiscard]] inline QString toString(MilestoneKind kind)
{
    switch (kind) {
    case MilestoneKind::signupCount:
        return QStringLiteral("MilestoneKind.signupCount");
    }
    return QString();
}

} // namespace hortana::domain
