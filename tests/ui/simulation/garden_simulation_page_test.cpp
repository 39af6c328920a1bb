// The garden simulation page under Xvfb: the palette's slots and their selection dialogs,
// drags onto the board with the circle they show, drops that place or are refused, a drag
// that leaves the board, what repaints the board, the plant info of a tapped cell, and the
// year counter.
#include "presentation/simulation/garden_board.h"
#include "presentation/simulation/garden_board_state.h"
#include "presentation/statistics/garden_handle.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItemGrabResult>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::GardenBoard;
using presentation::GardenBoardState;
using presentation::GardenHandle;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// Builds the garden the page is loaded with. The growtypes matter more than the names: two plants
// carry "B", and "P", "PP", "PB" and "PA" occur once each, so a slot that matched by prefix
// instead of exact value would offer too many plants. Changing a growtype here changes the lists
// expected in the slot test.
domain::Garden simulationGarden()
{
    const auto species = [](qint64 id, const char *name, const char *growtype, const char *category) {
        return statsui::plant(id, QString::fromUtf8(name), [&](domain::PlantArgs &a) {
            a.growtype = QString::fromUtf8(growtype);
            a.category = QString::fromUtf8(category);
        });
    };
    // Taken from the clock so that the Walnuss, germinated in year - 3, is three years old
    // whenever the test runs. A fixed germination year would make the "age: 3 years" check fail
    // from the next year on.
    const int year = QDate::currentDate().year();
    return statsui::garden({
        statsui::gardenPlant(1, species(101, "Walnuss", "B", "A1"),
                             [&](domain::GardenPlant::Fields &f) {
                                 // In these tests one metre spans one cell, so 4.0 gives a 4 × 4
                                 // square. Its four corner cells stay free, which leaves the 16 -
                                 // 4 = 12 planted cells the tests count.
                                 f.diameter = 4.0;
                                 f.germYear = year - 3;
                             }),
        statsui::gardenPlant(2, species(102, "Apfel", "B", "A2"), [](domain::GardenPlant::Fields &f) { f.diameter = 2.0; }),
        statsui::gardenPlant(3, species(103, "Salbei", "P", "E")),
        statsui::gardenPlant(4, species(104, "Minze", "PP", "E"),
                             [](domain::GardenPlant::Fields &f) {
                                 // Neither diameter nor germination year is known for this plant.
                                 // The info dialog is expected to fall back to "diameter: 1.0m"
                                 // and to a dash in place of the age.
                                 f.diameter = std::nullopt;
                                 f.germYear = std::nullopt;
                             }),
        statsui::gardenPlant(5, species(105, "Beinwell", "PB", "E")),
        statsui::gardenPlant(6, species(106, "Kapuzinerkresse", "PA", "E")),
    });
}

