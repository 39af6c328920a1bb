// Frost-range arguments of a plant, ordered from colder to warmer.
#include "domain/plant/plant_frost_range.h"

#include "domain/core/climate_utils_complex.h"
#include "domain/plant/frost_zone_utils.h"
#include "domain/plant/plant.h"

namespace hortana::domain {

QVariantMap frostRangeArgs(const Plant &plant)
{
    const auto [lo, hi] = FrostZoneUtils::orderZones(QString::number(plant.frostresistance_min()),
                                                     QString::number(plant.frostresistance_max()));
    const auto low = FrostZoneUtils::zoneToCelsius(lo);
    const auto high = FrostZoneUtils::zoneToCelsius(hi);
    return {{u"zoneMin"_qs, lo},
            {u"zoneMax"_qs, hi},
            {u"celsiusMin"_qs, low ? QString::number(low->first) : u"?"_qs},
            {u"celsiusMax"_qs, high ? QString::number(high->second) : u"?"_qs}};
}

namespace {

// Ranks under the looser grammar of the climate utilities (a blank may
// stand between number and letter).
int looseRank(const QString &zone)
{
    const auto parsed = ClimateUtilsComplex::parseZone(zone);
    return parsed ? parsed->zone * 10 + (parsed->half == u"b" ? 1 : 0) : 9999;
}

} // namespace

QVariantMap frostRangeLocalizedArgs(const Plant &plant)
{
    const QString a = QString::number(plant.frostresistance_min());
    const QString b = QString::number(plant.frostresistance_max());
    const bool inOrder = looseRank(a) <= looseRank(b);
    return ClimateUtilsComplex::namedArgsForZones(inOrder ? a : b, inOrder ? b : a);
}

QString getFrostRangeLocalized(const Plant &plant, const TextLookup &translate)
{
    return translate(u"tFROSTRANGE_RANGE"_qs, frostRangeLocalizedArgs(plant));
}

} // namespace hortana::domain
