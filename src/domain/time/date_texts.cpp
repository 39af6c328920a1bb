// Text forms of date-times.
#include "domain/time/date_texts.h"


namespace hortana::domain {

namespace {

QString formatted(const QDateTime &time, QChar separator)
{
    // Times read with an offset are written as the UTC instant they stand for.
    const bool utc = time.timeSpec() == Qt::UTC || time.timeSpec() == Qt::OffsetFromUTC;
    const QDateTime held = utc ? time.toUTC() : time.toLocalTime();
    const QDate date = held.date();
    const int year = date.year();
    QString yearText = QString::number(std::abs(year)).rightJustified(4, QLatin1Char('0'));
    if (year < 0)
        yearText.prepend(QLatin1Char('-'));
    QString text = QStringLiteral("%1-%2-%3%4%5")
                       .arg(yearText)
                       .arg(date.month(), 2, 10, QLatin1Char('0'))
                       .arg(date.day(), 2, 10, QLatin1Char('0'))
                       .arg(separator)
                       .arg(held.time().toString(QStringLiteral("HH:mm:ss.zzz")));
    if (utc)
        text += QLatin1Char('Z');
    return text;
}

} // namespace

QString isoAsHeld(const QDateTime &time)
{
    return formatted(time, QLatin1Char('T'));
}

QString debugDateText(const QDateTime &time)
{
    return formatted(time, QLatin1Char(' '));
}

} // namespace hortana::domain
