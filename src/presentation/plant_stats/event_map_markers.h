// The markers and the satellite tiles of the event maps: where an event may be drawn,
// the location pin, an event's icon with its date and nickname, and the tile template.
#pragma once

#include "domain/map/lat_lng.h"
#include "domain/map/map_service_hosts.h"
#include "presentation/map/map_shapes.h"

#include <optional>

namespace hortana::presentation {

// Web Mercator ends here: the latitude of a point is clamped to it.
inline constexpr double MercatorLatitudeLimit = 85.0511;

// The point to draw at, latitude clamped; none when either value is missing or not finite.
[[nodiscard]] std::optional<domain::LatLng> eventMapPoint(std::optional<double> latitude,
                                                          std::optional<double> longitude);
// A 40 × 40 location pin centred on `at`.
[[nodiscard]] MapMarker eventLocationPin(const domain::LatLng &at);
// A 140 × 90 box centred on `at`: the icon "assets/images/<iconName>.png" (34 × 34) over a
// white label with the date and the nickname ("-" for none).
[[nodiscard]] MapMarker eventTypeMarker(const domain::LatLng &at, const QString &iconName, const QString &dateText,
                                        const QString &nickname);
// The icon name of an event type's kind: blossom, fruit, or plantcare for every other type.
[[nodiscard]] QString eventIconName(const QString &eventType);
// The satellite tile URL template on the installation's imagery host, and its credit line.
[[nodiscard]] QString satelliteTileTemplate(const domain::MapServiceHosts &hosts);
[[nodiscard]] QString satelliteAttribution(const domain::MapServiceHosts &hosts);

} // namespace hortana::presentation
