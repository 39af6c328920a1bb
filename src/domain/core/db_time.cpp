// DbTime: civil date from the epoch offset, so that every year reads as the
// time text expects (astronomical years, "+"/"-" and six digits outside
// -9999..9999).
#include "domain/core/db_time.h"

namespace hortana::domain {

namespace {

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

struct CivilDate
{
    qint64 year;
    int month;
    int day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's method).
CivilDate civilFromDays(qint64 days)
{
    days += 719468;
    const qint64 era = floorDiv(days, 146097);
    const qint64 doe = days - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const qint64 year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

QString yearText(qint64 year)
{
    if (year >= -9999 && year <= 9999) {
        const QString digits = QStringLiteral("%1").arg(year < 0 ? -year : year, 4, 10, QLatin1Char('0'));
        return year < 0 ? u'-' + digits : digits;
    }
    const QString digits = QStringLiteral("%1").arg(year < 0 ? -year : year, 6, 10, QLatin1Char('0'));
    return (year < 0 ? u'-' : u'+') + digits;
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString DbTime::isoFromEpochMicros(qint64 millis, int extraMicros)
{
    constexpr qint64 msPerDay = 86'400'000;
    const qint64 days = floorDiv(millis, msPerDay);
    const qint64 msOfDay = millis - days * msPerDay;
    const CivilDate date = civilFromDays(days);
    QString text = yearText(date.year) + u'-' + twoDigits(date.month) + u'-' + twoDigits(date.day)
                   + u'T' + twoDigits(msOfDay / 3'600'000) + u':' + twoDigits(msOfDay / 60'000 % 60)
                   + u':' + twoDigits(msOfDay / 1000 % 60) + u'.'
                   + QStringLiteral("%1").arg(msOfDay % 1000, 3, 10, QLatin1Char('0'));
    if (extraMicros != 0)
        text += QStringLiteral("%1").arg(extraMicros, 3, 10, QLatin1Char('0'));
    return text + u'Z';
}

QString DbTime::iso(const QDateTime &time)
{
    return isoFromEpochMicros(time.toMSecsSinceEpoch(), 0);
}

QString DbTime::iso(Microseconds time)
{
    const qint64 micros = time.time_since_epoch().count();
    const qint64 millis = floorDiv(micros, 1000);
    return isoFromEpochMicros(millis, static_cast<int>(micros - millis * 1000));
}

QString DbTime::nowIso()
{
    return iso(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
}

std::optional<QString> DbTime::isoOrNull(const std::optional<QDateTime> &time)
{
    if (!time)
        return std::nullopt;
    return iso(*time);
}

} // namespace hortana::domain
