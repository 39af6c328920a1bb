// The frame colour of a garden card by its hardiness zone, as QML reads it.
#pragma once

#include "domain/plant/hardiness_zone_color.h"

#include <QColor>
#include <QString>

#include <optional>

namespace hortana::presentation {

// "#AARRGGBB" of the zone's colour; zones without one (0, 14, none) get black at 30 %.
[[nodiscard]] inline QString zoneFrameColourName(const std::optional<qint64> &zone)
{
    const std::optional<quint32> argb = zone ? domain::hardinessZoneColor(*zone) : std::nullopt;
    return argb ? QColor::fromRgba(*argb).name(QColor::HexArgb) : QColor::fromRgbF(0, 0, 0, 0.3).name(QColor::HexArgb);
}

} // namespace hortana::presentation
