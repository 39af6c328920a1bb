// Which layers of a garden's map are shown: one flag per integer key (drawn
// layer ids, -1 for a layer without id, and the five fixed keys), stored per garden.
#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::presentation {

// Ordered by key; a missing key counts as shown, except crown outlines (hidden).
using LayerVisibilityMap = QMap<qint64, bool>;

struct LayerVisibilityKeys
{
    static constexpr qint64 plantMarkers = -1001;
    static constexpr qint64 plantPolygons = -1002;
    static constexpr qint64 plantPolygonsOuter = -1003;
    static constexpr qint64 dronePhotos = -2001;
    static constexpr qint64 gardenBorder = -3001;
    static constexpr qint64 layerWithoutId = -1;

    // Whether `key` counts as shown (its entry, else the default for a missing key).
    [[nodiscard]] static bool notHidden(const LayerVisibilityMap &map, qint64 key);
    // Its entry exists and is true.
    [[nodiscard]] static bool explicitlyShown(const LayerVisibilityMap &map, qint64 key);
    // The start values of the five fixed keys.
    static void setFixedDefaults(LayerVisibilityMap &map);
};

class LayerVisibilityStorage final
{
public:
    // "layer_visibility_<id>".
    [[nodiscard]] static QString key(qint64 gardenId);
    [[nodiscard]] static QString encode(const LayerVisibilityMap &map);
    // Members whose name is no integer are skipped; a value other than true reads as
    // hidden; text that is no JSON object gives an empty map (logged when not JSON).
    [[nodiscard]] static LayerVisibilityMap decode(const QString &text);
    [[nodiscard]] static LayerVisibilityMap load(const infrastructure::KeyValueStore *store, qint64 gardenId);
    static void save(infrastructure::KeyValueStore *store, qint64 gardenId, const LayerVisibilityMap &map);

    // The layer panel's own read when it opens: the stored entries laid over `map`. A
    // stored text that is no JSON object stops the read with an error log and leaves
    // `map` as it was.
    static void loadInto(const infrastructure::KeyValueStore *store, qint64 gardenId, LayerVisibilityMap &map);

    // Which layer groups of the panel are open: "layer_expanded_<id>", type text → flag.
    [[nodiscard]] static QString expandedKey(qint64 gardenId);
    // None when nothing (or no JSON object) is stored; the latter is logged.
    [[nodiscard]] static std::optional<QMap<QString, bool>> loadExpanded(const infrastructure::KeyValueStore *store,
                                                                         qint64 gardenId);
    static void saveExpanded(infrastructure::KeyValueStore *store, qint64 gardenId, const QMap<QString, bool> &groups);
};

} // namespace hortana::presentation
