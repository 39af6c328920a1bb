// Small formatters and rules the screens share: the age of a time stamp, the
// name of a task's repetition, blossom colours, the progress bar's colour
// band and the avatar's picture kind and online state.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/note/repeat_interval.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::services {

// "just_now" up to 59 s (also for a time in the future), else "time_ago" whose
// argument "time" is "minutes", "hours", "days", "weeks", "months" or "years"
// with the whole count in decimal as its argument "count": the language puts
// the span before or after its word ("5 min ago", "vor 5 Min.").
[[nodiscard]] QString formatRelativeTime(const QDateTime &timestamp, const QDateTime &now,
                                         const domain::TextLookup &tr);

// The translation of "None", "Daily", "Weekly", "Biweekly", "Monthly" or "Yearly".
[[nodiscard]] QString displayName(domain::RepeatInterval interval, const domain::TextLookup &tr);

// The ARGB colour of a German blossom-colour word (exact, case-sensitive);
// grey for any other word or none.
[[nodiscard]] quint32 getColorFromName(const std::optional<QString> &word);

// The progress bar's filled share: value ÷ maxValue held to 0..1, 0 when
// maxValue is not above 0 (never NaN).
[[nodiscard]] double progressFraction(double value, double maxValue);
// 0 below 0.3, 1 from 0.3, 2 from 0.6, 3 from 0.9: low, mid, high, full colour.
[[nodiscard]] int progressColorBand(double fraction);

enum class AvatarPictureKind { web, asset, fallback };
// A web picture starts with "http" and is not from the generated-initials
// service (whose host is a setting); an asset starts with "assets/".
[[nodiscard]] AvatarPictureKind avatarPictureKind(const QString &address, const QString &initialsServiceHost);
// Online when fewer than 10 whole minutes passed since `lastSeen`.
[[nodiscard]] bool isOnline(const std::optional<QDateTime> &lastSeen, const QDateTime &now);

} // namespace hortana::services
