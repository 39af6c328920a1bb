// The hours a consultant booked for a client, read from what was typed and
// written as the hours CSV: ";" between fields, CRLF between rows, no line end
// after the last row and no byte-order mark, numbers with two decimals and a
// point whatever the locale, a fixed German header.
#pragma once

#include "domain/clients/client_records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::services {

// A number as typed into the hours or rate field: every "," read as "."; then
// an optional sign, digits with an optional fraction and exponent ("1.5",
// ".5", "2.", "1e3"), or "NaN", "Infinity", blanks around it ignored. Nothing
// for anything else ("", "1.234.5", "0x10", "inf").
[[nodiscard]] std::optional<double> parseTypedNumber(const QString &text);

// Two decimals on the exact binary value, a tie away from zero: 0.125 gives
// "0.13", 1.005 "1.00" (its binary value lies below), -0.125 "-0.13". "NaN"
// for not a number; from a magnitude of 1e21 on the shortest exponent form
// ("1e+21", "Infinity").
[[nodiscard]] QString fixedTwoDecimals(double value);

// The rows as CSV text. A field is enclosed in double quotes only when it holds
// ";", a line feed, a carriage return or a double quote, or begins or ends with
// a blank; inside, every double quote is doubled.
[[nodiscard]] QString encodeHoursCsv(const QList<QStringList> &rows);

// The header and one row per entry, in the given order.
[[nodiscard]] QList<QStringList> hoursCsvRows(const QList<domain::ClientTimeEntry> &entries, const QString &clientName);

// The client's name with only ASCII letters and digits, "_", "-" and white
// space kept, trimmed, each run of white space one "_", then "_stunden_",
// the day as "yyyyMMdd" and ".csv".
[[nodiscard]] QString hoursCsvFileName(const QString &clientName, const QDate &day);

// Hours as the screens write them: two decimals and " h" ("1.50 h").
[[nodiscard]] QString hoursText(double hours);

} // namespace hortana::services