// Loads the page afresh for each test and keeps pointers to the board and its state, so a test can
// act through the pointer and then compare what the state recorded with what the board painted.
// GoogleTest builds a new fixture object per test, so no planting carries over.
class GardenSimulationScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture owns the handle: the page is given a plain QObject pointer, and TearDown
        // does the deleting.
        handle = new GardenHandle(simulationGarden());
        ASSERT_TRUE(ui.loadPage(u"Hortana.Simulation"_qs, u"GardenSimulationPage"_qs,
                                {{u"garden"_qs, QVariant::fromValue<QObject *>(handle)}}, size))
            << ui.errors().join(u'\n').toStdString();
        board = qobject_cast<GardenBoard *>(ui.item(u"gardenBoard"_qs));
        ASSERT_TRUE(board);
        state = board->boardState();
        ASSERT_TRUE(state);
        // The helpers turn item geometry into pointer positions, so the layout has to be at rest
        // before a test starts. A fatal failure anywhere in SetUp keeps the test body from running
        // with null pointers.
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }
    void TearDown() override { delete handle; }

    QStringList texts(const char *name) const
    {
        // The texts are collected in the order in which the harness returns the items. Callers
        // compare whole lists, so the order counts as well as the content.
        QStringList list;
        for (QQuickItem *item : ui.items(QString::fromLatin1(name)))
            list.append(item->property("text").toString());
        return list;
    }
    QQuickItem *slot(int index) const { return ui.item(u"simulationSlot_%1"_qs.arg(index)); }
    QString slotLabel(int index) const
    {
        // The label is looked up beneath its slot because the name elementLabel carries no index
        // and could not tell one slot from another.
        return UiHarness::visualChild(slot(index), u"elementLabel"_qs)->property("text").toString();
    }

    void tapSlot(int index) { ASSERT_TRUE(ui.click(slot(index))); }

    // Closes the open dialog by a click beside it.
    void dismissDialog()
    {
        // The point is in window coordinates, near the left edge, where the centred dialog does
        // not reach. Popups are settled afterwards so that the next tap meets the page and not a
        // dialog that is still closing.
        QTest::mouseClick(ui.window(), Qt::LeftButton, {}, {8, 200}, UiHarness::newTapDelay());
        ASSERT_TRUE(ui.settlePopups());
    }

    // Opens slot `index`'s dialog and picks the tile named `name`.
    void choose(int index, const QString &name)
    {
        tapSlot(index);
        ASSERT_TRUE(ui.waitForPopup(u"plantSelectionDialog"_qs));
        QQuickItem *tile = nullptr;
        // Tiles are matched by their visible name, and the tile stays null when the slot does not
        // offer that plant. The assertion below then prints the name, for instance for choose(1,
        // "Apfel"), since slot 1 offers nothing.
        for (QQuickItem *candidate : ui.items(u"plantSelectionTile"_qs)) {
            if (UiHarness::visualChild(candidate, u"plantSelectionName"_qs)->property("text").toString() == name)
                tile = candidate;
        }
        ASSERT_TRUE(tile) << name.toStdString();
        ASSERT_TRUE(ui.click(tile));
        ASSERT_TRUE(ui.settlePopups());
    }

    // The scene point the pointer takes to hover cell (x, y) of the board.
    QPoint overCell(int x, int y) const
    {
        // Cells are 20 units wide, and the point lies 15 units into the cell on both axes: cell
        // (5, 5) gives board position (115, 115). mapToScene then accounts for where the board
        // stands in the window. The hovered cell becomes the top left cell of the plant's square.
        return board->mapToScene(QPointF(x * 20 + 15, y * 20 + 15)).toPoint();
    }
    // The board's own picture at a board position, without the drag feedback above it.
    QRgb boardPixel(QPoint at) const
    {
        // Grabbing is asynchronous: the image exists only once ready has been emitted, so the
        // helper waits for it. The lambda writes to a local variable, which is why the wait must
        // come before the return. Only the board item is rendered, so a sibling drawn above it
        // does not show.
        const QSharedPointer<QQuickItemGrabResult> grab = board->grabToImage();
        QImage picture;
        if (grab) {
            QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [&] { picture = grab->image(); });
            UiHarness::waitFor([&] { return !picture.isNull(); });
        }
        EXPECT_FALSE(picture.isNull());
        // A failed grab has already been reported as a failure; 0 merely avoids reading a pixel
        // from a null image.
        return picture.isNull() ? 0 : picture.pixel(at);
    }

    // Presses on slot `index`, moves in steps through `path` (running `atEach` after each
    // point is reached) and releases at its last point.
    void dragFrom(int index, const QList<QPoint> &path, const std::function<void(int)> &atEach = {})
    {
        QQuickWindow *window = ui.window();
        QPoint at = statsui::centreOf(slot(index));
        // The button goes down at the slot's centre and stays down for the whole path. With an
        // empty path the release would follow at the same point, which amounts to a tap.
        QTest::mousePress(window, Qt::LeftButton, {}, at, UiHarness::newTapDelay());
        for (int i = 0; i < path.size(); ++i) {
            const QPoint to = path[i];
            // Each leg is split into six moves from a fixed start, so step 6 lands exactly on the
            // target. The start is advanced only after the leg; moving it inside the loop would
            // bend the steps.
            for (int step = 1; step <= 6; ++step)
                QTest::mouseMove(window, at + (to - at) * step / 6, 15);
            at = to;
            // Runs with the button still held, so the callback sees the live hover state. The same
            // checks after dragFrom returns would find the drag already ended.
            if (atEach)
                atEach(i);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at, 15);
        UiHarness::waitForFrames(window, 1);
    }

    QSize size{900, 760};
    UiHarness ui;
    // Owned by the fixture, whereas board and state are borrowed from the loaded page and must not
    // be deleted here.
    GardenHandle *handle = nullptr;
    GardenBoard *board = nullptr;
    GardenBoardState *state = nullptr;
};

