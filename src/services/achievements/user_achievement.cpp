// Reading one achievement status row.
#include "services/achievements/user_achievement.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/reply_values.h"

#include <algorithm>

namespace hortana::services {

using domain::memberNumber;
using domain::memberText;
using domain::memberTrue;
using domain::truncatedNumber;

namespace {

using Json = nlohmann::ordered_json;

// Turns one JSON status row into a UserAchievement and computes its progress fraction. The five
// texts read through this helper are mandatory, and lacking one throws, which ends the reading of
// the row. Other members fall back to a default or stay empty.
QString requiredText(const Json &row, const char *key)
{
    const std::optional<QString> text = memberText(row, key);
    if (!text)
        throw UserAchievementReadError(std::string("achievement row without text \"") + key + "\"");
    return *text;
}

std::optional<QDateTime> timeOf(const Json &row, const char *key)
{
    const std::optional<QString> text = memberText(row, key);
    // A missing text and a text that cannot be parsed both end as no time.
    return text ? domain::parseIsoDateTime(*text) : std::nullopt;
}

QDateTime epochAsLocal()
{
    return QDateTime::fromMSecsSinceEpoch(0).toLocalTime();
}

} // namespace

double UserAchievement::progressFraction() const
{
    if (targetValue == 0)
        return 0;
    // Both values become double before the division, since whole numbers would drop the fraction:
    // 3 of 4 gives 0.75, and 6 of 4 is held at 1.
    return std::clamp(static_cast<double>(currentValue) / static_cast<double>(targetValue), 0.0, 1.0);
}

UserAchievement UserAchievement::fromRow(const Json &row)
{
    if (!row.is_object())
        throw UserAchievementReadError("achievement row is not an object");
    UserAchievement a;
    a.achievementKey = requiredText(row, "achievement_key");
    a.period = requiredText(row, "period");
    a.tier = requiredText(row, "tier");
    a.groupKey = memberText(row, "group_key");
    a.titleKey = requiredText(row, "title_key");
    a.descriptionKey = requiredText(row, "description_key");
    a.iconEmoji = memberText(row, "icon_emoji").value_or(QStringLiteral("🏆"));
    a.targetValue = memberNumber(row, "target_value", 1);
    a.mossbits = memberNumber(row, "mossbits");
    a.currentValue = memberNumber(row, "current_value");
    a.sortOrder = memberNumber(row, "sort_order");
    // The period bounds are plain QDateTime members, so a missing one becomes the epoch in local
    // time instead of an invalid date.
    a.periodStart = timeOf(row, "period_start").value_or(epochAsLocal());
    a.periodEnd = timeOf(row, "period_end").value_or(epochAsLocal());
    // These two stay empty when absent, because readyToClaim decides by their presence alone.
    a.completedAt = timeOf(row, "completed_at");
    a.claimedAt = timeOf(row, "claimed_at");
    return a;
}

} // namespace hortana::services
