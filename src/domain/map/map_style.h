// The base map styles, in the order the tile helper indexes them.
#pragma once

#include <QString>

namespace hortana::domain {

enum class MapStyle { standard = 0, satellite = 1, contour = 2 };

// The base-map choice of the geographic canvas planner.
enum class MapType { standard = 0, satellite = 1 };

// "MapStyle." / "MapType." followed by the value name.
[[nodiscard]] QString mapStyleName(MapStyle style);
[[nodiscard]] QString mapTypeName(MapType type);

} // namespace hortana::domain
