// The hours CSV and the number forms of the hours tab.
#include "services/csv/client_hours_csv.h"

#include "domain/core/number_text.h"

#include <QRegularExpression>

#include <cmath>

namespace hortana::services {

std::optional<double> parseTypedNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(?:(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?|Infinity)$|^NaN$)"));
    const QString candidate = QString(text).replace(u',', u'.').trimmed();
    if (!number.match(candidate).hasMatch())
        return std::nullopt;
    if (candidate == u"NaN")
        return std::nan("");
    if (candidate.endsWith(u"Infinity"))
        return candidate.startsWith(u'-') ? -INFINITY : INFINITY;
    bool ok = false;
    const double value = candidate.toDouble(&ok);
    // toDouble refuses a value beyond the range of a real: it stands for an infinity.
    if (!ok)
        return candidate.contains(QRegularExpression(QStringLiteral("[eE]\\+?[0-9]")))
                   ? std::optional<double>(candidate.startsWith(u'-') ? -INFINITY : INFINITY)
                   : std::nullopt;
    return value;
}

QString fixedTwoDecimals(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (std::abs(value) >= 1e21)
        return domain::numberText(value);
    if (value == 0.0)
        value = 0.0; // no "-0.00" for a negative zero
    // A value exactly halfway between two hundredths (0.125) rounds away from
    // zero; every other value goes to its nearest hundredth, as the 'f' format
    // gives it from the exact binary value.
    const double scaled = value * 100.0;
    const double error = std::fma(value, 100.0, -scaled);
    const double magnitude = std::abs(scaled);
    if (error == 0.0 && magnitude - std::floor(magnitude) == 0.5) {
        const double away = std::copysign(std::floor(magnitude) + 1.0, value);
        return QString::number(away / 100.0, 'f', 2);
    }
    return QString::number(value, 'f', 2);
}

namespace {

QString csvField(const QString &field)
{
    const bool enclose = field.contains(u';') || field.contains(u'\n') || field.contains(u'\r')
                         || field.contains(u'"') || field.startsWith(u' ') || field.endsWith(u' ');
    if (!enclose)
        return field;
    return u'"' + QString(field).replace(u"\""_qs, u"\"\""_qs) + u'"';
}

} // namespace

QString encodeHoursCsv(const QList<QStringList> &rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList &row : rows) {
        QStringList fields;
        fields.reserve(row.size());
        for (const QString &field : row)
            fields.append(csvField(field));
        lines.append(fields.join(u';'));
    }
    return lines.join(u"\r\n"_qs);
}

QList<QStringList> hoursCsvRows(const QList<domain::ClientTimeEntry> &entries, const QString &clientName)
{
    QList<QStringList> rows;
    rows.append({u"Datum"_qs, u"Stunden"_qs, u"Stundensatz"_qs, u"Betrag"_qs, u"Beschreibung"_qs, u"Kunde"_qs});
    for (const domain::ClientTimeEntry &entry : entries) {
        const double amount = entry.hourlyRate ? entry.hours * *entry.hourlyRate : 0.0;
        rows.append({entry.date.toString(u"yyyy-MM-dd"_qs), fixedTwoDecimals(entry.hours),
                     entry.hourlyRate ? fixedTwoDecimals(*entry.hourlyRate) : QString(), fixedTwoDecimals(amount),
                     QString(entry.description.value_or(QString())).replace(u'\n', u' '), clientName});
    }
    return rows;
}

QString hoursCsvFileName(const QString &clientName, const QDate &day)
{
    QString kept;
    for (const QChar c : clientName) {
        const char16_t u = c.unicode();
        const bool ascii = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (ascii || u == '_' || u == '-' || c.isSpace())
            kept.append(c);
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    kept = kept.trimmed().replace(blanks, u"_"_qs);
    return kept + u"_stunden_"_qs + day.toString(u"yyyyMMdd"_qs) + u".csv"_qs;
}

QString hoursText(double hours)
{
    return fixedTwoDecimals(hours) + u" h"_qs;
}

} // namespace hortana::services
