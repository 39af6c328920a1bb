// The colours of the hardiness zones, the moisture levels and the soil pH, shared by the plant's colour
// bands and the garden's zone and pH controls.
#pragma once

#include <QHash>
#include <QtGlobal>

namespace hortana::domain {

// Zone 1..13 to its colour (0xAARRGGBB).
[[nodiscard]] const QHash<qint64, quint32> &hardinessZoneColours();
// Moisture level 1..9 to its colour (0xAARRGGBB).
[[nodiscard]] const QHash<qint64, quint32> &moistureColours();
// Whole pH 3..14 to its colour (0xAARRGGBB).
[[nodiscard]] const QHash<qint64, quint32> &phValueColours();

} // namespace hortana::domain
