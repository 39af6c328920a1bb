// The canvas planner's palette, drag and drop and dialogs under Xvfb, in German: tools
// chosen and let go, the strip's height, a garden plant chosen for a type and dragged in
// its place, drops under pan and zoom, placed elements moved and undone, drops the brush
// or foreign data make, the colour and size of the brush, and a placed plant's info.
#include "ui/statistics/statistics_ui_fixture.h"

#include "presentation/planner/garden_canvas_fix.h"
#include "presentation/planner/garden_planning_page_state.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::CanvasPlan;
using presentation::GardenCanvasFix;
using presentation::GardenPlanningPageState;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// The garden behind the scenes below. Tests address a plant by its index here, which is one less
// than its id. Three plants have growtype B with categories starting with B, A and B, to show
// grouping. One is coded P and one PP, to show that the codes are not mixed.
domain::Garden paletteGarden()
{
    const auto species = [](qint64 id, const char *name, const char *growtype, const char *category) {
        return statsui::plant(id, QString::fromUtf8(name), [&](domain::PlantArgs &a) {
            a.growtype = QString::fromUtf8(growtype);
            a.category = QString::fromUtf8(category);
            a.width = 4.0;
        });
    };
    return statsui::garden({
        statsui::gardenPlant(1, species(101, "Birne", "B", "B1"),
                             [](domain::GardenPlant::Fields &f) {
                                 // The variant is shown in quotes after the common name, as in
                                 // Birne "Williams".
                                 f.variant = u"Williams"_qs;
                                 // Reckoned from today's year, so that the expected age of 3 holds
                                 // whenever the test runs.
                                 f.germYear = QDate::currentDate().year() - 3;
                             }),
        statsui::gardenPlant(2, species(102, "Apfel", "B", "A1")),
        statsui::gardenPlant(3, species(103, "Kirsche", "B", "B2"),
                             [](domain::GardenPlant::Fields &f) {
                                 // Without a diameter the info dialog has to show a question mark
                                 // for the width, and the hedge length adds a third line.
                                 f.diameter = std::nullopt;
                                 f.isHedge = true;
                                 f.hedgeLength = 12.0;
                             }),
        statsui::gardenPlant(4, species(104, "Salbei", "P", "E")),
        statsui::gardenPlant(5, species(105, "Minze", "PP", "E")),
    });
}

// Loads the planning page on the garden above and keeps pointers to its parts, so a test can act
// through the pointer or keyboard and then check the state and plan directly.
class PlannerPaletteScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the page is loaded. The callback hands out the palette garden
        // whatever id it is asked for, so the id 12 below need not match anything.
        GardenPlanningPageState::install([](qint64) -> std::optional<domain::Garden> { return paletteGarden(); });
        const QVariantMap garden{{u"id"_qs, 12}, {u"name"_qs, u"Mein Garten"_qs}};
        ASSERT_TRUE(ui.loadPage(u"Hortana.Planner"_qs, u"GardenPlanningPage"_qs, {{u"garden"_qs, garden}}, size))
            << ui.errors().join(u'\n').toStdString();
        page = ui.item(u"gardenPlanningPage"_qs);
        state = page->property("pageState").value<GardenPlanningPageState *>();
        canvas = qobject_cast<GardenCanvasFix *>(ui.item(u"gardenCanvas"_qs));
        palette = ui.item(u"toolPalette"_qs);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use these pointers without checking them again.
        ASSERT_TRUE(state && canvas && palette);
        plan = state->plan();
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }
    // The loader is static and would otherwise stay in force for the tests that follow.
    void TearDown() override { GardenPlanningPageState::install(std::nullopt); }

    // The texts of the items named `name`, in scene order.
    QStringList texts(const char *name) const
    {
        QStringList list;
        for (QQuickItem *item : ui.items(QString::fromLatin1(name)))
            list.append(item->property("text").toString());
        return list;
    }

    QPoint centre(const char *name) { return statsui::centreOf(ui.item(QString::fromLatin1(name))); }

    // The assertion leaves this helper and not the test that called it, so a failed tap is
    // reported and the test goes on.
    void tap(const char *name) { ASSERT_TRUE(ui.click(ui.item(QString::fromLatin1(name)))); }

    // Drags from `from` to `to` in steps and returns the top-left corner the feedback
    // had at the release, in window coordinates (none when no feedback showed).
    std::optional<QPointF> drag(QPoint from, QPoint to, double *feedbackScale = nullptr)
    {
        // Stays empty if no visible feedback is met. Otherwise each sighting overwrites the last,
        // so the final one remains.
        std::optional<QPointF> topLeft;
        statsui::dragPointer(ui, from, to, 8, [&] {
            for (QQuickItem *feedback : ui.items(u"dragFeedback"_qs)) {
                if (feedback->isVisible()) {
                    // Mapping the item's own origin to the scene takes its scale into account,
                    // giving the corner as drawn on screen.
                    topLeft = feedback->mapToScene({0, 0});
                    if (feedbackScale)
                        *feedbackScale = feedback->scale();
                }
            }
        });
        return topLeft;
    }

    QSize size{1000, 760};
    UiHarness ui{u"de"_qs};
    QQuickItem *page = nullptr;
    GardenPlanningPageState *state = nullptr;
    GardenCanvasFix *canvas = nullptr;
    QQuickItem *palette = nullptr;
    CanvasPlan *plan = nullptr;
};

