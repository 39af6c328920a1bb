// The showroom board: which layer and slot each of its 64 cells holds, how a
// quarter turn moves them, how far the unlocked rings reach, how large a cell
// is drawn and which tree pictures are tried.
#include "domain/showroom/showroom_grid_map.h"

#include <gtest/gtest.h>

#include <QSet>

using hortana::domain::ShowroomBoardPosition;
using hortana::domain::ShowroomCell;
using hortana::domain::ShowroomGridMap;
using hortana::domain::ShowroomLayer;
using hortana::domain::ShowroomSnapshot;

namespace {

ShowroomSnapshot withLayers(const QList<std::pair<QString, bool>> &layers)
{
    ShowroomSnapshot snapshot = ShowroomSnapshot::empty();
    for (const auto &[key, unlocked] : layers)
        snapshot.layers.append(ShowroomLayer{key, u"🌱"_qs, 4, 0, unlocked});
    return snapshot;
}

} // namespace

TEST(ShowroomGridMapTest, EachCellHoldsItsRingsSlotClockwiseFromTheTopLeft)
{
    struct Case
    {
        int row;
        int column;
        ShowroomCell expected;
    };
    const Case cases[] = {
        {2, 5, {u"shrub"_qs, 3}},        {5, 5, {u"shrub"_qs, 6}},         {5, 2, {u"shrub"_qs, 9}},
        {3, 2, {u"shrub"_qs, 11}},       {2, 2, {u"shrub"_qs, 0}},         {6, 1, {u"perennial"_qs, 15}},
        {1, 1, {u"perennial"_qs, 0}},    {2, 1, {u"perennial"_qs, 19}},    {1, 0, {u"ground_cover"_qs, 27}},
        {7, 7, {u"ground_cover"_qs, 14}}, {0, 0, {u"ground_cover"_qs, 0}}, {0, 7, {u"ground_cover"_qs, 7}},
        {4, 3, {u"tree"_qs, 0}},         {3, 4, {u"tree"_qs, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.row << ", " << c.column << ")");
        EXPECT_EQ(ShowroomGridMap::layerForCell(c.row, c.column), c.expected);
    }

    // Every ring slot is on the board exactly once, and the tree takes the four middle cells.
    QHash<QString, QSet<int>> ringSlots;
    int treeCells = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const ShowroomCell cell = ShowroomGridMap::layerForCell(r, c);
            if (cell.layerKey == u"tree")
                ++treeCells;
            else
                EXPECT_FALSE(ringSlots[cell.layerKey].contains(cell.slotIndex)) << cell.layerKey.toStdString();
            ringSlots[cell.layerKey].insert(cell.slotIndex);
        }
    }
    EXPECT_EQ(treeCells, 4);
    EXPECT_EQ(ringSlots[u"shrub"_qs], (QSet<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(ringSlots[u"perennial"_qs].size(), ShowroomGridMap::perennialSlots);
    EXPECT_EQ(*std::max_element(ringSlots[u"perennial"_qs].cbegin(), ringSlots[u"perennial"_qs].cend()), 19);
    EXPECT_EQ(ringSlots[u"ground_cover"_qs].size(), ShowroomGridMap::groundCoverSlots);
    EXPECT_EQ(*std::max_element(ringSlots[u"ground_cover"_qs].cbegin(), ringSlots[u"ground_cover"_qs].cend()), 27);
}

TEST(ShowroomGridMapTest, AQuarterTurnMovesTheRingsOntoThemselvesAndFourBringBackTheFirstView)
{
    EXPECT_EQ(ShowroomGridMap::boardCellAt(0, 0, 8, 1), (ShowroomBoardPosition{0, 7}));
    const ShowroomBoardPosition turned = ShowroomGridMap::boardCellAt(0, 0, 8, 1);
    EXPECT_EQ(ShowroomGridMap::layerForCell(turned.row, turned.column), (ShowroomCell{u"ground_cover"_qs, 7}));
    // The window of 4 starts two cells in: its top-left is the shrub ring's corner.
    EXPECT_EQ(ShowroomGridMap::boardCellAt(0, 0, 4, 0), (ShowroomBoardPosition{2, 2}));
    EXPECT_EQ(ShowroomGridMap::boardCellAt(0, 0, 2, 0), (ShowroomBoardPosition{3, 3}));
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(ShowroomGridMap::rotate(r, c, 4), (ShowroomBoardPosition{r, c}));
            EXPECT_EQ(ShowroomGridMap::rotate(r, c, 0), (ShowroomBoardPosition{r, c}));
            for (int turns = 1; turns < 4; ++turns) {
                const ShowroomBoardPosition at = ShowroomGridMap::rotate(r, c, turns);
                EXPECT_EQ(ShowroomGridMap::layerForCell(at.row, at.column).layerKey,
                          ShowroomGridMap::layerForCell(r, c).layerKey)
                    << r << "," << c << " after " << turns;
            }
        }
    }
}

