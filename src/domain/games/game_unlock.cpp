// The hub's unlock rules.
#include "domain/games/game_unlock.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/logger.h"

#include <QRegularExpression>

#include <algorithm>

namespace hortana::domain {

namespace {

struct RuleRow
{
    const char *key;
    UnlockRule rule;
};

constexpr RuleRow Rules[] = {
    {"relate_photos", {0, 0}},  {"relate_mandala", {7, 200}},       {"whoami_text", {12, 1000}},
    {"whoami_tcg", {20, 2500}}, {"design_duell_cards", {20, 2500}},
};

const QString TycoonKey = QStringLiteral("hortana_tycoon");

// The fraction's digits after the milliseconds, which the date-time reader drops.
std::chrono::microseconds subMillisecond(const QString &text)
{
    static const QRegularExpression fraction(QStringLiteral(":[0-9]{2}[.,][0-9]{3}([0-9]{1,3})"));
    const QRegularExpressionMatch match = fraction.match(text);
    if (!match.hasMatch())
        return {};
    return std::chrono::microseconds((match.captured(1) + u"00"_qs).left(3).toInt());
}

} // namespace

const QStringList &hubGameKeys()
{
    static const QStringList keys{u"plant_duel"_qs,  u"relate_photos"_qs,      u"relate_mandala"_qs, u"whoami_text"_qs,
                                  u"whoami_tcg"_qs,  u"design_duell_cards"_qs, TycoonKey};
    return keys;
}

QStringList hubGameKeysFor(const QString &role)
{
    QStringList keys = hubGameKeys();
    if (role != u"admin")
        keys.removeAll(TycoonKey);
    return keys;
}

GameUnlockChecker::Instant GameUnlockChecker::currentInstant()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::optional<UnlockRule> GameUnlockChecker::ruleFor(const QString &gameKey)
{
    for (const RuleRow &row : Rules) {
        if (gameKey == QLatin1StringView(row.key))
            return row.rule;
    }
    return std::nullopt;
}

GameUnlockChecker::Instant GameUnlockChecker::parseRegisteredOn(const QString &text, Instant now)
{
    if (const std::optional<QDateTime> parsed = parseIsoDateTime(text); parsed && parsed->isValid())
        return Instant(std::chrono::milliseconds(parsed->toMSecsSinceEpoch())) + subMillisecond(text);
    logger.error(u"Failed to parse registered_on: "_qs + text);
    return now;
}

bool GameUnlockChecker::isUnlocked(const QString &gameKey, const CustomUser &user, Instant now)
{
    const std::optional<UnlockRule> rule = ruleFor(gameKey);
    if (!rule)
        return true;
    const Instant registered = parseRegisteredOn(user.registeredOn.value_or(QString()), now);
    const bool timeReached = now > registered + std::chrono::days(rule->minDays);
    const bool balanceReached = user.mossbits >= rule->minBalance;
    return timeReached || balanceReached;
}

UnlockText GameUnlockChecker::unlockCountdown(const QString &gameKey, const CustomUser &user, Instant now)
{
    const UnlockText unlocked{u"tGAME_UNLOCKED"_qs, {}};
    const std::optional<UnlockRule> rule = ruleFor(gameKey);
    if (!rule)
        return unlocked;
    const Instant registered = parseRegisteredOn(user.registeredOn.value_or(QString()), now);
    const std::chrono::microseconds remaining = registered + std::chrono::days(rule->minDays) - now;
    if (remaining.count() < 0 || user.mossbits >= rule->minBalance)
        return unlocked;
    const qint64 missing = std::clamp<qint64>(rule->minBalance - user.mossbits, 0, rule->minBalance);
    using std::chrono::duration_cast;
    const qint64 days = duration_cast<std::chrono::days>(remaining).count();
    const qint64 hours = duration_cast<std::chrono::hours>(remaining).count() % 24;
    const qint64 minutes = duration_cast<std::chrono::minutes>(remaining).count() % 60;
    if (days > 0)
        return {u"tUNLOCK_TIME_OR_MOSSBITS_DAYS"_qs, {QString::number(days), QString::number(missing)}};
    return {u"tUNLOCK_TIME_OR_MOSSBITS_HOURS"_qs,
            {QString::number(hours), QString::number(minutes), QString::number(missing)}};
}

} // namespace hortana::domain
