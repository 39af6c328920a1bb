// Text forms of date-times and the ISO-8601 reader.
#include "domain/time/date_texts.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace hortana::domain {

namespace {

QString formatted(const QDateTime &time, QChar separator)
{
    const bool utc = time.timeSpec() == Qt::UTC;
    const QDateTime held = utc ? time : time.toLocalTime();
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

std::optional<QDateTime> parseIso8601(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[Tt ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?\s?([zZ]|[+-]\d\d(?::?\d\d)?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    int msec = 0;
    if (const QString fraction = match.captured(7); !fraction.isEmpty())
        msec = fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime clock(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), msec);
    if (!clock.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, clock, Qt::LocalTime);
    QDateTime utc(date, clock, Qt::UTC);
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) != 0) {
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        utc = utc.addSecs(-sign * (hours * 3600 + minutes * 60));
    }
    return utc;
}

} // namespace hortana::domain
