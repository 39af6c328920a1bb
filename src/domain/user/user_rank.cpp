// The user rank table and its lookups.
#include "domain/user/user_rank.h"

#include <cmath>

namespace hortana::domain {

QString UserRank::image() const
{
    return QStringLiteral("assets/avatars/") + name.toLower() + QStringLiteral(".jpg");
}

const QList<UserRank> &userRanks()
{
    // The veteran's emoji text begins with a blank.
    static const QList<UserRank> ranks = {
        {QStringLiteral("GREENHORN"), 1, QStringLiteral("🟢"), 0xFFA5D6A7},
        {QStringLiteral("NEWBIE"), 2, QStringLiteral("🐣"), 0xFF66BB6A},
        {QStringLiteral("EXPLORER"), 3, QStringLiteral("🧭"), 0xFF26A69A},
        {QStringLiteral("APPRENTICE"), 5, QStringLiteral("\U0001F6E0\uFE0F"), 0xFF00BCD4},
        {QStringLiteral("PATHFINDER"), 8, QStringLiteral("\U0001F5FA\uFE0F"), 0xFF29B6F6},
        {QStringLiteral("SEEKER"), 10, QStringLiteral("🔍"), 0xFF1976D2},
        {QStringLiteral("LEARNER"), 12, QStringLiteral("📘"), 0xFF3F51B5},
        {QStringLiteral("SKILLED"), 15, QStringLiteral("🎯"), 0xFF5E35B1},
        {QStringLiteral("ADEPT"), 18, QStringLiteral("🧪"), 0xFF8E24AA},
        {QStringLiteral("JOURNEYMAN"), 22, QStringLiteral("🔰"), 0xFFD81B60},
        {QStringLiteral("PROFICIENT"), 26, QStringLiteral("🧠"), 0xFFE53935},
        {QStringLiteral("EXPERT"), 30, QStringLiteral("🥇"), 0xFFF4511E},
        {QStringLiteral("MASTER"), 35, QStringLiteral("🧙"), 0xFFFB8C00},
        {QStringLiteral("VETERAN"), 40, QStringLiteral(" \U0001F396\uFE0F"), 0xFFFFB300},
        {QStringLiteral("MENTOR"), 45, QStringLiteral("\U0001F468\u200D\U0001F3EB"), 0xFFFFC107},
        {QStringLiteral("LEGEND"), 50, QStringLiteral("🦄"), 0xFFFFD700},
    };
    return ranks;
}

std::optional<UserRank> getCurrentUserRank(qint64 usageMinutes)
{
    const double hours = std::floor(double(usageMinutes) / 60.0);
    std::optional<UserRank> reached;
    for (const UserRank &rank : userRanks()) {
        if (rank.minHours <= hours)
            reached = rank;
    }
    return reached;
}

QString emojiForRank(const UserRank &rank)
{
    for (const UserRank &known : userRanks()) {
        if (known.name == rank.name)
            return known.emoji;
    }
    return QString();
}

} // namespace hortana::domain
