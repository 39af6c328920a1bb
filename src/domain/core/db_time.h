// The one text form of a point in time written into cloud rows and JSON:
// UTC ISO-8601 with milliseconds, microseconds when not zero, and "Z".
#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace hortana::domain {

class DbTime final
{
public:
    using Microseconds = std::chrono::sys_time<std::chrono::microseconds>;

    // The current time, to the microsecond.
    [[nodiscard]] static QString nowIso();
    // A local or UTC time; QDateTime holds milliseconds only.
    [[nodiscard]] static QString iso(const QDateTime &time);
    // A time to the microsecond.
    [[nodiscard]] static QString iso(Microseconds time);
    [[nodiscard]] static std::optional<QString> isoOrNull(const std::optional<QDateTime> &time);

    // Milliseconds since 1970-01-01T00:00:00Z plus 0..999 microseconds.
    [[nodiscard]] static QString isoFromEpochMicros(qint64 millis, int extraMicros);
};

} // namespace hortana::domain
