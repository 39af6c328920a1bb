// The placeholder plant given to a garden plant whose plant is missing.
#pragma once

#include "domain/plant/plant.h"

namespace hortana::domain {

// Id 0, common name "Unknown", Latin name "nix logos", every other field at
// its constructor default; made once, on first use.
[[nodiscard]] const Plant &unknownPlant();

} // namespace hortana::domain