TEST(ShowroomGridMapTest, TheShownExtentReachesTheOutermostUnlockedRing)
{
    struct Case
    {
        const char *what;
        QList<std::pair<QString, bool>> layers;
        int extent;
    };
    const Case cases[] = {
        {"no layers", {}, 2},
        {"all locked", {{u"shrub"_qs, false}, {u"perennial"_qs, false}, {u"ground_cover"_qs, false}}, 2},
        {"tree, climber and fungi only", {{u"tree"_qs, true}, {u"climber"_qs, true}, {u"fungi"_qs, true}}, 2},
        {"shrub", {{u"shrub"_qs, true}, {u"perennial"_qs, false}}, 4},
        {"perennial", {{u"shrub"_qs, true}, {u"perennial"_qs, true}}, 6},
        {"only ground cover", {{u"shrub"_qs, false}, {u"perennial"_qs, false}, {u"ground_cover"_qs, true}}, 8},
        {"ground cover before shrub", {{u"ground_cover"_qs, true}, {u"shrub"_qs, true}}, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShowroomGridMap::visibleExtent(withLayers(c.layers)), c.extent);
    }
    const ShowroomSnapshot onlyGround = withLayers({{u"shrub"_qs, false}, {u"ground_cover"_qs, true}});
    EXPECT_FALSE(ShowroomGridMap::isUnlocked(onlyGround, u"shrub"_qs));
    EXPECT_FALSE(ShowroomGridMap::isUnlocked(onlyGround, u"perennial"_qs)) << "a missing layer is locked";
    EXPECT_TRUE(ShowroomGridMap::isUnlocked(onlyGround, u"ground_cover"_qs));
}

TEST(ShowroomGridMapTest, TheCellFitsWidthDepthAndTreeWithinItsBounds)
{
    struct Case
    {
        const char *what;
        double width;
        double height;
        int extent;
        qint64 stage;
        double cell;
    };
    const Case cases[] = {
        {"the depth decides", 1000, 600, 8, 0, 70.456},
        {"the width decides", 400, 2000, 8, 0, 45.0},
        {"the tree decides", 2000, 600, 2, 5, 37.5},
        {"a tiny window", 40, 30, 8, 0, 18.0},
        {"an unlaid window", 0, 0, 2, 0, 18.0},
        {"a huge window", 10000, 10000, 2, 0, 320.0},
        {"stage 9 is drawn as stage 5", 2000, 600, 2, 9, 37.5},
        {"a negative stage as stage 0", 2000, 600, 2, -3, 150.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ShowroomGridMap::cellSize(c.width, c.height, c.extent, c.stage), c.cell, 0.001);
    }
    EXPECT_EQ(ShowroomGridMap::treeHeight(9), 8.0);
    EXPECT_EQ(ShowroomGridMap::treeWidth(9), 4.2);
    EXPECT_EQ(ShowroomGridMap::treeHeight(0), 2.0);
    EXPECT_EQ(ShowroomGridMap::treeWidth(0), 1.0);
}

TEST(ShowroomGridMapTest, TheTreeTriesItsOwnPicturesBeforeTheGeneralOne)
{
    struct Case
    {
        const char *what;
        qint64 stage;
        std::optional<QString> type;
        QStringList paths;
    };
    const Case cases[] = {
        {"walnut at stage 2", 2, u"walnut"_qs,
         {u"assets/showroom/tree/walnut_stage_2.png"_qs, u"assets/showroom/tree/walnut.png"_qs,
          u"assets/showroom/tree/tree_stage_2.png"_qs}},
        {"apple: the model first", 0, u"apple"_qs,
         {u"assets/images/models/appletree_800.png"_qs, u"assets/showroom/tree/apple_stage_0.png"_qs,
          u"assets/showroom/tree/apple.png"_qs, u"assets/showroom/tree/tree_stage_0.png"_qs}},
        {"stage 9 uses the stage-5 pictures", 9, u"pear"_qs,
         {u"assets/showroom/tree/pear_stage_5.png"_qs, u"assets/showroom/tree/pear.png"_qs,
          u"assets/showroom/tree/tree_stage_5.png"_qs}},
        {"no type yet", 3, std::nullopt, {u"assets/showroom/tree/tree_stage_3.png"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShowroomGridMap::treePicturePaths(c.stage, c.type), c.paths);
    }
    EXPECT_EQ(ShowroomGridMap::trunkColour(u"trunk_birch"_qs), 0xFFE8E6DCu);
    EXPECT_EQ(ShowroomGridMap::trunkColour(u"trunk_mystic"_qs), 0xFF8B4FE0u);
    EXPECT_EQ(ShowroomGridMap::trunkColour(u"trunk_oak"_qs), 0xFF6E4824u);
    EXPECT_EQ(ShowroomGridMap::trunkColour(std::nullopt), 0xFF6E4824u);
}
