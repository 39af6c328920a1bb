// The slug of a plant's Latin name, as its web link and the catalogue's slug column use it.
#pragma once

#include <QString>

namespace hortana::domain {

// Accented letters of the map to their base letter, lower case, every run
// outside a-z and 0-9 one "_", none at either end ("Sorbus × hybrida" gives
// "sorbus_x_hybrida"). A slug is unchanged by it.
[[nodiscard]] QString plantSlug(const QString &latinName);

} // namespace hortana::domain
