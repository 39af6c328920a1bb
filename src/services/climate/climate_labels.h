// Translated labels of sun-exposure and moisture levels, and the climate
// choices of the tycoon game.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/enums/climate_zone.h"

#include <QString>

namespace hortana::services {

// Levels 1..3 give "tSUN1".."tSUN3" translated; any other level the empty text.
[[nodiscard]] QString textLabelSun(int level, const domain::TextLookup &tr);
// Levels 1..9 give "tMOIST1".."tMOIST9" translated; any other level the empty text.
[[nodiscard]] QString textLabelMoist(int level, const domain::TextLookup &tr);

// The zones live in the domain; these names keep older callers compiling.
using domain::EnumClimateZone;
using domain::EnumClimateZoneExtension;

} // namespace hortana::services
