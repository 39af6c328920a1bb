// The partitions of a garden's plants and the group view's helpers.
#include "services/plant_list/grouping_engine.h"

#include "domain/core/logger.h"
#include "services/statistics/plant_grouping.h"
#include "services/statistics/plant_name.h"

#include <QSet>

#include <algorithm>

namespace hortana::services {

using domain::GardenPlant;

namespace {

// Partitions a garden's plants by six criteria and prepares the partitions for display. The
// grouping functions deliver pairs of key and plants, which take splits into a hash for lookup and
// a key list for the section order. compute fills all six partitions, computeFor at most one, and
// GroupingConfig::of picks the matching pair from such a result and adds how its titles are
// formed. The functions after it filter and order plants and find those without a group, and
// buildAll gathers the section keys into one list.
void take(const PlantGrouping &grouping, PlantsByKey &map, QStringList &keys, bool sorted)
{
    for (const PlantGroup &group : grouping) {
        // The hash has no order to rely on, so this list alone decides the sequence of the
        // sections.
        keys.append(group.first);
        map.insert(group.first, group.second);
    }
    // QString's operator< compares UTF-16 code units.
    if (sorted)
        std::sort(keys.begin(), keys.end());
}

} // namespace

// groupingModeNamed searches this list, so a mode left out here could not be read back by its
// name.
const std::array<GroupingMode, 7> &allGroupingModes()
{
    static constexpr std::array<GroupingMode, 7> all{GroupingMode::layer,    GroupingMode::group,
                                                     GroupingMode::status,   GroupingMode::optional,
                                                     GroupingMode::growtype, GroupingMode::growspeed,
                                                     GroupingMode::shadow};
    return all;
}

QString groupingModeName(GroupingMode mode)
{
    switch (mode) {
    case GroupingMode::layer: return u"layer"_qs;
    case GroupingMode::group: return u"group"_qs;
    case GroupingMode::status: return u"status"_qs;
    case GroupingMode::optional: return u"optional"_qs;
    case GroupingMode::growtype: return u"growtype"_qs;
    case GroupingMode::growspeed: return u"growspeed"_qs;
    case GroupingMode::shadow: return u"shadow"_qs;
    }
    return {};
}

// Compares each mode's name exactly, case included: "layer" is found, "Layer" gives none.
std::optional<GroupingMode> groupingModeNamed(const QString &name)
{
    for (GroupingMode mode : allGroupingModes()) {
        if (groupingModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

GroupingResult GroupingEngine::compute(const QList<GardenPlant> &plants)
{
    GroupingResult result;
    if (plants.isEmpty())
        return result;
    take(groupPlantsByLayer(plants), result.byLayer, result.layerKeys, true);
    take(groupPlantsByStatus(plants), result.byStatus, result.statusKeys, false);
    take(groupPlantsByOptionalVsFix(plants), result.byPlanted, result.plantedKeys, false);
    take(groupGardenPlantsByGrowType(plants), result.byGrowType, result.growTypeKeys, true);
    take(groupPlantsBySpeed(plants), result.byGrowRate, result.growRateKeys, true);
    take(groupPlantsByShadow(plants), result.byShade, result.shadeKeys, true);
    // Only compute sets the total. A result from computeFor keeps 0.0, so its user has to get the
    // area elsewhere.
    result.totalArea = calculateTotalOccupiedSpace(plants);
    domain::logger.debug(u"Grouping computed: %1 layers"_qs.arg(result.layerKeys.size()));
    return result;
}

// Uses the same grouping functions and sort flags as compute. The two must change together, or the
// order of the sections would depend on which of them ran.
GroupingResult GroupingEngine::computeFor(GroupingMode mode, const QList<GardenPlant> &plants)
{
    GroupingResult result;
    if (plants.isEmpty())
        return result;
    switch (mode) {
    case GroupingMode::layer: take(groupPlantsByLayer(plants), result.byLayer, result.layerKeys, true); break;
    case GroupingMode::status: take(groupPlantsByStatus(plants), result.byStatus, result.statusKeys, false); break;
    case GroupingMode::optional:
        take(groupPlantsByOptionalVsFix(plants), result.byPlanted, result.plantedKeys, false);
        break;
    case GroupingMode::growtype:
        take(groupGardenPlantsByGrowType(plants), result.byGrowType, result.growTypeKeys, true);
        break;
    case GroupingMode::growspeed: take(groupPlantsBySpeed(plants), result.byGrowRate, result.growRateKeys, true); break;
    case GroupingMode::shadow: take(groupPlantsByShadow(plants), result.byShade, result.shadeKeys, true); break;
    // No partition belongs to this mode, so the result stays empty.
    case GroupingMode::group: break;
    }
    return result;
}

std::optional<GroupingConfig> GroupingConfig::of(GroupingMode mode, const GroupingResult &result)
{
    // The returned function holds its own copy of the prefix and so stays valid after this method
    // ends. With tLAYER_ the key "3" becomes tLAYER_3, without a lead.
    const auto prefixed = [](const QString &prefix) {
        return [prefix](const QString &key) { return SectionLabel{{}, prefix + key}; };
    };
    switch (mode) {
    // The keys are copied but the plants are only pointed to, so a result that is refilled later
    // no longer matches the keys held here. This is the one mode that turns the status filter on.
    case GroupingMode::layer: return GroupingConfig{result.layerKeys, &result.byLayer, prefixed(u"tLAYER_"_qs), true};
    case GroupingMode::status:
        return GroupingConfig{result.statusKeys, &result.byStatus,
                              [](const QString &key) {
                                  // A key that names no status still gets its title, only without
                                  // an icon.
                                  const auto status = domain::PlantStatusExtension::find(key);
                                  return SectionLabel{status ? getPlantStatusIcon(*status) : QString(),
                                                      u"tPLANTSTATUS_"_qs + key};
                              },
                              false};
    case GroupingMode::optional:
        return GroupingConfig{result.plantedKeys, &result.byPlanted,
                              [](const QString &key) {
                                  // Only the key "Fix" gets the tree; any other key gets the
                                  // question mark.
                                  return SectionLabel{(key == u"Fix"_qs ? u"🌳"_qs : u"❓"_qs) + u" "_qs,
                                                      u"tOPTIONAL_"_qs + key};
                              },
                              false};
    case GroupingMode::growtype:
        return GroupingConfig{result.growTypeKeys, &result.byGrowType, prefixed(u"tAPPEARANCE_"_qs), false};
    case GroupingMode::growspeed:
        // This prefix and the shadow one end without an underscore, so the key "2" gives
        // tGROWRATE2.
        return GroupingConfig{result.growRateKeys, &result.byGrowRate, prefixed(u"tGROWRATE"_qs), false};
    case GroupingMode::shadow:
        return GroupingConfig{result.shadeKeys, &result.byShade, prefixed(u"tSHADOWTOLERANCE"_qs), false};
    case GroupingMode::group: return std::nullopt;
    }
    return std::nullopt;
}

bool shouldShowPlant(const GardenPlant &plant)
{
    const domain::PlantStatus status = plant.fields().plantStatus;
    return status == domain::PlantStatus::planted || status == domain::PlantStatus::idea;
}

QList<GardenPlant> sortGpWithOrders(QList<domain::GardenPlantWithOrder> ordered)
{
    // Stable, so plants with the same order index keep their input order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const domain::GardenPlantWithOrder &a, const domain::GardenPlantWithOrder &b) {
                         return a.orderIndex < b.orderIndex;
                     });
    QList<GardenPlant> plants;
    plants.reserve(ordered.size());
    for (const domain::GardenPlantWithOrder &entry : ordered)
        plants.append(entry.gardenPlant);
    return plants;
}

QList<GardenPlant> sortWithCachedOrderIndex(QList<GardenPlant> plants, const QList<GardenPlant> *cached)
{
    if (!cached || cached->isEmpty())
        return plants;
    // Shared by plants without an id and plants the cached list lacks, which therefore tie and
    // stay in input order at the end. That holds for cached positions below this number.
    static constexpr qsizetype unknown = 9999;
    QHash<qint64, qsizetype> position;
    for (qsizetype i = 0; i < cached->size(); ++i) {
        // An id that occurs twice ends up with its later position, because insert replaces the
        // value.
        if (const auto id = cached->at(i).id())
            position.insert(*id, i);
    }
    const auto positionOf = [&position](const GardenPlant &plant) {
        return plant.id() ? position.value(*plant.id(), unknown) : unknown;
    };
    // With cached ids 7, 4 the plants 4, 9, 7 come out as 7, 4, 9.
    std::stable_sort(plants.begin(), plants.end(),
                     [&](const GardenPlant &a, const GardenPlant &b) { return positionOf(a) < positionOf(b); });
    return plants;
}

QList<GardenPlant> plantsWithoutGroupForType(const QList<GardenPlant> &plants,
                                             const QList<domain::GardenPlantGroup> &groups,
                                             const std::optional<QString> &type,
                                             const std::function<bool(const GardenPlant &)> &filter)
{
    QSet<qint64> ids;
    for (const domain::GardenPlantGroup &group : groups) {
        // With a type given, groups of other types are ignored, so a plant that belongs only to
        // those still counts as ungrouped.
        if (!type || group.type() == type)
            ids.insert(group.id());
    }
    QList<GardenPlant> without;
    for (const GardenPlant &plant : plants) {
        // The filter must hold a function, since calling an empty std::function throws.
        if (!filter(plant))
            continue;
        // A plant without stored group ids gets an empty list, for which std::none_of is true, so
        // it is kept. An id that is not among the collected ones does not count as membership
        // either.
        const QList<qint64> memberOf = plant.fields().groupIds.value_or(QList<qint64>());
        if (std::none_of(memberOf.begin(), memberOf.end(), [&ids](qint64 id) { return ids.contains(id); }))
            without.append(plant);
    }
    return without;
}

QString ungroupedSectionKey(const std::optional<QString> &type)
{
    return u"group_none_"_qs + type.value_or(u"all"_qs);
}

QStringList ExpandableKeyRegistry::buildAll(const GroupingResult &result,
                                            const QList<domain::GardenPlantGroup> &groups,
                                            const std::optional<QString> &selectedType)
{
    QStringList keys;
    QSet<QString> seen;
    // The list keeps the order and the set finds repeats. The first occurrence decides the place:
    // a "2" among the layer keys and a "2" among the shade keys become one entry at the layer's
    // position.
    const auto add = [&keys, &seen](const QString &key) {
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append(key);
        }
    };
    for (const QStringList *list : {&result.layerKeys, &result.statusKeys, &result.plantedKeys, &result.growTypeKeys,
                                    &result.growRateKeys, &result.shadeKeys}) {
        for (const QString &key : *list)
            add(key);
    }
    // The prefix keeps the group with id 2 apart from a partition key "2".
    for (const domain::GardenPlantGroup &group : groups)
        add(u"group_"_qs + QString::number(group.id()));
    add(u"inpot"_qs);
    add(u"transplanted_dead"_qs);
    // Depends on the selected type, so the list has to be built again when the selection changes.
    add(ungroupedSectionKey(selectedType));
    return keys;
}

} // namespace hortana::services
