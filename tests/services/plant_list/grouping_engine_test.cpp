// The six partitions of a garden's plants, the group view's helpers, the section keys of
// expand-all and the remembered grouping of a garden.
#include "services/plant_list/grouping_engine.h"
#include "services/plant_list/grouping_mode_helper.h"

#include "infrastructure/preferences/key_value_store.h"
#include "services/statistics/statistics_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace stats;
using namespace services;
using domain::GardenPlant;
using domain::GardenPlantGroup;
using domain::PlantArgs;
using domain::PlantStatus;

// Checks how a garden's plants are split into sections and how those sections are ordered,
// labelled, filtered and remembered. One computation fills a key list and a map for each
// partition, and a configuration then picks the pair for one grouping mode together with its
// labels. Groups defined by the user follow a separate path, with helpers for their order and for
// plants that belong to none. The chosen mode is kept per garden in a key-value store. This helper
// builds plants from two optional setters, one for the catalogue data and one for the plant in the
// garden.
GardenPlant plantWith(qint64 id, const std::function<void(PlantArgs &)> &catalogueSet,
                      const std::function<void(GardenPlant::Fields &)> &set = {})
{
    return gardenPlant(catalogue(catalogueSet), std::nullopt, [&](GardenPlant::Fields &f) {
        f.id = id;
        // The caller's setter runs after the id is set, so it could replace the id as well.
        if (set)
            set(f);
    });
}

QList<qint64> idsOf(const QList<GardenPlant> &plants)
{
    QList<qint64> ids;
    // The plants' order is kept, because many checks below are about order and not just
    // membership.
    for (const GardenPlant &plant : plants)
        ids.append(plant.id().value_or(0));
    return ids;
}

