// One achievement of the user with its progress in the current period.
#pragma once

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

namespace hortana::services {

// A status row that lacks a required text: the whole list is unreadable.
class UserAchievementReadError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct UserAchievement
{
    QString achievementKey;
    QString period;   // "daily", "weekly" or "lifetime"
    QString tier;
    std::optional<QString> groupKey;
    QString titleKey;
    QString descriptionKey;
    QString iconEmoji = QStringLiteral("🏆");
    qint64 targetValue = 1;
    qint64 mossbits = 0;
    qint64 currentValue = 0;
    qint64 sortOrder = 0;
    QDateTime periodStart;
    QDateTime periodEnd;
    std::optional<QDateTime> completedAt;
    std::optional<QDateTime> claimedAt;

    [[nodiscard]] bool readyToClaim() const { return completedAt.has_value() && !claimedAt.has_value(); }
    // current ÷ target clamped to 0..1; 0 for a target of 0.
    [[nodiscard]] double progressFraction() const;

    // Throws UserAchievementReadError for a row without a required text.
    [[nodiscard]] static UserAchievement fromRow(const nlohmann::ordered_json &row);

    bool operator==(const UserAchievement &) const = default;
};

} // namespace hortana::services