TEST_F(GardenSimulationScene, EachSlotOffersOnlyItsExactGrowtypeAndShowsTheChosenName)
{
    EXPECT_EQ(ui.item(u"plantPalette"_qs)->height(), 100);
    EXPECT_EQ(slotLabel(0), u"tree"_qs);
    tapSlot(0);
    ASSERT_TRUE(ui.waitForPopup(u"plantSelectionDialog"_qs));
    // Apfel is expected first although the garden lists the Walnuss first, so this also pins the
    // sorting by name.
    EXPECT_EQ(texts("plantSelectionName"), (QStringList{u"Apfel"_qs, u"Walnuss"_qs}));
    ui.screenshot(u"simulation/selection"_qs);
    dismissDialog();
    EXPECT_EQ(slotLabel(0), u"tree"_qs) << "dismissing changes nothing";

    struct Slot
    {
        int index;
        QStringList offered;
    };
    // Slots 1 and 2 match no growtype in the garden. Their dialog must open all the same, with an
    // empty list.
    const Slot cases[] = {{1, {}}, {2, {}}, {3, {u"Minze"_qs}}, {4, {u"Kapuzinerkresse"_qs}}};
    for (const Slot &s : cases) {
        tapSlot(s.index);
        ASSERT_TRUE(ui.waitForPopup(u"plantSelectionDialog"_qs));
        EXPECT_EQ(texts("plantSelectionName"), s.offered) << "slot " << s.index << ": Salbei (P) and Beinwell (PB) in none";
        dismissDialog();
    }

    choose(0, u"Apfel"_qs);
    EXPECT_EQ(slotLabel(0), u"Apfel"_qs);
    choose(0, u"Walnuss"_qs);
    EXPECT_EQ(slotLabel(0), u"Walnuss"_qs) << "a new choice replaces the one before";
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"simulation/palette_chosen"_qs);
}

TEST_F(GardenSimulationScene, ADragShowsWhetherThePlantFitsAndTheDropPlacesItThere)
{
    choose(0, u"Walnuss"_qs);
    QRgb freeSpot = 0;
    bool sawSlotDimmed = false;
    // The callback runs at both points. The dimming flag keeps its last value, while the colour
    // and hover checks wait for the second point, where the plant would be dropped.
    dragFrom(0, {overCell(3, 3), overCell(5, 5)}, [&](int i) {
        sawSlotDimmed = slot(0)->opacity() == 0.5;
        if (i == 1) {
            ASSERT_TRUE(state->dragging());
            EXPECT_EQ(QPoint(state->hoverX(), state->hoverY()), QPoint(5, 5));
            EXPECT_TRUE(state->hoverValid());
            // Hovering (5, 5) with a 4-cell plant gives a circle over 100 to 180 on both axes,
            // with centre (140, 140) and radius 40. The sampled point is about 25 units from the
            // centre, so it lies well inside.
            freeSpot = boardPixel({165, 145});
            ui.screenshotNow(u"simulation/drag_free"_qs);
        }
    });
    EXPECT_TRUE(sawSlotDimmed);
    EXPECT_GT(qGreen(freeSpot), 220) << "the light green accent circle";
    EXPECT_GT(qGreen(freeSpot), qRed(freeSpot) + 50);
    // The square covers cells 5 to 8 on both axes without its corners, hence 12 cells. Cell (6, 6)
    // is one of the inner ones, and after the drop the hover column is back at -1.
    EXPECT_EQ(state->plantedCells(), 12);
    EXPECT_TRUE(state->controller().cell(6, 6));
    EXPECT_FALSE(state->dragging());
    EXPECT_EQ(state->hoverX(), -1);

    QRgb takenSpot = 0;
    // The slot keeps its chosen plant after a drop, so it can be dragged again at once. A square
    // from (6, 6) covers cells 6 to 9 and overlaps the planted 5 to 8. The sampled point (185,
    // 165) falls in column 9, beyond the planted cells, so its colour is that of the circle and
    // not of the first plant.
    dragFrom(0, {overCell(6, 6)}, [&](int) {
        EXPECT_FALSE(state->hoverValid());
        takenSpot = boardPixel({185, 165});
        ui.screenshotNow(u"simulation/drag_taken"_qs);
    });
    EXPECT_GT(qRed(takenSpot), qGreen(takenSpot) + 60) << "the red accent circle";
    EXPECT_EQ(state->plantedCells(), 12) << "the refused drop placed nothing";

    // Four cells from column 47 would reach column 50, past the board's edge. The hover must be
    // invalid although no other plant is near.
    dragFrom(0, {overCell(47, 0)}, [&](int) { EXPECT_FALSE(state->hoverValid()) << "overhanging the right edge"; });
    EXPECT_EQ(state->plantedCells(), 12);
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"simulation/placed"_qs);
}

