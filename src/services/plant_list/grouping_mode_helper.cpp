// The grouping preferences of a garden.
#include "services/plant_list/grouping_mode_helper.h"

#include "infrastructure/preferences/key_value_store.h"

namespace hortana::services {

// Keeps a garden's grouping choice in the key-value store under two keys that contain the garden's
// id, so gardens do not affect one another. saveMode updates both entries, and the two load
// methods read them back separately.
QString GroupingModeHelper::modeKey(qint64 gardenId)
{
    return u"garden_%1_grouping_mode"_qs.arg(gardenId);
}

QString GroupingModeHelper::typeKey(qint64 gardenId)
{
    return u"garden_%1_grouping_type"_qs.arg(gardenId);
}

GroupingMode GroupingModeHelper::loadMode(const infrastructure::KeyValueStore &store, qint64 gardenId)
{
    const std::optional<QString> stored = store.getString(modeKey(gardenId));
    return stored ? groupingModeNamed(*stored).value_or(GroupingMode::layer) : GroupingMode::layer;
}

std::optional<QString> GroupingModeHelper::loadType(const infrastructure::KeyValueStore &store, qint64 gardenId)
{
    return store.getString(typeKey(gardenId));
}

void GroupingModeHelper::saveMode(infrastructure::KeyValueStore &store, qint64 gardenId, GroupingMode mode,
                                  const std::optional<QString> &type)
{
    // Stores the name, not the number, so the enumerators may change order but their names must
    // stay.
    store.setString(modeKey(gardenId), groupingModeName(mode));
    // Removing the entry keeps loadType from returning the type of an earlier choice.
    if (type)
        store.setString(typeKey(gardenId), *type);
    else
        store.remove(typeKey(gardenId));
}

} // namespace hortana::services
