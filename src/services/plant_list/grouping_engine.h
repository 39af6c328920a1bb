// The seven ways of grouping a garden's plants: the six partitions computed in one go, what
// a view needs to draw one of them, and the helpers of the group view.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_group.h"
#include "domain/garden/garden_plant_with_plant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace hortana::services {

enum class GroupingMode { layer, group, status, optional, growtype, growspeed, shadow };

[[nodiscard]] const std::array<GroupingMode, 7> &allGroupingModes();
// "layer", "growspeed".
[[nodiscard]] QString groupingModeName(GroupingMode mode);
[[nodiscard]] std::optional<GroupingMode> groupingModeNamed(const QString &name);

using PlantsByKey = QHash<QString, QList<domain::GardenPlant>>;

struct GroupingResult final
{
    PlantsByKey byLayer;
    PlantsByKey byStatus;
    PlantsByKey byPlanted;
    PlantsByKey byGrowType;
    PlantsByKey byGrowRate;
    PlantsByKey byShade;
    // Sorted by code units ("10" before "2").
    QStringList layerKeys;
    // In the order a plant first carries them.
    QStringList statusKeys;
    QStringList plantedKeys;
    // Sorted by code units.
    QStringList growTypeKeys;
    QStringList growRateKeys;
    QStringList shadeKeys;
    double totalArea = 0.0;
};

struct GroupingEngine final
{
    // Plants keep their input order inside each key.
    [[nodiscard]] static GroupingResult compute(const QList<domain::GardenPlant> &plants);
    // Only the partition `mode` shows (the rest stays empty): each partition copies every
    // plant, which is most of a rebuild's cost for a large garden. Nothing for `group`.
    [[nodiscard]] static GroupingResult computeFor(GroupingMode mode, const QList<domain::GardenPlant> &plants);
};

// A section title: an untranslated lead (an emoji) and the translation key after it, so
// the view translates it and follows a language switch.
struct SectionLabel final
{
    QString prefix;
    QString key;
    bool operator==(const SectionLabel &) const = default;
};

// What a view needs to draw one mode other than `group`.
struct GroupingConfig final
{
    QStringList keys;
    const PlantsByKey *plants = nullptr;
    std::function<SectionLabel(const QString &key)> label;
    // Only plants that pass shouldShowPlant are listed.
    bool statusFilter = false;

    // The configuration of `mode` over `result` (which must outlive it); none for `group`.
    [[nodiscard]] static std::optional<GroupingConfig> of(GroupingMode mode, const GroupingResult &result);
};

// The plants the list shows in its status-filtered views: planted and idea ones.
[[nodiscard]] bool shouldShowPlant(const domain::GardenPlant &plant);
// The garden plants by ascending order index.
[[nodiscard]] QList<domain::GardenPlant> sortGpWithOrders(QList<domain::GardenPlantWithOrder> ordered);
// `plants` in the order of `cached`; plants it lacks go last (position 9999).
[[nodiscard]] QList<domain::GardenPlant> sortWithCachedOrderIndex(QList<domain::GardenPlant> plants,
                                                                  const QList<domain::GardenPlant> *cached);
// In input order, the plants that pass `filter` (shouldShowPlant when none is given) and
// belong to no group of `type` (of any group when no type is given).
[[nodiscard]] QList<domain::GardenPlant> plantsWithoutGroupForType(
    const QList<domain::GardenPlant> &plants, const QList<domain::GardenPlantGroup> &groups,
    const std::optional<QString> &type,
    const std::function<bool(const domain::GardenPlant &)> &filter = shouldShowPlant);

// "group_none_all" or "group_none_" + type.
[[nodiscard]] QString ungroupedSectionKey(const std::optional<QString> &type);

struct ExpandableKeyRegistry final
{
    // Every section key the list can show, in order and without repeats: the six key lists,
    // "group_" + id of every group, "inpot", "transplanted_dead" and the ungrouped key.
    [[nodiscard]] static QStringList buildAll(const GroupingResult &result,
                                              const QList<domain::GardenPlantGroup> &groups,
                                              const std::optional<QString> &selectedType);
};

} // namespace hortana::services
