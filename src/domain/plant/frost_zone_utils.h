// Hardiness-zone texts ("7", "7b") to a half-zone °C pair, and ordering two
// zone texts from colder to warmer.
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace hortana::domain {

class FrostZoneUtils final
{
public:
    // The half zone (no letter counts as "a"): lowest and highest °C, by
    // integer division truncated toward zero; none when the text is not a
    // zone (no blank allowed between number and letter).
    [[nodiscard]] static std::optional<std::pair<int, int>> zoneToCelsius(const QString &zone);

    // (lower, higher) by rank N × 10 (+1 for "b"); unparsable texts rank
    // after every zone; equal ranks keep the given order.
    [[nodiscard]] static std::pair<QString, QString> orderZones(const QString &a, const QString &b);

    // The rank of a zone text under the strict grammar, 9999 when it does not parse.
    [[nodiscard]] static int rank(const QString &zone);
};

} // namespace hortana::domain