// The strip is 150 px high with the brush and 100 px with the eraser or no tool. Tapping a chosen
// tool clears the choice, and both tools are tried because the brush also has to give back the
// extra height.
TEST_F(PlannerPaletteScene, ToolsToggleAndTheBrushAddsColourAndSizeToA150PixelStrip)
{
    EXPECT_EQ(palette->height(), 100);
    EXPECT_EQ(palette->property("color").value<QColor>().rgba(), 0xFFEEEEEE);
    tap("paletteTool_brush");
    EXPECT_EQ(state->selectedTool(), u"brush"_qs);
    EXPECT_EQ(palette->height(), 150);
    // Panning is off while the brush is chosen. The eraser, checked further down, leaves it on.
    EXPECT_FALSE(canvas->panEnabled());
    EXPECT_TRUE(ui.item(u"paletteColorButton"_qs)->isVisible());
    EXPECT_TRUE(ui.item(u"paletteBrushSize"_qs)->isVisible());
    EXPECT_EQ(ui.item(u"paletteTool_brush"_qs)->property("border").value<QObject *>()->property("color").value<QColor>(),
              QColor(0xFF4CAF50));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"planner/palette_brush"_qs);

    tap("paletteTool_eraser");
    EXPECT_EQ(state->selectedTool(), u"eraser"_qs);
    EXPECT_EQ(palette->height(), 100);
    EXPECT_TRUE(canvas->panEnabled());
    tap("paletteTool_eraser");
    EXPECT_EQ(state->selectedTool(), QString()) << "tapping the chosen tool again lets it go";
    tap("paletteTool_brush");
    tap("paletteTool_brush");
    EXPECT_EQ(state->selectedTool(), QString());
    EXPECT_EQ(palette->height(), 100);
}

