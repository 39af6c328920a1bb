// Text forms of date-times as records hold them (the core reads them back).
#pragma once

#include <QDateTime>
#include <QString>

namespace hortana::domain {

// ISO-8601 with milliseconds, in the time's own zone: a UTC time (or one with
// an offset, converted to UTC) ends in "Z", a local time has no offset
// ("2024-03-01T12:00:00.000").
[[nodiscard]] QString isoAsHeld(const QDateTime &time);

// The debug text of a time: like `isoAsHeld` with a blank instead of "T".
[[nodiscard]] QString debugDateText(const QDateTime &time);

} // namespace hortana::domain
