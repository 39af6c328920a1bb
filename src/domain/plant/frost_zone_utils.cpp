// Half-zone conversion and ordering of zone texts.
#include "domain/plant/frost_zone_utils.h"

#include <QRegularExpression>

namespace hortana::domain {

namespace {

struct StrictZone
{
    int number;
    bool halfB;
};

std::optional<StrictZone> parseStrict(const QString &zone)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]{1,2})([abAB])?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(zone);
    if (!match.hasMatch())
        return std::nullopt;
    return StrictZone{match.captured(1).toInt(), match.captured(2).toLower() == u"b"};
}

} // namespace

std::optional<std::pair<int, int>> FrostZoneUtils::zoneToCelsius(const QString &zone)
{
    const auto parsed = parseStrict(zone);
    if (!parsed)
        return std::nullopt;
    const int lowF = (parsed->number - 1) * 10 - 60 + (parsed->halfB ? 5 : 0);
    const int highF = lowF + 5;
    return std::pair{((lowF - 32) * 5) / 9, ((highF - 32) * 5) / 9};
}

int FrostZoneUtils::rank(const QString &zone)
{
    const auto parsed = parseStrict(zone);
    return parsed ? parsed->number * 10 + (parsed->halfB ? 1 : 0) : 9999;
}

std::pair<QString, QString> FrostZoneUtils::orderZones(const QString &a, const QString &b)
{
    return rank(a) <= rank(b) ? std::pair{a, b} : std::pair{b, a};
}

} // namespace hortana::domain