TEST_F(PlannerPaletteScene, AChosenPlantNamesItsTypeAndIsWhatItsDragCarries)
{
    // The brush is chosen first so that the checks after the dialog can tell the palette's own
    // highlight from the tool held in the page state.
    tap("paletteTool_brush");
    tap("paletteType_tree");
    QObject *dialog = ui.waitForPopup(u"plantSelectionDialog"_qs);
    ASSERT_TRUE(dialog);
    // Section B comes first because Birne, the garden's first tree, has category B1. Names are
    // listed section by section, so Kirsche precedes Apfel although it comes later in the garden.
    EXPECT_EQ(texts("plantSelectionHeading"), (QStringList{u"Schicht B"_qs, u"Schicht A"_qs}));
    EXPECT_EQ(texts("plantSelectionName"), (QStringList{u"Birne \"Williams\""_qs, u"Kirsche"_qs, u"Apfel"_qs}));
    ui.screenshot(u"planner/plant_selection"_qs);
    // The first tile is Birne, matching the first of the names above.
    ASSERT_TRUE(ui.click(ui.items(u"plantSelectionTile"_qs).first()));
    ASSERT_TRUE(ui.settlePopups());

    EXPECT_EQ(palette->property("selectedElement").toString(), QString()) << "the highlight goes";
    EXPECT_EQ(state->selectedTool(), u"brush"_qs) << "the page is not told";
    EXPECT_EQ(palette->height(), 100);
    const QQuickItem *label = UiHarness::visualChild(ui.item(u"paletteType_tree"_qs), u"elementLabel"_qs);
    // The palette label carries the common name alone, without the variant.
    EXPECT_EQ(label->property("text").toString(), u"Birne"_qs);

    // The page state still holds the brush, and with the brush chosen no drop arrives. It is
    // cleared here directly, since the palette no longer shows it as chosen.
    state->setSelectedTool({});
    ASSERT_TRUE(drag(centre("paletteType_tree"), {400, 300}));
    ASSERT_EQ(plan->elementCount(), 1);
    ASSERT_TRUE(plan->elements().first()->plant());
    EXPECT_EQ(plan->elements().first()->plant()->plant().name_common(), u"Birne"_qs);
}

TEST_F(PlannerPaletteScene, PerennialsOfferOnlyTheExactCodeAndAnEmptyOfferOpensAnEmptyDialog)
{
    tap("paletteType_perennial");
    ASSERT_TRUE(ui.waitForPopup(u"plantSelectionDialog"_qs));
    EXPECT_EQ(texts("plantSelectionName"), QStringList{u"Minze"_qs}) << "Salbei, coded P, is not offered";
    // Escape closes the dialog without a choice, so the next type can be tapped.
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(ui.settlePopups());
    // No plant in this garden fits the climber type, yet the dialog still opens, with no tiles.
    tap("paletteType_climber");
    ASSERT_TRUE(ui.waitForPopup(u"plantSelectionDialog"_qs));
    EXPECT_TRUE(ui.items(u"plantSelectionTile"_qs).isEmpty());
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(plan->elementCount(), 0);
}

TEST_F(PlannerPaletteScene, UnderPanAndZoomTwoADropLandsAtTheFeedbacksTopLeftCorner)
{
    // Zoom and pan both differ from their defaults, so a drop that ignored either would land
    // visibly off.
    canvas->setZoom(2);
    canvas->panBy({-150, 40});
    const std::optional<QPointF> topLeft = drag(centre("paletteType_shrub"), {420, 260});
    ASSERT_TRUE(topLeft);
    ASSERT_EQ(plan->elementCount(), 1);
    // Takes the corner from the window to the canvas item, then undoes pan and zoom to reach plan
    // coordinates. The tolerance of 0.75 plan units is 1.5 px on screen at zoom 2.
    const QPointF expected = canvas->mapToCanvas(canvas->mapFromScene(*topLeft));
    EXPECT_LT(QLineF(plan->elements().first()->position(), expected).length(), 0.75);
    EXPECT_EQ(plan->elements().first()->element()->name, u"shrub"_qs);

    // One undo is enough because the state before the drop was recorded as well as the state after
    // it.
    ui.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(plan->elementCount(), 0) << "undo after the first drop empties the canvas";
}

