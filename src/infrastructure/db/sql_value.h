// The values that travel between the typed layer and SQLite: NULL, integer, real, text.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace hortana::infrastructure::db {

using SqlNull = std::monostate;
using SqlValue = std::variant<SqlNull, qint64, double, QString>;

[[nodiscard]] inline bool isNull(const SqlValue &value)
{
    return std::holds_alternative<SqlNull>(value);
}

// A readable form for messages and logs ("NULL", numbers, quoted text).
[[nodiscard]] QString describe(const SqlValue &value);

// Date-times lie in the file as whole seconds since the epoch; the milliseconds are
// cut off towards zero, as the stored files of earlier versions hold them.
[[nodiscard]] inline qint64 dateTimeToSql(const QDateTime &value)
{
    return value.toMSecsSinceEpoch() / 1000;
}

[[nodiscard]] inline QDateTime dateTimeFromSql(qint64 seconds)
{
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
}

} // namespace hortana::infrastructure::db
