// Reading the reply of "award_activity".
#include "services/rewards/activity_result.h"

#include "domain/core/reply_values.h"

namespace hortana::services {

using domain::memberNumber;
using domain::memberText;
using domain::memberTrue;
using domain::truncatedNumber;

ActivityResult ActivityResult::skipped()
{
    return {false, 0, 0, false, QStringLiteral("skipped")};
}

// Differs from skipped() in the reason alone, so a caller has to compare that text to tell a
// failed call from one that was not made.
ActivityResult ActivityResult::error()
{
    return {false, 0, 0, false, QStringLiteral("error")};
}

// The values follow the field order of the struct, because this is aggregate initialisation;
// reordering the fields would silently swap the two numbers.
ActivityResult ActivityResult::fromRow(const nlohmann::ordered_json &row)
{
    return {memberTrue(row, "awarded"), memberNumber(row, "mossbits_earned"), memberNumber(row, "xp_earned"),
            memberTrue(row, "cap_reached"), memberText(row, "reason").value_or(QStringLiteral("unknown"))};
}

} // namespace hortana::services