TEST_F(GardenSimulationScene, ADragThatLeavesTheBoardShowsNoCircleButStillPlacesOnItsReturn)
{
    choose(0, u"Apfel"_qs);
    // A point on the year label serves as a place off the board. It is taken from the item itself,
    // so it follows the label if the page layout changes.
    const QPoint outside = ui.item(u"simulationYear"_qs)->mapToScene({4, 4}).toPoint();
    dragFrom(0, {overCell(2, 2), outside, overCell(8, 2)}, [&](int i) {
        if (i == 0) {
            EXPECT_TRUE(state->hoverSquare());
        }
        if (i == 1) {
            EXPECT_FALSE(state->dragging()) << "leaving the board forgets the dragged plant";
        }
        if (i == 2) {
            EXPECT_EQ(state->hoverX(), 8);
            EXPECT_FALSE(state->hoverSquare()) << "no circle for the rest of the drag";
        }
    });
    // The drop still uses the slot's plant after the board has forgotten the drag. Apfel is 2 m
    // wide, so it fills the 2 × 2 cells from (8, 2) to (9, 3), with no corners left out.
    EXPECT_EQ(state->plantedCells(), 4);
    EXPECT_TRUE(state->controller().cell(8, 2));
    EXPECT_TRUE(state->controller().cell(9, 3));
}

TEST_F(GardenSimulationScene, AnEmptySlotDragsButPlacesNothing)
{
    bool dimmed = false;
    // Slot 1 has no plant chosen. The dimmed slot proves that a drag really began, so the lack of
    // a circle and of planted cells is not just the result of a press that did nothing.
    dragFrom(1, {overCell(10, 10)}, [&](int) {
        dimmed = slot(1)->opacity() == 0.5;
        EXPECT_FALSE(state->hoverSquare());
    });
    EXPECT_TRUE(dimmed);
    EXPECT_EQ(state->plantedCells(), 0);
}

TEST_F(GardenSimulationScene, MovesInsideOneCellLeaveTheBoardUnpainted)
{
    choose(0, u"Walnuss"_qs);
    int before = 0;
    int after = 0;
    QQuickWindow *window = ui.window();
    const QPoint start = statsui::centreOf(slot(0));
    // The press and the moves are sent by hand because the repaint counter has to be read between
    // single moves, while dragFrom sends them in runs of six.
    QTest::mousePress(window, Qt::LeftButton, {}, start, UiHarness::newTapDelay());
    const QPoint cell = overCell(12, 12);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(window, start + (cell - start) * step / 6, 15);
    ASSERT_EQ(state->hoverX(), 12);
    before = board->repaintRequests();
    // The offsets reach at most 4 pixels to each side, small enough to stay in cell (12, 12). None
    // of them may request a repaint, while entering cell (13, 12) must cost exactly one.
    for (const QPoint wiggle : {QPoint(-4, -4), QPoint(4, 3), QPoint(-3, 4), QPoint(2, -2), QPoint(0, 0)})
        QTest::mouseMove(window, cell + wiggle, 15);
    after = board->repaintRequests();
    QTest::mouseMove(window, overCell(13, 12), 15);
    const int nextCell = board->repaintRequests();
    // The drop can change the board as well, so the counts were taken before this release.
    QTest::mouseRelease(window, Qt::LeftButton, {}, overCell(13, 12), 15);
    EXPECT_EQ(after, before);
    EXPECT_EQ(nextCell, before + 1);
}

