// How a garden's size reads wherever it shows: its size row, its size editor and the
// boundary's area, so that the same garden never reads "1198 m²" here and "1199.34 m²" there.
#pragma once

#include <QString>

namespace hortana::services {

// "1199 m²": whole square metres, without digit grouping.
[[nodiscard]] QString gardenSizeText(long long squareMetres);

} // namespace hortana::services
