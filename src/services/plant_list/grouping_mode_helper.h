// A garden's remembered grouping of its plant list: the mode and, for the group mode,
// the group type, as two preferences per garden.
#pragma once

#include "services/plant_list/grouping_engine.h"

#include <QString>

#include <optional>

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::services {

struct GroupingModeHelper final
{
    // `layer` when nothing is stored or the text names no mode.
    [[nodiscard]] static GroupingMode loadMode(const infrastructure::KeyValueStore &store, qint64 gardenId);
    [[nodiscard]] static std::optional<QString> loadType(const infrastructure::KeyValueStore &store, qint64 gardenId);
    // Without a type the type key is removed.
    static void saveMode(infrastructure::KeyValueStore &store, qint64 gardenId, GroupingMode mode,
                         const std::optional<QString> &type);

    // "garden_<id>_grouping_mode" and "garden_<id>_grouping_type".
    [[nodiscard]] static QString modeKey(qint64 gardenId);
    [[nodiscard]] static QString typeKey(qint64 gardenId);
};

} // namespace hortana::services
