// USDA zone bands: zone z spans (z - 1) × 10 - 60 °F to 10 °F more.
#include "domain/core/climate_utils_complex.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace hortana::domain {

namespace {

int fahrenheitToRoundedCelsius(double fahrenheit)
{
    return static_cast<int>(std::round((fahrenheit - 32.0) * 5.0 / 9.0));
}

} // namespace

std::optional<ClimateUtilsComplex::ParsedZone> ClimateUtilsComplex::parseZone(const QString &text)
{
    // [0-9], not \d: only ASCII digits make a zone.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]{1,2})\\s*([abAB])?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    ParsedZone parsed;
    parsed.zone = match.captured(1).toInt();
    parsed.half = match.captured(2).toLower();
    parsed.normalized = QString::number(parsed.zone) + parsed.half;
    return parsed;
}

CelsiusRange ClimateUtilsComplex::zoneToCelsius(int zone, const QString &half)
{
    const int clamped = std::clamp(zone, 1, 13);
    const double lower = -60.0 + 10.0 * (clamped - 1);
    double from = lower;
    double to = lower + 10.0;
    if (half == u"a")
        to = lower + 5.0;
    else if (half == u"b")
        from = lower + 5.0;
    return {fahrenheitToRoundedCelsius(from), fahrenheitToRoundedCelsius(to)};
}

CelsiusRange ClimateUtilsComplex::zoneStringToCelsiusRange(const QString &text)
{
    const auto parsed = parseZone(text);
    if (!parsed)
        return {};
    return zoneToCelsius(parsed->zone, parsed->half);
}

CelsiusRange ClimateUtilsComplex::combineZonesToOverallRange(const QString &lower, const QString &upper)
{
    return {zoneStringToCelsiusRange(lower).minC, zoneStringToCelsiusRange(upper).maxC};
}

QVariantMap ClimateUtilsComplex::namedArgsForZones(const QString &lower, const QString &upper)
{
    const auto normalized = [](const QString &text) {
        const auto parsed = parseZone(text);
        return parsed ? parsed->normalized : text;
    };
    const CelsiusRange range = combineZonesToOverallRange(lower, upper);
    return {{QStringLiteral("zoneMin"), normalized(lower)},
            {QStringLiteral("zoneMax"), normalized(upper)},
            {QStringLiteral("celsiusMin"), QString::number(range.minC)},
            {QStringLiteral("celsiusMax"), QString::number(range.maxC)}};
}

} // namespace hortana::domain
