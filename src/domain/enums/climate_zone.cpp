// Names of the climate zones.
#include "domain/enums/climate_zone.h"

namespace hortana::domain {

QString EnumClimateZoneExtension::name(EnumClimateZone value)
{
    switch (value) {
    case EnumClimateZone::mediterranean:
        return QStringLiteral("mediterranean");
    case EnumClimateZone::temperate:
        return QStringLiteral("temperate");
    case EnumClimateZone::subtropical:
        return QStringLiteral("subtropical");
    case EnumClimateZone::coldContinental:
        return QStringLiteral("coldContinental");
    }
    return {};
}

QString EnumClimateZoneExtension::text(EnumClimateZone value)
{
    return u"EnumClimateZone."_qs + name(value);
}

} // namespace hortana::domain
