// How an achievement looks and where its goal is done: its icon and accent colour by key,
// the colour sets of the lifetime tiers, the tier order, the route of a goal, the reset
// countdown of a period and the order of the lifetime achievements.
#pragma once

#include "services/achievements/user_achievement.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

// The colours a lifetime card, its badge and its chip are drawn in.
struct TierPalette
{
    // "bronze", "silver", "gold", "legendary", or "single" for one made from an accent.
    QString name;
    QList<QColor> cardGradient;
    QList<QColor> badgeGradient;
    QList<QColor> chipGradient;
    QColor border;
    // Claim button, progress bar, verified mark, "unlocked" line.
    QColor strong;
    // Titles, badge icon, chip text and reward text drawn on the palette.
    QColor ink;
    // Shadows and glows; the tint of a locked card.
    QColor glow;

    [[nodiscard]] static TierPalette bronze();
    [[nodiscard]] static TierPalette silver();
    [[nodiscard]] static TierPalette gold();
    [[nodiscard]] static TierPalette legendary();
    // A palette around `accent`, its lightness shifted up and down (clamped to 0..1).
    [[nodiscard]] static TierPalette fromAccent(const QColor &accent);
    // The fixed palette of a known tier, else one made from the key's accent.
    [[nodiscard]] static TierPalette forAchievement(const QString &tier, const QString &key);

    // The chip's translation key: "tACHIEVEMENT_TIER_" and the upper-cased name.
    [[nodiscard]] QString chipKey() const;
    // The palette for QML: every field by name, colours as "#rrggbb" texts.
    [[nodiscard]] QVariantMap toMap() const;

    bool operator==(const TierPalette &) const = default;
};

// A Material icon name: the key's own, else the premium badge.
[[nodiscard]] QString iconForAchievement(const QString &key);
// The first rule whose word occurs in the key decides; green when none does.
[[nodiscard]] QColor accentForAchievement(const QString &key);
// Bronze 1, silver 2, gold 3, legendary 4, any other tier 99.
[[nodiscard]] int tierRank(const QString &tier);

// The screen where a daily or weekly goal is done.
struct AchievementRoute
{
    QString name;
    QVariantMap args;
    bool operator==(const AchievementRoute &) const = default;
};
[[nodiscard]] std::optional<AchievementRoute> routeForAchievement(const QString &key);

// The countdown chip's text as a translation key with its named values.
struct ResetCountdown
{
    QString key;
    QVariantMap values;
    bool operator==(const ResetCountdown &) const = default;
};
// None without a period end (the chip takes no space).
[[nodiscard]] std::optional<ResetCountdown> resetCountdown(const std::optional<QDateTime> &periodEnd,
                                                           const QDateTime &now);

// Unclaimed before claimed; within each by tier rank, then by ascending sort order.
[[nodiscard]] QList<services::UserAchievement> lifetimeOrder(QList<services::UserAchievement> items);
// Where the divider above the claimed cards stands in `ordered`: the first claimed card's
// index when it is not the first card, else -1.
[[nodiscard]] int claimedDividerIndex(const QList<services::UserAchievement> &ordered);

} // namespace hortana::presentation