TEST_F(GardenSimulationScene, ATappedPlantTellsItsAgeAndDiameterAndIsRingedWhereTapped)
{
    // Plants through the state, without the pointer, in the order a real drag takes: start, hover,
    // drop. No palette choice is needed: 0 plants the Walnuss, the first plant in the garden.
    state->startDragging(0);
    state->updateHoverFromGlobal(overCell(2, 2));
    ASSERT_TRUE(state->acceptDrop(0));
    state->startDragging(3);
    state->updateHoverFromGlobal(overCell(10, 1));
    ASSERT_TRUE(state->acceptDrop(3));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));

    // The middle of cell (4, 3), which lies inside the Walnuss square of cells 2 to 5 but is not
    // its corner. Only such an off-corner tap can tell a selection anchored at the tapped cell
    // from one anchored at the plant.
    const QPoint tapped = board->mapToScene(QPointF(4 * 20 + 10, 3 * 20 + 10)).toPoint();
    QTest::mouseClick(ui.window(), Qt::LeftButton, {}, tapped, UiHarness::newTapDelay());
    ASSERT_TRUE(ui.waitForPopup(u"simulationPlantInfoDialog"_qs));
    EXPECT_EQ(ui.openPopup(u"simulationPlantInfoDialog"_qs)->property("title").toString(), u"Walnuss"_qs);
    EXPECT_EQ(ui.item(u"simulationPlantAge"_qs)->property("text").toString(), u"age: 3 years"_qs);
    EXPECT_EQ(ui.item(u"simulationPlantDiameter"_qs)->property("text").toString(), u"diameter: 4.0m"_qs);
    EXPECT_EQ(state->selectionSquare(), QRect(4, 3, 4, 4));
    ui.screenshot(u"simulation/plant_info"_qs);
    ASSERT_TRUE(ui.click(u"simulationPlantInfoClose"_qs));
    ASSERT_TRUE(ui.settlePopups());
    // The blue ring from the tapped cell's corner, not the footprint's.
    // The ring's north-west at 45°: its square starts at (4, 3), the footprint's at (2, 2).
    const QRgb ring = boardPixel({92, 72});
    // The ring's square spans 80 to 160 by 60 to 140, so its centre is (120, 100) and its radius
    // 40. At 45° that is 28 units back on both axes, giving (92, 72). A ring around the plant's
    // own square would be centred on (80, 80) and pass (52, 52), the point checked next.
    EXPECT_GT(qBlue(ring), qGreen(ring) + 40);
    EXPECT_LT(qBlue(boardPixel({52, 52})), 180) << "no ring where a footprint-anchored one would pass";
    ui.screenshot(u"simulation/selected"_qs);

    QTest::mouseClick(ui.window(), Qt::LeftButton, {}, board->mapToScene(QPointF(10 * 20 + 5, 1 * 20 + 5)).toPoint(),
                      UiHarness::newTapDelay());
    ASSERT_TRUE(ui.waitForPopup(u"simulationPlantInfoDialog"_qs));
    EXPECT_EQ(ui.item(u"simulationPlantAge"_qs)->property("text").toString(), u"age: – years"_qs);
    EXPECT_EQ(ui.item(u"simulationPlantDiameter"_qs)->property("text").toString(), u"diameter: 1.0m"_qs);
    ASSERT_TRUE(ui.click(u"simulationPlantInfoClose"_qs));
    ASSERT_TRUE(ui.settlePopups());

    // Board position (600, 300) belongs to cell (30, 15), far from both plants. The selected
    // column returns to -1 and no dialog may open.
    QTest::mouseClick(ui.window(), Qt::LeftButton, {}, board->mapToScene(QPointF(30 * 20, 15 * 20)).toPoint(),
                      UiHarness::newTapDelay());
    EXPECT_TRUE(UiHarness::waitFor([&] { return state->selectedX() == -1; })) << "an empty cell clears the selection";
    EXPECT_TRUE(ui.openPopupNames().isEmpty());
}

TEST_F(GardenSimulationScene, NextRoundCountsTheYearsAndLeavesTheBoardAlone)
{
    state->startDragging(0);
    state->updateHoverFromGlobal(overCell(0, 0));
    ASSERT_TRUE(state->acceptDrop(0));
    EXPECT_EQ(ui.item(u"simulationYear"_qs)->property("text").toString(), u"Year: 1"_qs);
    // The count starts at 1, so three rounds lead to year 4.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui.click(u"simulationNextRound"_qs));
    }
    EXPECT_EQ(ui.item(u"simulationYear"_qs)->property("text").toString(), u"Year: 4"_qs);
    EXPECT_EQ(state->plantedCells(), 12);
    // Cell (1, 0) belongs to the Walnuss dropped at (0, 0), while (0, 0) is one of the corners its
    // round shape leaves free. Both must be unchanged after the rounds.
    EXPECT_TRUE(state->controller().cell(1, 0));
    EXPECT_FALSE(state->controller().cell(0, 0));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"simulation/page"_qs);
}

} // namespace
