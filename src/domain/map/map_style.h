// The base map styles, in the order the tile helper indexes them.
#pragma once

#include <QString>

namespace hortana::domain {

enum class MapStyle { standard = 0, satellite = 1, contour = 2 };

// "MapStyle." followed by the value name.
[[nodiscard]] QString mapStyleName(MapStyle style);

} // namespace hortana::domain
