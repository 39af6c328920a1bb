// The climate zones a player can choose for a generated map, and their text forms.
#pragma once

#include <QString>

namespace hortana::domain {

enum class EnumClimateZone { mediterranean, temperate, subtropical, coldContinental };

struct EnumClimateZoneExtension final
{
    [[nodiscard]] static QString name(EnumClimateZone value);
    // "EnumClimateZone." followed by the value's name.
    [[nodiscard]] static QString text(EnumClimateZone value);
};

} // namespace hortana::domain
