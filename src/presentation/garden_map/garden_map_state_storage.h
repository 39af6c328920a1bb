// The saved view of a garden's map (centre, zoom, rotation, label mode, base
// map), one preference entry per garden.
#pragma once

#include "domain/map/lat_lng.h"

#include <QString>

#include <optional>

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::presentation {

struct GardenMapState
{
    domain::LatLng center;
    double zoom = 0.0;
    double rotation = 0.0;
    std::optional<QString> labelMode;
    std::optional<QString> mapStyle;
    friend bool operator==(const GardenMapState &, const GardenMapState &) = default;
};

class GardenMapStateStorage final
{
public:
    // "garden_map_state_<id>".
    [[nodiscard]] static QString key(qint64 gardenId);
    // {"lat", "lng", "zoom", "rotation"[, "labelMode"][, "mapStyle"]}.
    [[nodiscard]] static QString encode(const GardenMapState &state);
    // None for text that is not such an object; `error` gets why.
    [[nodiscard]] static std::optional<GardenMapState> decode(const QString &text, QString *error = nullptr);
    // Failures are logged, never passed on.
    static void save(infrastructure::KeyValueStore *store, qint64 gardenId, const GardenMapState &state);
    [[nodiscard]] static std::optional<GardenMapState> load(const infrastructure::KeyValueStore *store,
                                                            qint64 gardenId);
};

} // namespace hortana::presentation
