// A plant's hardiness zones as the named arguments of its frost-range texts.
#pragma once

#include "domain/core/text_lookup.h"

#include <QVariantMap>

namespace hortana::domain {

class Plant;

// For the generated plant description: half zones, °C truncated; "?" for a
// zone that does not parse (a negative zone, three digits).
[[nodiscard]] QVariantMap frostRangeArgs(const Plant &plant);

// The arguments of the cards' range text: whole zones, °C rounded.
[[nodiscard]] QVariantMap frostRangeLocalizedArgs(const Plant &plant);

// The translation of "tFROSTRANGE_RANGE" filled with frostRangeLocalizedArgs.
[[nodiscard]] QString getFrostRangeLocalized(const Plant &plant, const TextLookup &translate);

} // namespace hortana::domain
