// The planners' fixed entry lists, the category key of a growtype code and the plant type
// it maps to.
#include "services/planning/plant_type.h"
#include "services/statistics/garden_plant_stats_service.h"

#include <gtest/gtest.h>

using hortana::services::defaultPlantTypes;
using hortana::services::GardenPlantStatsService;
using hortana::services::PlantType;
using hortana::services::ToolTypes;

// Fixes the contents and order of the planners' entry lists and the way a growtype code leads to
// one of their entries. A code is first folded to a category key, and the entry for that key is
// then handed out by reference from the one shared list. Identity matters throughout: the tests
// compare addresses as well as values, because entries serve as map keys. The order of the lists
// matters too, since entries are picked by position.
TEST(PlannerEntryLists, ToolsAreTheBrushThenTheEraser)
{
    const auto &tools = ToolTypes();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools[0]->name, u"brush");
    EXPECT_EQ(tools[0]->iconPath, u"assets/images/brush.png");
    EXPECT_EQ(tools[1]->name, u"eraser");
    EXPECT_EQ(tools[1]->iconPath, u"assets/planning/eraser.png");
    // Comparing addresses shows that both calls return the same list, so pointers to its entries
    // stay comparable between calls.
    EXPECT_EQ(&ToolTypes(), &tools) << "the list is built once";
}

TEST(PlannerEntryLists, PlantTypesInPaletteOrderWithTheirPicturesAndCategories)
{
    struct Row
    {
        const char16_t *name, *icon, *key, *category, *symbol, *label;
    };
    // The label key is "tPLANT_TYPE_" followed by the category in capitals, so "Baum" gives
    // "tPLANT_TYPE_BAUM". Renaming a category therefore changes the text that is looked up.
    const Row rows[] = {
        {u"tree", u"assets/images/Tree.png", u"B", u"Baum", u"assets/planning/treeevergreen.png", u"tPLANT_TYPE_BAUM"},
        {u"shrub", u"assets/images/Shrub.png", u"S", u"Strauch", u"assets/planning/shrubevergreen.png",
         u"tPLANT_TYPE_STRAUCH"},
        {u"climber", u"assets/images/Climber.png", u"K", u"Kletterpflanze", u"assets/planning/climberevergreen.png",
         u"tPLANT_TYPE_KLETTERPFLANZE"},
        {u"perennial", u"assets/images/Perennial.png", u"PP", u"Staude", u"assets/planning/perennialevergreen.png",
         u"tPLANT_TYPE_STAUDE"},
        // The herb has the annual's palette icon and the perennial's planning symbol.
        {u"herb", u"assets/images/Annual.png", u"PA", u"Kraut", u"assets/planning/perennialevergreen.png",
         u"tPLANT_TYPE_KRAUT"},
    };
    const auto &types = defaultPlantTypes();
    // This has to stop the test on a mismatch: the loop runs over the list but also indexes the
    // rows, and a longer list would read past their end.
    ASSERT_EQ(types.size(), std::size(rows));
    for (qsizetype i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(QString::fromUtf16(rows[i].name).toStdString());
        EXPECT_EQ(types[i]->name, rows[i].name);
        EXPECT_EQ(types[i]->iconPath, rows[i].icon);
        EXPECT_EQ(types[i]->growtypeKey, rows[i].key);
        EXPECT_EQ(types[i]->category, rows[i].category);
        EXPECT_EQ(types[i]->planningIconPath, rows[i].symbol);
        EXPECT_EQ(types[i]->labelKey(), rows[i].label);
    }
}

TEST(GrowtypeCategoryKey, FoldsCaseAndMergesTheHerbAndPerennialCodes)
{
    // "PB" joins "PA" and "P" joins "PP"; other codes are merely put in capitals. Even the unknown
    // "xy" passes through as "XY", and an empty code stays empty, so choosing a fallback is left
    // to the plant type lookup.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"pb", u"PA"}, {u"PA", u"PA"}, {u"p", u"PP"}, {u"Pp", u"PP"}, {u"k", u"K"},
        {u"w", u"W"},   {u"", u""},     {u"b", u"B"},  {u"xy", u"XY"},
    };
    for (const auto &[code, key] : cases)
        EXPECT_EQ(GardenPlantStatsService::growtypeCategoryKey(QString::fromUtf16(code)), QString::fromUtf16(key))
            << "code \"" << QString::fromUtf16(code).toStdString() << '"';
}

TEST(PlantTypeFromGrowType, EveryCodeGivesAnEntryOfTheListAndUnknownOnesThePerennial)
{
    const auto &types = defaultPlantTypes();
    // These positions rely on the palette order checked above. Reordering the list means changing
    // this line too.
    const PlantType *tree = types[0], *shrub = types[1], *climber = types[2], *perennial = types[3], *herb = types[4];
    // "pb" folds to "PA" and so finds the herb. "W" is a category key of its own but has no entry,
    // which makes it a perennial here. Codes are not trimmed: " B" with its leading space is
    // unknown and does not give the tree.
    const std::pair<const char16_t *, const PlantType *> cases[] = {
        {u"b", tree},      {u"B", tree},      {u"s", shrub},     {u"K", climber}, {u"P", perennial},
        {u"pp", perennial}, {u"PA", herb},     {u"PB", herb},     {u"pb", herb},   {u"W", perennial},
        {u"X", perennial}, {u"", perennial},  {u" B", perennial},
    };
    for (const auto &[code, type] : cases) {
        const PlantType &found = PlantType::fromGrowType(QString::fromUtf16(code));
        // Addresses are compared, so a copy with equal contents would fail.
        EXPECT_EQ(&found, type) << "code \"" << QString::fromUtf16(code).toStdString() << "\" gave " << found.name.toStdString();
    }
    EXPECT_EQ(PlantType::fromGrowType(u"PB"_qs).planningIconPath, perennial->planningIconPath);
}

TEST(PlantTypeFromGrowType, CodesOfOneCategoryShareOneEntry)
{
    // Identity, not equal copies: a map keyed by the entry gathers them under one key.
    EXPECT_EQ(&PlantType::fromGrowType(u"pa"_qs), &PlantType::fromGrowType(u"PB"_qs));
    EXPECT_EQ(&PlantType::fromGrowType(u"P"_qs), &PlantType::fromGrowType(u"pp"_qs));
    // Both codes miss the list and must meet in the same perennial entry, not in a fallback made
    // for each call.
    EXPECT_EQ(&PlantType::fromGrowType(u"W"_qs), &PlantType::fromGrowType(u""_qs));
    // Herb and perennial share a planning symbol, yet they have to remain two entries or their
    // plants would be counted together.
    EXPECT_NE(&PlantType::fromGrowType(u"PA"_qs), &PlantType::fromGrowType(u"PP"_qs));
}
