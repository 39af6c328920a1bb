// The Celsius band of a whole USDA zone number, as one text.
#pragma once

#include <QString>

namespace hortana::domain {

class ClimateUtilsSimple final
{
public:
    // The 5 °F band starting at the zone's lower bound, in whole °C:
    // lowest, " – " (en dash), highest. Zone 7 gives "-18 – -15".
    [[nodiscard]] static QString usdaZoneToCelsiusRange(int zone);
};

} // namespace hortana::domain