// Both elements show one garden plant at one spot, so the press hits the later one and a move must
// leave its twin alone. The second half checks that a drag ending where it began still counts as a
// drop.
TEST_F(PlannerPaletteScene, APlantDroppedTwiceMovesApartAndAMoveRecordsTwoSnapshots)
{
    canvas->setZoom(2);
    state->addElement(GardenPlanningPageState::plantData(1), {100, 80});
    state->addElement(GardenPlanningPageState::plantData(1), {100, 80});
    // The items on the canvas follow the plan with a delay, so both must exist before one can be
    // pressed.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"placedElement"_qs).size() == 2; }));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    const qsizetype before = plan->history().currentIndex();
    // The diameter of 2 m draws 100 px, 200 on screen at zoom 2: press inside, off its category box.
    const QPoint press = canvas->mapToScene(canvas->canvasTransform().map(QPointF(130, 110))).toPoint();
    double scale = 0;
    ASSERT_TRUE(drag(press, press + QPoint(100, 60), &scale));
    EXPECT_DOUBLE_EQ(scale, 0.5) << "the feedback is drawn at 1 / zoom";
    // The drop target records the state before the move and the page the state after it, hence
    // two.
    EXPECT_EQ(plan->history().currentIndex(), before + 2);
    ASSERT_EQ(plan->elementCount(), 2);
    EXPECT_EQ(plan->elements()[0]->position(), QPointF(100, 80));
    // The pointer travels (100, 60) on screen, which at zoom 2 is (50, 30) on the canvas: from
    // (100, 80) to (150, 110).
    EXPECT_LT(QLineF(plan->elements()[1]->position(), QPointF(150, 110)).length(), 0.75) << "moved by the drag / zoom";
    ui.screenshot(u"planner/canvas_moved"_qs);

    // Out and back in one gesture: an unmoved drop keeps the element where it was.
    const QPointF kept = plan->elements()[1]->position();
    // Kept for comparison after the gesture, to show that dragging an element leaves pan and zoom
    // alone.
    const QMatrix4x4 view = canvas->viewTransform();
    const QPoint again = canvas->mapToScene(canvas->canvasTransform().map(kept + QPointF(30, 30))).toPoint();
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, again);
    // The pointer goes 40 px out before it returns, so that a drag really starts. A press and
    // release on the spot would be a mere click.
    for (int dx : {10, 20, 40, 20, 0})
        QTest::mouseMove(ui.window(), again + QPoint(dx, 0), 20);
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, again, 20);
    // The unmoved drop records two snapshots like the first one, four in all since the count was
    // taken.
    EXPECT_EQ(plan->history().currentIndex(), before + 4);
    EXPECT_LT(QLineF(plan->elements()[1]->position(), kept).length(), 0.75);
    EXPECT_EQ(canvas->viewTransform(), view) << "dragging elements never pans the view";
}

// Two separate conditions stand between a drop and the plan. While the brush layer is visible with
// the brush chosen, the drop does not reach the target and nothing is recorded. With the layer
// hidden the target records its snapshot, but the brush is still the chosen tool and no element is
// added.
TEST_F(PlannerPaletteScene, WithTheBrushNoDropArrivesAndWithBrushHiddenADropOnlyRecords)
{
    tap("paletteTool_brush");
    const qsizetype before = plan->history().currentIndex();
    drag(centre("paletteType_tree"), {400, 300});
    EXPECT_EQ(plan->history().currentIndex(), before) << "no drop arrived";
    EXPECT_EQ(plan->elementCount(), 0);

    canvas->setLayerVisible(u"Brush"_qs, false);
    // The same drag as before, so the hidden layer is the one difference between the two outcomes.
    drag(centre("paletteType_tree"), {400, 300});
    EXPECT_EQ(plan->history().currentIndex(), before + 1) << "the drop target's snapshot";
    EXPECT_EQ(plan->elementCount(), 0);
}

TEST_F(PlannerPaletteScene, ForeignDataOnlyRecordsASnapshot)
{
    QString error;
    // A drag source built in QML whose dragData is plain text. It sits over the canvas at (380,
    // 280), and dropHere runs a whole drag there without the pointer: activate, drop, deactivate.
    QQuickItem *foreign = statsui::place(ui,
                                         "import QtQuick\n"
                                         "Rectangle { width: 40; height: 40; x: 380; y: 280\n"
                                         "  property var dragData: 'just text'\n"
                                         "  Drag.dragType: Drag.Internal; Drag.source: this\n"
                                         "  function dropHere() { Drag.active = true; Drag.drop(); Drag.active = false } }\n",
                                         &error);
    ASSERT_TRUE(foreign) << error.toStdString();
    const qsizetype before = plan->history().currentIndex();
    QMetaObject::invokeMethod(foreign, "dropHere");
    // The target records before the data is looked at, so an unusable drop still adds a snapshot
    // but no element.
    EXPECT_EQ(plan->history().currentIndex(), before + 1);
    EXPECT_EQ(plan->elementCount(), 0);
}

