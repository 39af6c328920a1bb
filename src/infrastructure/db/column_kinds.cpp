// Reading stored values into row fields, and the text forms of rows.
#include "infrastructure/db/column_kinds.h"

#include <cmath>

namespace hortana::infrastructure::db::detail {

void wrongStoredType(const SqlValue &value, const char *expected)
{
    throw RowReadError(QStringLiteral("TypeError: stored %1 is not %2").arg(describe(value), QLatin1String(expected)));
}

qint64 readInteger(const SqlValue &value)
{
    if (const auto *integer = std::get_if<qint64>(&value)) {
        return *integer;
    }
    if (const auto *real = std::get_if<double>(&value)) {
        return static_cast<qint64>(*real);
    }
    wrongStoredType(value, "an integer");
}

QString readText(const SqlValue &value)
{
    if (const auto *text = std::get_if<QString>(&value)) {
        return *text;
    }
    if (const auto *integer = std::get_if<qint64>(&value)) {
        return QString::number(*integer);
    }
    if (const auto *real = std::get_if<double>(&value)) {
        return realText(*real);
    }
    wrongStoredType(value, "a text");
}

QString realText(double value)
{
    // Whole reals keep their ".0" so that they read apart from integers.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return QString::number(value, 'f', 1);
    }
    return QString::number(value, 'g', 17);
}

QString dateTimeText(const QDateTime &value)
{
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace hortana::infrastructure::db::detail
