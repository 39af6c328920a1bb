// Text forms of date-times as records hold them, and the ISO-8601 reader of map forms.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::domain {

// ISO-8601 with milliseconds, in the time's own zone: a UTC time ends in "Z",
// a local time has no offset ("2024-03-01T12:00:00.000").
[[nodiscard]] QString isoAsHeld(const QDateTime &time);

// The debug text of a time: like `isoAsHeld` with a blank instead of "T".
[[nodiscard]] QString debugDateText(const QDateTime &time);

// Reads an ISO-8601 date or date-time ("2024-03-01", "2024-03-01T12:00:00.5",
// "2024-03-01 12:00Z", "...+02:00"). Without zone it is local time; with "Z" or an
// offset it is UTC. Anything else, or an impossible date, gives none.
[[nodiscard]] std::optional<QDateTime> parseIso8601(const QString &text);

} // namespace hortana::domain
