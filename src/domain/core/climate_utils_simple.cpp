// The Celsius band of a whole USDA zone number.
#include "domain/core/climate_utils_simple.h"

#include <cmath>

namespace hortana::domain {

QString ClimateUtilsSimple::usdaZoneToCelsiusRange(int zone)
{
    const double z = zone;
    const auto minC = static_cast<long long>(std::round((10.0 * z - 70.0 - 32.0) * 5.0 / 9.0));
    const auto maxC = static_cast<long long>(std::round((10.0 * z - 65.0 - 32.0) * 5.0 / 9.0));
    return QString::number(minC) + u" \u2013 "_qs + QString::number(maxC);
}

} // namespace hortana::domain
