// The showroom board as drawn: a tap on the drawn centre of any cell reaches that cell's
// layer and slot after any number of quarter turns, locked cells ignore taps while their
// plantings still answer long presses, the empty-tree hint stands for the tree until one
// is chosen, and the tree, its plantings and chips stand up on the tilted board.
#include "domain/showroom/showroom_grid_map.h"
#include "presentation/showroom/showroom_board_item.h"
#include "support/ui_harness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

using hortana::domain::ShowroomGridMap;
using hortana::domain::ShowroomLayer;
using hortana::domain::ShowroomPlanting;
using hortana::domain::ShowroomSnapshot;
using hortana::presentation::ShowroomBoardItem;
using hortana::test::UiHarness;

namespace {

ShowroomSnapshot showroom(bool shrubUnlocked, bool perennialUnlocked, bool groundUnlocked)
{
    ShowroomSnapshot snapshot = ShowroomSnapshot::empty();
    snapshot.layers = {{u"tree"_qs, u"🌳"_qs, 1, 0, true},
                       {u"shrub"_qs, u"🫐"_qs, 12, 0, shrubUnlocked},
                       {u"perennial"_qs, u"🌿"_qs, 20, 60, perennialUnlocked},
                       {u"ground_cover"_qs, u"🍀"_qs, 28, 300, groundUnlocked},
                       {u"climber"_qs, u"🍇"_qs, 3, 600, true},
                       {u"fungi"_qs, u"🍄"_qs, 4, 900, true}};
    return snapshot;
}

class ShowroomBoardTest : public ::testing::Test
{
protected:
    ShowroomBoardItem *open(UiHarness &ui, QSize size = {900, 640})
    {
        EXPECT_TRUE(ui.loadPage(u"Hortana.Showroom"_qs, u"ShowroomBoard"_qs, {}, size))
            << ui.errors().join(u'\n').toStdString();
        return qobject_cast<ShowroomBoardItem *>(ui.item(u"showroomBoard"_qs));
    }
    static QPoint inWindow(ShowroomBoardItem *board, QPointF local)
    {
        return board->mapToScene(local).toPoint();
    }
    static void tap(UiHarness &ui, ShowroomBoardItem *board, QPointF local)
    {
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, inWindow(board, local), UiHarness::newTapDelay());
    }
    static void longPress(UiHarness &ui, ShowroomBoardItem *board, QPointF local, QSignalSpy &pressed)
    {
        const QPoint at = inWindow(board, local);
        const int before = int(pressed.size());
        QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, at, UiHarness::newTapDelay());
        // Held until the hold has been reported, however slow the machine, or for long past it.
        UiHarness::waitFor([&] { return pressed.size() > before; },
                           4 * QGuiApplication::styleHints()->mousePressAndHoldInterval());
        QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

} // namespace

