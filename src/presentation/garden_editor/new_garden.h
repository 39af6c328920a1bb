// The gardens a creation starts from: the quick default and the wizard's working garden.
#pragma once

#include "domain/garden/garden.h"

namespace hortana::presentation {

// The name a new garden gets: the text as typed (spaces kept), or the translation of
// "tMYGARDEN" when it is empty.
[[nodiscard]] QString newGardenName(const QString &typed);

// Open, zone 6, active, 1000 m², the default seasons, "DE", private, owner shown; no
// soil type, fertility, pH, soil or landscape lists, postal code or description.
[[nodiscard]] domain::Garden quickCreateGarden(const QString &typedName);

// The quick default with soil M, fertility 4, pH 6.0, empty soil and landscape lists and an
// empty description, and an empty name.
[[nodiscard]] domain::Garden wizardStartGarden();

} // namespace hortana::presentation
