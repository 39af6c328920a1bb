// USDA hardiness zones ("7", "7b", " 12 A ") to their range in °C and to the
// named arguments of the frost-range text.
#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace hortana::domain {

struct CelsiusRange
{
    int minC = 0;
    int maxC = 0;
    friend bool operator==(const CelsiusRange &, const CelsiusRange &) = default;
};

class ClimateUtilsComplex final
{
public:
    struct ParsedZone
    {
        int zone = 0;
        QString half;       // "a", "b" or empty
        QString normalized; // zone number followed by the half ("7b", "12")
    };

    // Blanks allowed around the zone and between number and half letter.
    [[nodiscard]] static std::optional<ParsedZone> parseZone(const QString &text);

    // The zone clamped to 1..13: half "a" its lower 5 °F, "b" its upper 5 °F,
    // no half the whole 10 °F; bounds in °C rounded, halves away from zero.
    [[nodiscard]] static CelsiusRange zoneToCelsius(int zone, const QString &half);

    // An unparsable text gives 0..0.
    [[nodiscard]] static CelsiusRange zoneStringToCelsiusRange(const QString &text);

    // minC of the lower zone and maxC of the upper zone, not reordered.
    [[nodiscard]] static CelsiusRange combineZonesToOverallRange(const QString &lower, const QString &upper);

    // "zoneMin", "zoneMax" (normalised, or the text as given when it does not
    // parse), "celsiusMin", "celsiusMax" (decimal texts), all QString values.
    [[nodiscard]] static QVariantMap namedArgsForZones(const QString &lower, const QString &upper);
};

} // namespace hortana::domain