TEST_F(ShowroomBoardTest, EveryDrawnCellCentreReachesItsLayerAndSlotAfterAnyTurns)
{
    UiHarness ui;
    // Wide and low: the whole board, its magnified front row too, lies inside the view.
    ShowroomBoardItem *board = open(ui, {1000, 420});
    ASSERT_NE(board, nullptr);
    board->show(showroom(true, true, true), u"tree"_qs);
    ASSERT_EQ(board->extent(), 8);
    ASSERT_LT(board->cellCentre(7, 7).y(), board->height() - board->cellSize() / 2);
    ASSERT_GT(board->cellCentre(7, 0).x(), board->cellSize() / 2);
    QSignalSpy taps(board, &ShowroomBoardItem::cellTapped);
    for (int turns = 0; turns < 4; ++turns) {
        EXPECT_EQ(board->quarterTurns(), turns);
        ui.waitUntilStill();
        if (turns == 1)
            ui.screenshot(u"showroom/board_all_rings_one_turn"_qs);
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                const auto at = ShowroomGridMap::rotate(i, j, turns);
                const auto expected = ShowroomGridMap::layerForCell(at.row, at.column);
                const QPointF centre = board->cellCentre(i, j);
                const QVariantMap under = board->cellAt(centre);
                EXPECT_EQ(under.value(u"layerKey"_qs).toString(), expected.layerKey) << "turns " << turns << " cell " << i << "," << j;
                EXPECT_EQ(under.value(u"slotIndex"_qs).toInt(), expected.slotIndex) << "turns " << turns << " cell " << i << "," << j;

                // A real tap there: the hint standing over the tree block answers for the
                // tree on its own cells and on the two just behind it, whose centres it covers.
                const bool underHint = i >= 2 && i <= 4 && j >= 3 && j <= 4;
                taps.clear();
                tap(ui, board, centre);
                ASSERT_EQ(taps.size(), 1) << "turns " << turns << " cell " << i << "," << j;
                EXPECT_EQ(taps[0][0].toString(), underHint ? u"tree"_qs : expected.layerKey)
                    << "turns " << turns << " cell " << i << "," << j;
                EXPECT_EQ(taps[0][1].toInt(), underHint ? 0 : expected.slotIndex)
                    << "turns " << turns << " cell " << i << "," << j;
            }
        }
        ASSERT_TRUE(ui.click(u"showroomRotate"_qs));
    }
    EXPECT_EQ(board->quarterTurns(), 0) << "four turns bring back the first view";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(ShowroomBoardTest, LockedCellsIgnoreTapsAndTheirPlantingsStillAnswerLongPresses)
{
    UiHarness ui;
    ShowroomBoardItem *board = open(ui);
    ASSERT_NE(board, nullptr);
    // Ground cover open, shrub and perennial locked: the whole board shows, its inner rings dark.
    ShowroomSnapshot snapshot = showroom(false, false, true);
    snapshot.plantings = {{u"shrub"_qs, 0, 7, u"Currant"_qs}, {u"ground_cover"_qs, 0, 8, u"Clover"_qs}};
    board->show(snapshot, u"tree"_qs);
    ASSERT_EQ(board->extent(), 8);
    QSignalSpy taps(board, &ShowroomBoardItem::cellTapped);
    QSignalSpy presses(board, &ShowroomBoardItem::cellLongPressed);

    struct Case
    {
        const char *what;
        int i;
        int j;
        bool taps;
        bool longPress;
    };
    const Case cases[] = {
        {"locked shrub cell, occupied", 2, 2, false, true},
        {"locked shrub cell, empty", 3, 2, false, false},
        {"locked perennial cell", 1, 1, false, false},
        {"open ground-cover cell, occupied", 0, 0, true, true},
        {"open ground-cover cell, empty", 0, 1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto expected = ShowroomGridMap::layerForCell(c.i, c.j);
        taps.clear();
        presses.clear();
        tap(ui, board, board->cellCentre(c.i, c.j));
        EXPECT_EQ(taps.size(), c.taps ? 1 : 0);
        longPress(ui, board, board->cellCentre(c.i, c.j), presses);
        ASSERT_EQ(presses.size(), c.longPress ? 1 : 0);
        if (c.longPress) {
            EXPECT_EQ(presses[0][0].toString(), expected.layerKey);
            EXPECT_EQ(presses[0][1].toInt(), expected.slotIndex);
        }
        EXPECT_EQ(taps.size(), c.taps ? 1 : 0) << "a long press is no tap";
    }
    // Without a tree type the plantings show no billboards, yet their cells are tinted.
    EXPECT_TRUE(ui.items(u"showroomPlantBillboard"_qs).isEmpty());
    EXPECT_TRUE(ui.item(u"showroomEmptyTreeHint"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"showroomTree"_qs)->isVisible());
    ui.screenshot(u"showroom/board_inner_rings_locked"_qs);
}

TEST_F(ShowroomBoardTest, TheTreeAndItsPlantingsStandOnTheBoardAndTheTreeTakesItsTaps)
{
    UiHarness ui;
    ShowroomBoardItem *board = open(ui);
    ASSERT_NE(board, nullptr);
    ShowroomSnapshot snapshot = showroom(true, true, true);
    snapshot.treeType = u"walnut"_qs;
    snapshot.treeStage = 2;
    snapshot.activeTrunkSkin = u"trunk_birch"_qs;
    snapshot.plantings = {{u"shrub"_qs, 0, 7, u"Currant"_qs},       {u"shrub"_qs, 6, 9, u"Gooseberry"_qs},
                          {u"perennial"_qs, 3, 10, u"Sage"_qs},     {u"ground_cover"_qs, 12, 11, u"Clover"_qs},
                          {u"climber"_qs, 0, 12, u"Hop"_qs},        {u"climber"_qs, 1, 13, u"Bean"_qs},
                          {u"fungi"_qs, 2, 14, u"Oyster"_qs},       {u"fungi"_qs, 9, 15, u"Beyond the slots"_qs}};
    board->show(snapshot, u"climber"_qs);
    EXPECT_EQ(ui.items(u"showroomPlantBillboard"_qs).size(), 4);
    EXPECT_TRUE(ui.item(u"showroomChip_climber_0"_qs));
    EXPECT_TRUE(ui.item(u"showroomChip_climber_1"_qs));
    EXPECT_TRUE(ui.item(u"showroomChip_fungi_2"_qs));
    EXPECT_EQ(ui.item(u"showroomChip_fungi_9"_qs), nullptr) << "beyond the layer's slots";
    EXPECT_FALSE(ui.item(u"showroomEmptyTreeHint"_qs)->isVisible());
    // No tree picture ships: after the walnut's and the general pictures, the trunk bar.
    QQuickItem *tree = ui.item(u"showroomTree"_qs);
    ASSERT_TRUE(tree && tree->isVisible());
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"showroomTrunk"_qs) != nullptr; }));
    EXPECT_EQ(ui.item(u"showroomLayerHintText"_qs)->property("text").toString(), u"CLIMBER · 3"_qs);

    QSignalSpy taps(board, &ShowroomBoardItem::cellTapped);
    QSignalSpy presses(board, &ShowroomBoardItem::cellLongPressed);
    // The tree stands over the tree block's front edge: a tap just above the block's centre
    // reaches it; the climber chip drawn over it takes its own taps and long presses.
    tap(ui, board, board->billboardPoint(board->treeBillboard(), 0.5, 0.8));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0][0].toString(), u"tree"_qs);
    QVariantMap chip;
    for (const QVariant &each : board->chips())
        if (each.toMap().value(u"layerKey"_qs) == u"climber"_qs && each.toMap().value(u"slotIndex"_qs) == 1)
            chip = each.toMap();
    ASSERT_FALSE(chip.isEmpty());
    taps.clear();
    tap(ui, board, board->billboardPoint(chip, 0.5, 0.5));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0][0].toString(), u"climber"_qs);
    EXPECT_EQ(taps[0][1].toInt(), 1);
    longPress(ui, board, board->billboardPoint(chip, 0.5, 0.5), presses);
    ASSERT_EQ(presses.size(), 1);
    EXPECT_EQ(presses[0][1].toInt(), 1);

    ASSERT_TRUE(ui.click(u"showroomRotate"_qs));
    ui.screenshot(u"showroom/board_tree_one_turn"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
