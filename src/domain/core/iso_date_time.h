// Reading ISO-8601 date-time texts as the back end and stored maps write them.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::domain {

// "2026-12-14T01:09:37.250731Z", a blank instead of "T", "Z", an offset
// ("+02:00", "+0200", "+02") or none for local time, a date alone; the
// fraction is kept to the millisecond. None when the text is not one, or
// names a day or time that does not exist.
[[nodiscard]] std::optional<QDateTime> parseIsoDateTime(const QString &text);

} // namespace hortana::domain
