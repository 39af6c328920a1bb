// Which games of the hub a user may play: some open only after a number of days since
// registration or with enough Mossbits held (nothing is spent), and a locked tile says how
// long or how much is still missing.
#pragma once

#include "domain/user/custom_user.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace hortana::domain {

struct UnlockRule
{
    int minDays = 0;
    qint64 minBalance = 0;
};

// The hub's games in tile order; the tycoon is listed for administrators only.
[[nodiscard]] const QStringList &hubGameKeys();
[[nodiscard]] QStringList hubGameKeysFor(const QString &role);

// A translation key and its positional arguments.
struct UnlockText
{
    QString key;
    QStringList args;
    [[nodiscard]] bool operator==(const UnlockText &) const = default;
};

class GameUnlockChecker final
{
public:
    // The rules count in microseconds since the epoch, as the stored times are written.
    using Instant = std::chrono::sys_time<std::chrono::microseconds>;
    [[nodiscard]] static Instant currentInstant();

    // The rule of a game; none: always open.
    [[nodiscard]] static std::optional<UnlockRule> ruleFor(const QString &gameKey);

    // Open when the days since registration have passed (strictly) or the balance reaches the
    // rule's amount.
    [[nodiscard]] static bool isUnlocked(const QString &gameKey, const CustomUser &user, Instant now);
    // "tGAME_UNLOCKED", or the days text [days, missing] or the hours text
    // [hours, minutes, missing].
    [[nodiscard]] static UnlockText unlockCountdown(const QString &gameKey, const CustomUser &user,
                                                    Instant now);

    // The registration time; an unreadable or empty text is logged and counts as `now`, so
    // the time condition counts from now. A text without an offset is local time.
    [[nodiscard]] static Instant parseRegisteredOn(const QString &text, Instant now);
};

} // namespace hortana::domain
