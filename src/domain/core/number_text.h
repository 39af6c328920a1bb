// Number texts and conversions shared by every record: shortest round-trip
// text, decimal two-place rounding and range-checked integer conversions.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace hortana::domain {

// The text form of an integer: its decimal digits, "-" when negative.
[[nodiscard]] QString numberText(qint64 value);

// The text form of a real: the shortest decimal text that reads back as the
// same real, ".0" appended when it has no fractional part ("3.0", "12.5");
// exponent form from 1e21 up and below 1e-6 ("1e+21", "1.5e-7"). Always
// ASCII digits, "-" and ".", never the locale's.
[[nodiscard]] QString numberText(double value);

// The compact text: a whole real without ".0" ("12" for 12.0), any other
// real as numberText.
[[nodiscard]] QString compactNumberText(double value);

// Rounds to two decimals, halves away from zero, on the decimal value the
// real stands for: 0.125 gives 0.13 and 2.675 gives 2.68 (printf would give
// 0.12 and 2.67 from the binary value). Not finite stays as it is.
[[nodiscard]] double roundToTwoDecimals(double value);
// The same worked out on the shortest decimal digits alone, for every real: what
// roundToTwoDecimals's quicker path must agree with.
[[nodiscard]] double roundToTwoDecimalsByDigits(double value);

// The real truncated toward zero, or nothing when it is not finite or lies
// outside the 64-bit range (converting such a real is undefined in C++).
[[nodiscard]] std::optional<qint64> truncateToInt64(double value);

// A decimal integer text (blanks around and a sign allowed), or nothing when
// it is not one or does not fit 64 bits.
[[nodiscard]] std::optional<qint64> parseInt64(const QString &text);

} // namespace hortana::domain