TEST_F(PlannerPaletteScene, TheColourDialogClosesOnItsFirstChangeAndTheSliderSetsTheSize)
{
    tap("paletteTool_brush");
    tap("paletteColorButton");
    QObject *dialog = ui.waitForPopup(u"brushColorDialog"_qs);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), u"Wählen Sie eine Farbe"_qs);
    QQuickItem *area = ui.item(u"colorArea"_qs);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width(), 300);
    ui.screenshot(u"planner/brush_color_dialog"_qs);
    // Clicks halfway across the 300 px wide area and 10 px below its top, a spot whose colour
    // differs from the green the brush starts with.
    QTest::mouseClick(ui.window(), Qt::LeftButton, {}, area->mapToScene({150, 10}).toPoint());
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(ui.openPopupNames().isEmpty()) << "closed on the first change";
    const QColor picked = page->property("brushColor").value<QColor>();
    EXPECT_NE(picked, QColor(0xFF4CAF50));
    // The page holds the colour and the brush layer has to follow it. The size is checked in the
    // same way below.
    EXPECT_EQ(ui.item(u"canvasBrushLayer"_qs)->property("brushColor").value<QColor>(), picked);

    QQuickItem *slider = ui.item(u"paletteBrushSize"_qs);
    // Two pixels short of the right end, so the value comes out near the slider's maximum.
    QTest::mouseClick(ui.window(), Qt::LeftButton, {}, slider->mapToScene({slider->width() - 2, slider->height() / 2}).toPoint());
    EXPECT_GT(page->property("brushSize").toDouble(), 90);
    EXPECT_EQ(ui.item(u"canvasBrushLayer"_qs)->property("brushSize").toDouble(), page->property("brushSize").toDouble());
}

// Birne has a diameter and a germination year, so both lines show numbers. Kirsche has neither and
// shows question marks, with the hedge length as an extra line.
TEST_F(PlannerPaletteScene, APlacedPlantsInfoShowsItsNameVariantWidthAgeAndHedge)
{
    struct Case
    {
        // The index into the garden, as plantData takes it. The plant's id is one higher.
        int plant;
        QString title;
        QStringList lines;
    };
    const Case cases[] = {
        {0, u"Birne \"Williams\""_qs, {u"Breite: 2.0 m"_qs, u"Alter: 3 Jahren"_qs}},
        {2, u"Kirsche"_qs, {u"Breite: ? m"_qs, u"Alter: ? Jahren"_qs, u"Heckenlänge: 12.0 m"_qs}},
    };
    // Placed far apart, so that neither element covers the other's info box.
    state->addElement(GardenPlanningPageState::plantData(0), {40, 40});
    state->addElement(GardenPlanningPageState::plantData(2), {400, 40});
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"placedElement"_qs).size() == 2; }));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        QQuickItem *info = nullptr;
        // Finds the item by its plant's id, going through elementIndex, so the test does not
        // depend on the order in which the scene lists the items.
        for (QQuickItem *placed : ui.items(u"placedElement"_qs)) {
            const int index = placed->property("elementIndex").toInt();
            if (plan->elements()[index]->plant()->id() == c.plant + 1)
                info = UiHarness::visualChild(placed, u"categoryInfo"_qs);
        }
        ASSERT_TRUE(info);
        ASSERT_TRUE(ui.click(info));
        QObject *dialog = ui.waitForPopup(u"plannerPlantInfoDialog"_qs);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->property("title").toString(), c.title);
        EXPECT_EQ(texts("plannerPlantInfoLine"), c.lines);
        ui.screenshot(u"planner/plant_info_"_qs + QString::number(c.plant));
        // The dialog has to be gone before the next round, or texts() could gather the lines of
        // both plants.
        ASSERT_TRUE(ui.click(u"plannerPlantInfoClose"_qs));
        ASSERT_TRUE(ui.settlePopups());
    }
}

} // namespace