TEST(GroupingEngineTest, KeyListsFollowTheirOrderRules)
{
    struct Case
    {
        const char *what;
        QList<GardenPlant> plants;
        // Each case looks at different parts of the result, so it brings its own check instead of
        // one expected value.
        std::function<void(const GroupingResult &)> check;
    };
    const auto rate = [](qint64 id, qint64 value) { return plantWith(id, [value](PlantArgs &a) { a.growrate = value; }); };
    const auto status = [](qint64 id, PlantStatus s, bool planted) {
        return plantWith(id, {}, [=](GardenPlant::Fields &f) {
            f.plantStatus = s;
            f.isPlanted = planted;
        });
    };
    // Growth rates are compared as texts, so "10" comes before "2". Status and planted-flag keys
    // are not sorted at all but follow the first plant that shows them. Layer keys are in order
    // again: in the last case "A" comes first although its plant is second in the list.
    const Case cases[] = {
        {"grow rates sort as texts", {rate(1, 1), rate(2, 2), rate(3, 10)},
         [](const GroupingResult &r) { EXPECT_EQ(r.growRateKeys, (QStringList{u"1"_qs, u"10"_qs, u"2"_qs})); }},
        {"status and planted-flag keys keep first-seen order",
         {status(1, PlantStatus::idea, false), status(2, PlantStatus::planted, true), status(3, PlantStatus::planted, true)},
         [](const GroupingResult &r) {
             EXPECT_EQ(r.statusKeys, (QStringList{u"idea"_qs, u"planted"_qs}));
             // The flag is turned into a word: not planted gives "Optional", planted gives "Fix".
             // Optional leads here only because plant 1 is the first in the list.
             EXPECT_EQ(r.plantedKeys, (QStringList{u"Optional"_qs, u"Fix"_qs}));
         }},
        {"only fixed plants give the single key Fix",
         {status(1, PlantStatus::planted, true), status(2, PlantStatus::planted, true)},
         [](const GroupingResult &r) {
             // A key without plants is not listed, so no empty "Optional" section appears.
             EXPECT_EQ(r.plantedKeys, QStringList{u"Fix"_qs});
             EXPECT_EQ(idsOf(r.byPlanted.value(u"Fix"_qs)), (QList<qint64>{1, 2}));
         }},
        {"an empty list gives empty maps and no area", {},
         [](const GroupingResult &r) {
             EXPECT_TRUE(r.byLayer.isEmpty());
             EXPECT_TRUE(r.layerKeys.isEmpty());
             EXPECT_TRUE(r.statusKeys.isEmpty());
             EXPECT_TRUE(r.shadeKeys.isEmpty());
             EXPECT_EQ(r.totalArea, 0.0);
         }},
        {"a plant without layer falls to its category letter",
         {plantWith(1, [](PlantArgs &a) { a.category = u"Baum"_qs; }),
          plantWith(2, {}, [](GardenPlant::Fields &f) { f.layer = domain::PlantLayer::A; })},
         [](const GroupingResult &r) {
             EXPECT_EQ(r.layerKeys, (QStringList{u"A"_qs, u"B"_qs}));
             // The plant has no layer of its own; the first letter of its category "Baum" puts it
             // under "B".
             EXPECT_EQ(idsOf(r.byLayer.value(u"B"_qs)), QList<qint64>{1});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.check(GroupingEngine::compute(c.plants));
    }
}

TEST(GroupingEngineTest, OneModesPartitionIsThatOfTheFullComputation)
{
    // The remainders spread twelve plants over several keys in each partition. Plant 5, for
    // example, gets growtype B, growth rate 1 + 1 = 2, shade 1 + 2 = 3, category "A", status
    // planted and the planted flag set.
    QList<GardenPlant> plants;
    for (qint64 id = 1; id <= 12; ++id) {
        plants.append(plantWith(id, [id](PlantArgs &a) {
            a.growtype = id % 3 ? u"B"_qs : u"PA"_qs;
            a.growrate = 1 + id % 4;
            a.shadowtolerance = 1 + id % 3;
            // Adding to a character gives an int, so it has to be cast back before it can become a
            // QChar.
            a.category = QString(QChar(char16_t(u'A' + id % 5)));
        }, [id](GardenPlant::Fields &f) {
            f.plantStatus = id % 2 ? PlantStatus::planted : PlantStatus::idea;
            f.isPlanted = id % 3 != 0;
        }));
    }
    const GroupingResult full = GroupingEngine::compute(plants);
    // Going through the list of all modes means that a mode added to it later is tested here as
    // well.
    for (GroupingMode mode : allGroupingModes()) {
        SCOPED_TRACE(groupingModeName(mode).toStdString());
        const GroupingResult one = GroupingEngine::computeFor(mode, plants);
        const std::optional<GroupingConfig> expected = GroupingConfig::of(mode, full);
        const std::optional<GroupingConfig> got = GroupingConfig::of(mode, one);
        // Both must agree before either is opened, because the lines below dereference them.
        ASSERT_EQ(expected.has_value(), got.has_value());
        // The group mode has no configuration, since its sections come from the user's groups and
        // not from a partition.
        if (!expected) {
            EXPECT_TRUE(one.byLayer.isEmpty() && one.byStatus.isEmpty());
            continue;
        }
        // Two empty key lists would also be equal, so this makes sure there is something to
        // compare.
        EXPECT_FALSE(got->keys.isEmpty());
        EXPECT_EQ(got->keys, expected->keys);
        for (const QString &key : expected->keys)
            EXPECT_EQ(idsOf(got->plants->value(key)), idsOf(expected->plants->value(key))) << key.toStdString();
        // The other partitions stay empty.
        int filled = 0;
        // Counting the filled maps shows that computing a single mode does no work for the others.
        // Together with the keys checked above, the one filled map is the requested one.
        for (const PlantsByKey *map : {&one.byLayer, &one.byStatus, &one.byPlanted, &one.byGrowType, &one.byGrowRate,
                                       &one.byShade})
            filled += map->isEmpty() ? 0 : 1;
        EXPECT_EQ(filled, 1);
    }
}

TEST(GroupingEngineTest, TotalAreaCountsEveryPlantAndPlantsWithoutAreaAsNothing)
{
    // The dead plant counts with its 1.0 and the plant without an area adds nothing: 3.14 + 1.0 =
    // 4.14. The total is thus not limited to the plants a filtered view would show.
    const GroupingResult result = GroupingEngine::compute(
        {areaPlant(catalogue(), 3.14), areaPlant(catalogue(), 1.0, [](auto &f) { f.plantStatus = PlantStatus::dead; }),
         gardenPlant(catalogue())});
    // The sum is floating point, so it is compared with a small tolerance for rounding.
    EXPECT_DOUBLE_EQ(result.totalArea, 4.14);
}

TEST(GroupingEngineTest, ConfigurationsLabelTheirKeysAndOnlyLayersFilterByStatus)
{
    // A single plant is enough, because labels are made from the key alone: "dead" gets its label
    // below although no plant here has that status.
    const GroupingResult result = GroupingEngine::compute({plantWith(1, {}, [](auto &f) { f.isPlanted = false; })});
    struct Case
    {
        GroupingMode mode;
        QString key;
        SectionLabel label;
        bool filter;
    };
    // A label is an optional picture and a fixed prefix joined with the key, so growspeed "3"
    // reads "tGROWRATE3". The pictures of the optional mode include a trailing space, while the
    // one for the status does not. Only the layer view asks for the status filter.
    const Case cases[] = {
        {GroupingMode::layer, u"A"_qs, {{}, u"tLAYER_A"_qs}, true},
        {GroupingMode::status, u"dead"_qs, {u"💀"_qs, u"tPLANTSTATUS_dead"_qs}, false},
        {GroupingMode::optional, u"Fix"_qs, {u"🌳 "_qs, u"tOPTIONAL_Fix"_qs}, false},
        {GroupingMode::optional, u"Optional"_qs, {u"❓ "_qs, u"tOPTIONAL_Optional"_qs}, false},
        {GroupingMode::growtype, u"PA"_qs, {{}, u"tAPPEARANCE_PA"_qs}, false},
        {GroupingMode::growspeed, u"3"_qs, {{}, u"tGROWRATE3"_qs}, false},
        {GroupingMode::shadow, u"2"_qs, {{}, u"tSHADOWTOLERANCE2"_qs}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(groupingModeName(c.mode).toStdString() + " " + c.key.toStdString());
        const auto config = GroupingConfig::of(c.mode, result);
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(config->label(c.key), c.label);
        EXPECT_EQ(config->statusFilter, c.filter);
    }
    EXPECT_FALSE(GroupingConfig::of(GroupingMode::group, result).has_value());
    EXPECT_EQ(GroupingConfig::of(GroupingMode::optional, result)->keys, QStringList{u"Optional"_qs});
}

TEST(GroupingEngineTest, OnlyPlantedAndIdeaPlantsPassTheStatusFilter)
{
    const std::pair<PlantStatus, bool> cases[] = {
        {PlantStatus::planted, true}, {PlantStatus::idea, true},          {PlantStatus::inpot, false},
        {PlantStatus::dead, false},   {PlantStatus::transplanted, false}, {PlantStatus::idea_of_removal, false},
    };
    // The status is copied into the function under a new name, because before C++20 a lambda
    // cannot capture a structured binding directly.
    for (const auto &[status, shown] : cases)
        EXPECT_EQ(shouldShowPlant(plantWith(1, {}, [s = status](auto &f) { f.plantStatus = s; })), shown)
            << domain::PlantStatusExtension::name(status).toStdString();
}

TEST(GroupingEngineTest, GroupOrderComesFromTheCacheAndUnknownMembersGoLast)
{
    const QList<GardenPlant> plants{plantWith(1, {}), plantWith(2, {}), plantWith(3, {})};
    // The number beside each plant is its position: plant 2 has 0, plant 3 has 1 and plant 1 has
    // 2, which gives 2, 3, 1.
    const QList<GardenPlant> ordered =
        sortGpWithOrders({{plants[0], 2}, {plants[1], 0}, {plants[2], 1}});
    EXPECT_EQ(idsOf(ordered), (QList<qint64>{2, 3, 1}));

    const QList<GardenPlant> cached{plants[2], plants[0]};
    // Plant 2 is missing from the cached order and moves to the end instead of being dropped.
    EXPECT_EQ(idsOf(sortWithCachedOrderIndex(plants, &cached)), (QList<qint64>{3, 1, 2}));
    const QList<GardenPlant> none;
    // An empty cache and no cache at all both leave the plants in the order they came in.
    EXPECT_EQ(idsOf(sortWithCachedOrderIndex(plants, &none)), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(idsOf(sortWithCachedOrderIndex(plants, nullptr)), (QList<qint64>{1, 2, 3}));
}

TEST(GroupingEngineTest, PlantsWithoutGroupOfATypeIgnoreGroupsOfOtherTypes)
{
    const QList<GardenPlantGroup> groups{GardenPlantGroup(10, u"Reihe"_qs, 1, u"row"_qs),
                                         GardenPlantGroup(11, u"Gilde"_qs, 1, u"guild"_qs)};
    // The status defaults to planted, so only the case about potted plants has to name one.
    const auto member = [](qint64 id, QList<qint64> groupIds, PlantStatus status = PlantStatus::planted) {
        return plantWith(id, {}, [=](auto &f) {
            f.groupIds = groupIds;
            f.plantStatus = status;
        });
    };
    const QList<GardenPlant> plants{member(1, {10}), member(2, {11}), member(3, {}), member(4, {}, PlantStatus::inpot),
                                    plantWith(5, {})};
    // Plant 1 is in a row group and drops out. Plant 2 is only in a guild and therefore still
    // counts as being without a row. Plant 4 is left out in all three calls because it is in a
    // pot, not because of its groups.
    EXPECT_EQ(idsOf(plantsWithoutGroupForType(plants, groups, u"row"_qs)), (QList<qint64>{2, 3, 5}));
    // No group has the type "zone", so everything except the potted plant is listed.
    EXPECT_EQ(idsOf(plantsWithoutGroupForType(plants, groups, u"zone"_qs)), (QList<qint64>{1, 2, 3, 5}));
    // Without a type, membership in either group counts, which removes plants 1 and 2.
    EXPECT_EQ(idsOf(plantsWithoutGroupForType(plants, groups, std::nullopt)), (QList<qint64>{3, 5}));
}

TEST(GroupingEngineTest, ExpandAllKeysCoverEveryViewOnceInOrder)
{
    // The values are chosen to collide: "A" is both layer and growtype, and "2" is both growth
    // rate and shade tolerance.
    const GroupingResult result = GroupingEngine::compute(
        {plantWith(1, [](PlantArgs &a) {
             a.growtype = u"A"_qs;
             a.growrate = 2;
             a.shadowtolerance = 2;
         }, [](auto &f) { f.layer = domain::PlantLayer::A; })});
    const QList<GardenPlantGroup> groups{GardenPlantGroup(10, u"Gilde"_qs, 1, u"guild"_qs),
                                         GardenPlantGroup(11, u"Zone"_qs, 1, u"zone"_qs)};
    // The keys run through layer, status, planted flag, growtype, growth rate and shade, and a
    // repeated one is not added again, so "A" and "2" appear once. Groups follow whatever their
    // type, so the zone group is present although "guild" is chosen. The type only shapes the last
    // key, for plants without a group.
    EXPECT_EQ(ExpandableKeyRegistry::buildAll(result, groups, u"guild"_qs),
              (QStringList{u"A"_qs, u"planted"_qs, u"Fix"_qs, u"2"_qs, u"group_10"_qs, u"group_11"_qs, u"inpot"_qs,
                           u"transplanted_dead"_qs, u"group_none_guild"_qs}));
    // The sections for potted and for transplanted or dead plants have fixed keys, present even
    // with no plants. Without a type the last key ends in "all".
    EXPECT_EQ(ExpandableKeyRegistry::buildAll({}, {}, std::nullopt),
              (QStringList{u"inpot"_qs, u"transplanted_dead"_qs, u"group_none_all"_qs}));
}

TEST(GroupingModeHelperTest, StoredChoicesRoundTripPerGarden)
{
    QTemporaryDir dir;
    infrastructure::KeyValueStore store(dir.filePath(u"prefs.json"_qs));
    // A garden with nothing stored starts with the layer view and no group type.
    EXPECT_EQ(GroupingModeHelper::loadMode(store, 4), GroupingMode::layer);
    EXPECT_EQ(GroupingModeHelper::loadType(store, 4), std::nullopt);

    // A stored name that matches no mode is treated like a missing one and does not raise an
    // error.
    store.setString(u"garden_4_grouping_mode"_qs, u"byColour"_qs);
    EXPECT_EQ(GroupingModeHelper::loadMode(store, 4), GroupingMode::layer);

    GroupingModeHelper::saveMode(store, 4, GroupingMode::group, u"guild"_qs);
    EXPECT_EQ(GroupingModeHelper::loadMode(store, 4), GroupingMode::group);
    EXPECT_EQ(GroupingModeHelper::loadType(store, 4), u"guild"_qs);
    // The garden id is part of the stored key, so garden 5 is untouched by the choice made for
    // garden 4.
    EXPECT_EQ(GroupingModeHelper::loadMode(store, 5), GroupingMode::layer);

    // Saving without a type has to remove the old "guild", or it would come back with the next
    // load.
    GroupingModeHelper::saveMode(store, 4, GroupingMode::status, std::nullopt);
    EXPECT_EQ(GroupingModeHelper::loadMode(store, 4), GroupingMode::status);
    EXPECT_EQ(GroupingModeHelper::loadType(store, 4), std::nullopt);
    EXPECT_FALSE(store.contains(u"garden_4_grouping_type"_qs));
    // The mode is stored by its name, so renaming a mode would make choices already stored fall
    // back to the layer view.
    EXPECT_EQ(store.getString(u"garden_4_grouping_mode"_qs), u"status"_qs);

    // The choice outlives the store object: it is read back from the file.
    infrastructure::KeyValueStore reopened(dir.filePath(u"prefs.json"_qs));
    // The first store is still alive at this point, so the choice must have been written when it
    // was saved and not only when the store is destroyed.
    EXPECT_EQ(GroupingModeHelper::loadMode(reopened, 4), GroupingMode::status);
}

} // namespace
} // namespace hortana::test
