// The short running-text description of a catalogue plant, composed from its coded
// attributes in the language of the lookup it is given.
#pragma once

#include "domain/core/text_lookup.h"

#include <QString>

namespace hortana::domain {
class Plant;
}

namespace hortana::services {

// Up to eight lines joined by "\n", without a line break at the end. Every word that is
// not a number or a name comes from `lookup`; numbers keep their stored form (2.0 stays "2.0").
[[nodiscard]] QString generatePlantDescriptionText(const domain::Plant &plant, const domain::TextLookup &lookup);

} // namespace hortana::services
