// The canvas planner's drawing surface under Xvfb: its size from the garden's metres, the
// zoom buttons, slider, pinch-sized zoom and wheel, one-pointer panning (off with the
// brush), the scale indicator, the layer panel and what hiding a layer hides, the element
// icons' sizes and category boxes, and the plain background.
#include "ui/statistics/statistics_ui_fixture.h"

#include "presentation/planner/garden_canvas_fix.h"
#include "services/planning/plant_type.h"

#include <QTest>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::BrushStroke;
using presentation::CanvasPlan;
using presentation::GardenCanvasFix;
using presentation::PlacedElementCanvas;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// The tests write out positions that follow from this size. A 250 pixel canvas, for example, rests
// at (275, 175), because (800 - 250) / 2 = 275 and (600 - 250) / 2 = 175. Changing the size means
// working those numbers out again.
constexpr QSize windowSize{800, 600};

class GardenCanvasScene : public ::testing::Test
{
protected:
    // A fatal assertion here keeps the test body from running, so the tests use `canvas` and
    // `plan` without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, windowSize)) << ui.errors().join(u'\n').toStdString();
        QString error;
        // The white rectangle lies behind the canvas. Wherever the canvas draws nothing, a grabbed
        // pixel is 0xFFFFFFFF, and several tests use that to tell the page from the garden's
        // green.
        scene = statsui::place(ui,
                               "import QtQuick\nimport Hortana.Planner\n"
                               "Rectangle {\n"
                               "  width: 800; height: 600; color: 'white'\n"
                               "  CanvasPlan { id: thePlan }\n"
                               "  PlanningCanvas { anchors.fill: parent; plan: thePlan }\n"
                               "}\n",
                               &error);
        ASSERT_TRUE(scene) << error.toStdString();
        // The cast gives null both when the item is not found and when it has another type, so the
        // assertion below covers both.
        canvas = qobject_cast<GardenCanvasFix *>(ui.item(u"gardenCanvas"_qs));
        ASSERT_TRUE(canvas);
        plan = canvas->plan();
        ASSERT_TRUE(plan);
        // Two frames alike take a few seconds when the machine is busy with other scenes.
        ASSERT_TRUE(ui.waitUntilStill(30000));
    }

    // Builds the transform the canvas is expected to hold. The scale is applied to a point first
    // and the pan after it, so the pan counts in window pixels: view(4, {-7900, -7900}) takes
    // canvas x 2000 to 4 * 2000 - 7900 = 100. The z axis is scaled too, which matters where whole
    // matrices are compared.
    static QMatrix4x4 view(double zoom, QPointF pan = {})
    {
        QMatrix4x4 transform;
        transform.translate(float(pan.x()), float(pan.y()));
        transform.scale(float(zoom), float(zoom), float(zoom));
        return transform;
    }

    // Waits two frames before grabbing, so that a change made just before the call has been drawn.
    // The point is in window pixels; a canvas point has to go through canvasTransform() first.
    QColor pixel(QPoint at)
    {
        UiHarness::waitForFrames(ui.window(), 2);
        return ui.window()->grabWindow().pixelColor(at);
    }

    void wheel(QPointF at, int angle)
    {
        // An angle of 120 is one notch of an ordinary mouse wheel. The pixel delta stays empty, so
        // only the angle says how far the wheel turned.
        QWheelEvent event(at, ui.window()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers the event before it returns, so callers can check the zoom on the
        // next line.
        QCoreApplication::sendEvent(ui.window(), &event);
    }

    QList<QQuickItem *> placedItems() const
    {
        QList<QQuickItem *> shown;
        for (QQuickItem *item : ui.items(u"placedElement"_qs)) {
            // A hidden element can keep its item, so counting the items alone would not tell what
            // is drawn.
            if (item->isVisible())
                shown.append(item);
        }
        return shown;
    }

    // Scrolls the open layer panel's list to the entry of a layer and ticks its box.
    bool toggleLayer(const QString &name)
    {
        // The entry's place in the list is needed for scrolling, and the canvas's own layer list
        // gives it by name. An unknown name leaves `index` at the list's size.
        const QVariantList layers = canvas->layerList();
        int index = 0;
        while (index < layers.size() && layers[index].toMap()[u"name"_qs] != name)
            ++index;
        // A list view may not have created the entry of a row outside its visible part, so the row
        // is scrolled in, and two frames pass before the click looks for its box.
        QMetaObject::invokeMethod(ui.item(u"layerList"_qs), "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4));
        UiHarness::waitForFrames(ui.window(), 2);
        return ui.click(u"layerVisible_"_qs + name);
    }

    QList<int> drawnIndices() const
    {
        QList<int> indices;
        for (QQuickItem *item : placedItems())
            indices.append(item->property("elementIndex").toInt());
        // Layers decide the order in which elements are drawn, which can differ from the plan's
        // order. Sorting lets the tests compare against plain ascending lists of plan indices.
        std::sort(indices.begin(), indices.end());
        return indices;
    }

    std::shared_ptr<const domain::GardenPlant> gardenPlant(qint64 id, const QString &category,
                                                           std::optional<double> diameter, double speciesWidth = 2)
    {
        // One id serves both the species and the garden plant. Without a diameter the icon's size
        // comes from the species width, so a test of that passes std::nullopt and its own
        // `speciesWidth`.
        const domain::Plant species = statsui::plant(id, u"Pflanze "_qs + category, [&](domain::PlantArgs &a) {
            a.category = category;
            a.width = speciesWidth;
            a.growtype = u"B"_qs;
        });
        return std::make_shared<const domain::GardenPlant>(
            statsui::gardenPlant(id, species, [&](domain::GardenPlant::Fields &f) { f.diameter = diameter; }));
    }

    UiHarness ui;
    // These three point into the scene that `ui` shows. SetUp fills them, and the fixture does not
    // delete them.
    QQuickItem *scene = nullptr;
    GardenCanvasFix *canvas = nullptr;
    CanvasPlan *plan = nullptr;
};

TEST_F(GardenCanvasScene, AFreshCanvasIs3000PixelsSquareAtTheIdentityAndPlainGreen)
{
    // 3000 pixels at 6 pixels per metre make 500 metres a side.
    EXPECT_EQ(canvas->pixelsPerMeter(), 6.0);
    EXPECT_EQ(canvas->canvasWidth(), 3000.0);
    EXPECT_EQ(canvas->canvasHeight(), 3000.0);
    EXPECT_EQ(canvas->viewTransform(), QMatrix4x4());
    EXPECT_EQ(canvas->zoom(), 1.0);
    // Larger than the view: its top-left corner at the view's.
    EXPECT_EQ(canvas->mapToCanvas({0, 0}), QPointF(0, 0));
    EXPECT_EQ(pixel({200, 200}).rgba(), 0xFFC8E6C9);
    // At zoom 1 a metre is 6 pixels wide, so the bar for 1 m measures 6.
    EXPECT_EQ(ui.item(u"scaleText"_qs)->property("text").toString(), u"1 m"_qs);
    EXPECT_NEAR(ui.item(u"scaleBar"_qs)->width(), 6.0, 1e-9);
    ui.screenshot(u"planner/canvas_fresh"_qs);
}

TEST_F(GardenCanvasScene, ASmallCanvasRestsCentredAndZoomsFromItsCorner)
{
    canvas->setProperty("gardenWidth", 5.0);
    canvas->setProperty("gardenHeight", 5.0);
    // 5 metres give 250 pixels, which is 50 pixels per metre and not the 6 of the fresh canvas:
    // the scale depends on the garden's size.
    EXPECT_EQ(canvas->canvasWidth(), 250.0);
    EXPECT_EQ(canvas->mapToCanvas({275, 175}), QPointF(0, 0));
    // The zoom keeps the canvas's corner at (275, 175) instead of centring the grown canvas anew.
    // At zoom 2 the window point (475, 375) is 200 pixels from that corner on both axes, hence
    // canvas point (100, 100).
    canvas->setZoom(2);
    EXPECT_EQ(canvas->mapToCanvas({275, 175}), QPointF(0, 0));
    EXPECT_EQ(canvas->mapToCanvas({475, 375}), QPointF(100, 100));
    // Five pixels outside the corner the page shows, and five pixels inside it the garden does, so
    // the drawing agrees with the mapping checked above.
    EXPECT_EQ(pixel({270, 170}).rgba(), 0xFFFFFFFF);
    EXPECT_EQ(pixel({280, 180}).rgba(), 0xFFC8E6C9);
}

struct ButtonCase
{
    const char *name;
    double start;
    const char *button;
    double expected;
};

TEST_F(GardenCanvasScene, ZoomButtonsStepByOnePointTwoClampToPointOneAndTenAndDropThePan)
{
    // The clamped cases work out as 9 * 1.2 = 10.8, cut to 10; 0.11 / 1.2 = 0.092, raised to 0.1;
    // 20 / 1.2 = 16.7, cut to 10; and 0.05 * 1.2 = 0.06, raised to 0.1. From outside the buttons'
    // range a single step therefore lands on its limit.
    const ButtonCase cases[] = {
        {"in at 1", 1, "zoomInButton", 1.2},
        {"out at 1", 1, "zoomOutButton", 1 / 1.2},
        {"in at 9", 9, "zoomInButton", 10},
        {"out at 0.11", 0.11, "zoomOutButton", 0.1},
        {"out at a pinched 20", 20, "zoomOutButton", 10},
        {"in at a pinched 0.05", 0.05, "zoomInButton", 0.1},
    };
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The start is set as a whole transform, since 20 and 0.05 lie beyond what the buttons
        // reach and the case needs a pan to lose.
        canvas->setViewTransform(view(c.start, {-140, 65}));
        ASSERT_NEAR(canvas->zoom(), c.start, 1e-6);
        ASSERT_TRUE(ui.click(QString::fromUtf8(c.button)));
        EXPECT_NEAR(canvas->zoom(), c.expected, 1e-5);
        // view() is called without a pan here, so the comparison holds only if the step dropped
        // the (-140, 65) set above. The text is what a failure prints.
        EXPECT_TRUE(qFuzzyCompare(canvas->viewTransform(), view(c.expected))) << "the pan stays";
    }
}

TEST_F(GardenCanvasScene, PinchAndWheelReachTwentyAndOneTwentiethAboutTheirPoint)
{
    const QPointF at(300, 200);
    // The canvas point under the pointer, taken at the identity. Zooming about `at` must leave
    // this point where it is, also when the factor is cut at a limit.
    const QPointF under = canvas->mapToCanvas(at);
    canvas->zoomBy(50, at);
    EXPECT_NEAR(canvas->zoom(), 20, 1e-5);
    EXPECT_LT(QLineF(canvas->mapToCanvas(at), under).length(), 1e-3);
    // The slider ends at zoom 10, so at 20 it stays on its end value of 1. In the same way 0.05
    // leaves it at 0.
    EXPECT_EQ(ui.item(u"zoomSlider"_qs)->property("value").toDouble(), 1.0);
    canvas->zoomBy(1e-6, at);
    EXPECT_NEAR(canvas->zoom(), 0.05, 1e-6);
    EXPECT_EQ(ui.item(u"zoomSlider"_qs)->property("value").toDouble(), 0.0);
    EXPECT_EQ(ui.item(u"scaleText"_qs)->property("text").toString(), u"20 m"_qs);

    // `under` was taken without a pan, so the comparison after the wheel also relies on setZoom
    // dropping the pan that the two pinches left behind.
    canvas->setZoom(1);
    wheel(at, 120);
    EXPECT_NEAR(canvas->zoom(), 1.2, 1e-5);
    EXPECT_LT(QLineF(canvas->mapToCanvas(at), under).length(), 1e-3);
    // Two notches back from 1.2 divide by 1.2 twice, which gives 1 / 1.2 and not 1.
    wheel(at, -240);
    EXPECT_NEAR(canvas->zoom(), 1 / 1.2, 1e-5);
}

TEST_F(GardenCanvasScene, SliderStopsRunFromPointOneAtTheTopToTenAtTheBottom)
{
    QQuickItem *slider = ui.item(u"zoomSlider"_qs);
    ASSERT_TRUE(slider);
    // The stops are evenly spaced in the logarithm: stop k is 0.1 * 100^(k / 8). That puts zoom 1
    // in the middle at k = 4, and k = 1 gives 0.1778.
    const double stops[] = {0.1, 0.1778, 0.3162, 0.5623, 1, 1.778, 3.162, 5.623, 10};
    const double left = slider->property("leftPadding").toDouble();
    const double span = slider->property("availableWidth").toDouble();
    double lastY = -1;
    // 0 has to come first, because it stores the height that 8 is compared with.
    for (int k : {0, 8, 1, 7, 2, 6, 3, 5, 4}) {
        SCOPED_TRACE(k);
        // The point is worked out along the slider's own width and then mapped to the scene. The
        // check for k = 8 shows that this axis runs downwards in the window.
        const QPointF at = slider->mapToScene({left + span * k / 8.0, slider->height() / 2});
        if (k == 0) {
            lastY = at.y();
        } else if (k == 8) {
            EXPECT_GT(at.y(), lastY + 100) << "zoom 10 lies below zoom 0.1";
        }
        QTest::mouseClick(ui.window(), Qt::LeftButton, {}, at.toPoint());
        EXPECT_NEAR(canvas->zoom(), stops[k], stops[k] * 1e-3);
        EXPECT_TRUE(qFuzzyCompare(canvas->viewTransform(), view(canvas->zoom())));
    }
}

TEST_F(GardenCanvasScene, OnePointerPansExceptWithTheBrush)
{
    statsui::dragPointer(ui, {400, 300}, {460, 340}, 6);
    // The drag covers (60, 40) at zoom 1. The canvas point that was under the pointer at the press
    // must be under it again at the release.
    EXPECT_EQ(canvas->mapToCanvas({460, 340}), QPointF(400, 300));
    EXPECT_EQ(plan->strokeCount(), 0);

    canvas->setProperty("selectedTool", u"eraser"_qs);
    EXPECT_TRUE(canvas->panEnabled());
    canvas->setProperty("selectedTool", u"brush"_qs);
    EXPECT_FALSE(canvas->panEnabled());
    // Taken with the earlier pan still in place. The exact comparison after the drag shows that
    // the brush did not move the view at all.
    const QMatrix4x4 before = canvas->viewTransform();
    statsui::dragPointer(ui, {300, 300}, {360, 340}, 6);
    EXPECT_EQ(canvas->viewTransform(), before);
    EXPECT_EQ(plan->strokeCount(), 1) << "the brush draws instead";
    ASSERT_FALSE(plan->strokes().first().points.isEmpty());
    // The view is still panned by (60, 40), so window and canvas pixels differ here. A stroke
    // stored in window pixels would miss by that much and fail the half pixel tolerance.
    EXPECT_LT(QLineF(plan->strokes().first().points.last(), canvas->mapToCanvas({360, 340})).length(), 0.5)
        << "strokes are drawn in canvas pixels";
}

TEST_F(GardenCanvasScene, ScaleIndicatorFollowsTheZoom)
{
    canvas->setZoom(0.1);
    EXPECT_EQ(ui.item(u"scaleText"_qs)->property("text").toString(), u"10 m"_qs);
    // 1 / 0.08 = 12.5 metres are shown rounded as 13 m, and the bar is drawn for the rounded
    // length: 13 * 6 * 0.08 = 6.24 pixels.
    canvas->setViewTransform(view(0.08, {30, 30}));
    EXPECT_EQ(ui.item(u"scaleText"_qs)->property("text").toString(), u"13 m"_qs);
    EXPECT_NEAR(ui.item(u"scaleBar"_qs)->width(), 6.24, 1e-6);
    // Zoomed out only to 0.5 the text stays at 1 m and the bar shrinks instead: 1 * 6 * 0.5 = 3
    // pixels.
    canvas->setViewTransform(view(0.5));
    EXPECT_EQ(ui.item(u"scaleText"_qs)->property("text").toString(), u"1 m"_qs);
    EXPECT_NEAR(ui.item(u"scaleBar"_qs)->width(), 3, 1e-6);
}

TEST_F(GardenCanvasScene, TheOpenLayerPanelHidesLayersByTheirBoxes)
{
    // The categories cover the sorting into layers. "a1" and "A" both go to Schicht A, so case and
    // further characters do not count, while "F" and "7" land in Schicht E. The plant type at
    // index 3 belongs to the layer Elements.
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(1, u"a1"_qs, 1.0), {100, 100}));
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(2, u"F"_qs, 1.0), {200, 100}));
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(3, u"A"_qs, 1.0), {300, 100}));
    plan->appendElement(PlacedElementCanvas::ofElement(*services::defaultPlantTypes().first(), {100, 300}));
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(4, u"7"_qs, 1.0), {200, 300}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return placedItems().size() == 5; }));

    QQuickItem *panel = ui.item(u"layerPanel"_qs);
    // Closed, the panel is a strip 40 pixels wide and 480 high, which is 0.8 of the window's 600.
    // Open, it takes a third of the width, about 266.7.
    EXPECT_EQ(panel->width(), 40);
    EXPECT_NEAR(panel->height(), windowSize.height() * 0.8, 0.5);
    ASSERT_TRUE(ui.click(u"layerPanelToggle"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return qAbs(panel->width() - windowSize.width() / 3.0) < 0.5; }));
    // The entries must have come to rest before they are scrolled to and clicked, and the picture
    // needs a finished frame as well.
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"planner/canvas_layer_panel_open"_qs);

    ASSERT_TRUE(toggleLayer(u"Schicht A"_qs));
    EXPECT_FALSE(canvas->layerVisible(u"Schicht A"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return drawnIndices() == QList<int>{1, 3, 4}; }));
    // The layer is shown again before the next one is hidden, so that the list that follows
    // reflects Schicht E alone.
    ASSERT_TRUE(toggleLayer(u"Schicht A"_qs));
    ASSERT_TRUE(toggleLayer(u"Schicht E"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return drawnIndices() == QList<int>{0, 2, 3}; }));
    ASSERT_TRUE(toggleLayer(u"Schicht E"_qs));
    ASSERT_TRUE(toggleLayer(u"Elements"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return drawnIndices() == QList<int>{0, 1, 2, 4}; }));
    // None of the five elements is on the photo layer. Elements is still hidden, so index 3 stays
    // missing and nothing else goes.
    ASSERT_TRUE(toggleLayer(u"Photo"_qs));
    EXPECT_FALSE(canvas->layerVisible(u"Photo"_qs));
    EXPECT_EQ(drawnIndices(), (QList<int>{0, 1, 2, 4}));

    ASSERT_TRUE(ui.click(u"layerPanelToggle"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return panel->width() == 40; }));
}

TEST_F(GardenCanvasScene, HidingTheBackgroundShowsThePageAndHidingBrushHidesAndStopsStrokes)
{
    // The stroke is opaque red and 10 pixels wide, and (200, 150) is the middle of its line.
    plan->appendStroke(BrushStroke{{{150, 150}, {250, 150}}, 0xFFFF0000, 10});
    EXPECT_EQ(pixel({200, 150}).rgba(), 0xFFFF0000);
    canvas->setLayerVisible(u"Background"_qs, false);
    EXPECT_EQ(pixel({400, 400}).rgba(), 0xFFFFFFFF);

    canvas->setLayerVisible(u"Brush"_qs, false);
    EXPECT_EQ(pixel({200, 150}).rgba(), 0xFFFFFFFF);
    canvas->setProperty("selectedTool", u"brush"_qs);
    // With its layer hidden the brush must not add a stroke, so the count stays at the one
    // appended above.
    statsui::dragPointer(ui, {300, 300}, {360, 340}, 6);
    EXPECT_EQ(plan->strokeCount(), 1);
    canvas->setProperty("selectedTool", u"eraser"_qs);
    // This drag runs along the whole stroke, past both of its end points. With the layer shown it
    // would cross everything there is to erase.
    statsui::dragPointer(ui, {140, 150}, {260, 150}, 6);
    EXPECT_EQ(plan->strokes().first().points.size(), 2) << "nothing erased";

    canvas->setLayerOpacity(u"Brush"_qs, 0.5);
    canvas->setLayerVisible(u"Brush"_qs, true);
    // The eraser left panning on, so the stroke moved with the view.
    const QColor half = pixel(canvas->canvasTransform().map(QPointF(200, 150)).toPoint());
    // Red at half opacity over the white page keeps red at 255 and lifts green to 255 * 0.5, about
    // 128. The background layer is still hidden; over the garden's green the numbers would differ.
    EXPECT_NEAR(half.red(), 255, 2);
    EXPECT_NEAR(half.green(), 128, 3);
}

TEST_F(GardenCanvasScene, IconsTakeTheirDiameterAtFiftyPixelsOrHalfTheSpeciesWidthAtTheCanvasScale)
{
    // The three sizes expected below are 4.0 * 50 = 200 pixels for a plant with a diameter, 4 / 2
    // * 6 = 12 for one that has only its species width, at 6 pixels per metre, and 40 for a plant
    // type.
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(1, u"A"_qs, 4.0), {20, 20}));
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(2, u"B"_qs, std::nullopt, 4.0), {300, 40}));
    plan->appendElement(PlacedElementCanvas::ofElement(*services::defaultPlantTypes().first(), {400, 40}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return placedItems().size() == 3; }));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"planner/canvas_icons"_qs);

    QMap<int, QQuickItem *> byIndex;
    for (QQuickItem *item : placedItems())
        byIndex[item->property("elementIndex").toInt()] = item;
    const auto child = [](QQuickItem *item, const char *name) {
        return UiHarness::visualChild(item, QString::fromUtf8(name));
    };
    EXPECT_EQ(child(byIndex[0], "elementImage")->width(), 200);
    EXPECT_EQ(child(byIndex[1], "elementImage")->width(), 12);
    EXPECT_EQ(child(byIndex[2], "elementImage")->width(), 40);
    EXPECT_FALSE(child(byIndex[0], "elementLabel")->isVisible());
    EXPECT_TRUE(child(byIndex[2], "elementLabel")->isVisible());
    EXPECT_EQ(child(byIndex[2], "elementLabel")->property("text").toString(), u"tree"_qs);
    // The item's top-left corner, not its middle, sits at the element's position.
    EXPECT_EQ(byIndex[0]->position(), QPointF(20, 20));

    EXPECT_TRUE(child(byIndex[0], "categoryBox")->isVisible());
    EXPECT_TRUE(child(byIndex[1], "categoryBox")->isVisible());
    EXPECT_FALSE(child(byIndex[2], "categoryBox")->isVisible()) << "a placed type shows no category";
    canvas->setProperty("showCategories", false);
    EXPECT_FALSE(child(byIndex[0], "categoryBox")->isVisible());
    EXPECT_FALSE(child(byIndex[1], "categoryBox")->isVisible());
}

TEST_F(GardenCanvasScene, APlanChangeKeepsTheItemsOfTheElementsItLeavesAlone)
{
    // Categories A, B, A and a plant type: drawn as layer A (0, 2), B (1), then the type (3).
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(1, u"A"_qs, 1.0), {20, 20}));
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(2, u"B"_qs, 1.0), {120, 20}));
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(3, u"A"_qs, 1.0), {220, 20}));
    plan->appendElement(PlacedElementCanvas::ofElement(*services::defaultPlantTypes().first(), {320, 20}));
    // This is the snapshot with four elements that the last step's undo returns to.
    plan->record();
    ASSERT_TRUE(UiHarness::waitFor([&] { return placedItems().size() == 4; }));
    const auto itemsByIndex = [&] {
        QMap<int, QQuickItem *> byIndex;
        for (QQuickItem *item : placedItems())
            byIndex[item->property("elementIndex").toInt()] = item;
        return byIndex;
    };
    // The items themselves are compared later, by address: an element drawn anew would look the
    // same but have another item.
    const QMap<int, QQuickItem *> before = itemsByIndex();

    struct Step
    {
        const char *what;
        std::function<void()> change;
        // The elements whose items must be the ones drawn at the start, by plan index.
        QList<int> kept;
        QList<int> drawn;
    };
    // The steps build on each other and must run in this order. Hiding Schicht A drops the items
    // of 0 and 2, so showing it again promises the old items only for 1 and 3.
    const std::vector<Step> steps{
        {"a drop adds one item",
         [&] { plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(4, u"A"_qs, 1.0), {420, 20})); },
         {0, 1, 2, 3}, {0, 1, 2, 3, 4}},
        {"a move replaces only the moved element's item",
         [&] {
             // The drop in the step before was not recorded. This record therefore holds the drop
             // and the move together, and one undo takes back both, leaving {0, 1, 2, 3}.
             ASSERT_TRUE(plan->moveElement(plan->elements()[2], {220, 300}));
             plan->record();
         },
         {0, 1, 3}, {0, 1, 2, 3, 4}},
        {"hiding a layer removes only its items",
         [&] { canvas->setLayerVisible(u"Schicht A"_qs, false); }, {1, 3}, {1, 3}},
        {"showing it again keeps the others", [&] { canvas->setLayerVisible(u"Schicht A"_qs, true); }, {1, 3},
         {0, 1, 2, 3, 4}},
        // Snapshots hold copies of the elements, so an undo draws every element anew.
        {"an undo back to the first snapshot draws what it holds", [&] { ASSERT_TRUE(plan->undo()); }, {},
         {0, 1, 2, 3}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_TRUE(UiHarness::waitFor([&] { return drawnIndices() == step.drawn; })) << drawnIndices().size();
        const QMap<int, QQuickItem *> now = itemsByIndex();
        for (const int index : step.kept)
            EXPECT_EQ(now.value(index), before.value(index)) << "element " << index << " got a new item";
    }
    ASSERT_TRUE(plan->redo());
    ASSERT_TRUE(UiHarness::waitFor([&] { return drawnIndices() == QList<int>{0, 1, 2, 3, 4}; }));
    // Position (220, 300) is the one the move gave element 2, so the redo restores the second
    // snapshot and not just the count of elements.
    EXPECT_EQ(itemsByIndex().value(2)->position(), QPointF(220, 300)) << "the redo brings the moved element back";
}

TEST_F(GardenCanvasScene, StrokesStayWholeAcrossTheirTilesAtEveryZoomAndMoveWithTheView)
{
    // A line over several tiles of the freehand layer's cache, with a dot beside it.
    plan->appendStroke(BrushStroke{{{10, 100}, {700, 100}}, 0xFFFF0000, 12});
    // A stroke with a single point has no length and must still show, as a dot.
    plan->appendStroke(BrushStroke{{{300, 300}}, 0xFF0000FF, 20});
    struct Case
    {
        double zoom;
        QPointF pan;
    };
    // Zoom 1 comes up again after 3.3, so that tiles made for another zoom would show if they were
    // kept. The small zoom comes last for the screenshot after the loop.
    for (const Case &c : {Case{1, {}}, Case{0.6, {}}, Case{1.5, {-40, 10}}, Case{3.3, {-500, -200}}, Case{1, {}},
                          Case{0.2, {30, 30}}}) {
        SCOPED_TRACE(c.zoom);
        canvas->setViewTransform(view(c.zoom, c.pan));
        // One grab serves the whole case. The loop below samples 1373 points, and a grab for each
        // would take far too long.
        const QImage frame = [&] {
            UiHarness::waitForFrames(ui.window(), 2);
            return ui.window()->grabWindow();
        }();
        const QTransform toScreen = canvas->canvasTransform().toTransform();
        // Along the line, across the tile edges, every screen pixel within the window is red.
        for (double x = 12; x <= 698; x += 0.5) {
            const QPoint at = toScreen.map(QPointF(x, 100)).toPoint();
            // Points outside the window have no pixel to read. At zoom 3.3 with its pan the line
            // is visible only from about x 152 to 394. The last column and row are left out as
            // well.
            if (!frame.rect().adjusted(0, 0, -1, -1).contains(at))
                continue;
            const QColor colour = frame.pixelColor(at);
            ASSERT_GT(colour.red(), 200) << "a gap at canvas x " << x;
            ASSERT_LT(colour.green(), 80) << "a gap at canvas x " << x;
        }
        const QPoint dot = toScreen.map(QPointF(300, 300)).toPoint();
        // At zoom 3.3 the dot lies at y 3.3 * 300 - 200 = 790, below the window, and is skipped
        // there.
        if (frame.rect().contains(dot)) {
            EXPECT_GT(frame.pixelColor(dot).blue(), 200);
        }
        // This point is 60 pixels below the line and 140 above the dot, clear of both strokes'
        // widths.
        const QPoint beside = toScreen.map(QPointF(300, 160)).toPoint();
        if (frame.rect().contains(beside)) {
            EXPECT_EQ(frame.pixelColor(beside).rgba(), 0xFFC8E6C9) << "only the strokes are drawn";
        }
    }
    ui.screenshot(u"planner/canvas_strokes_zoomed_out"_qs);

    // A stroke drawn after the zoom changed shows at once, and an undo takes it away.
    canvas->setViewTransform(view(2));
    // Records the plan without the new stroke, which gives the undo below a state to return to.
    plan->record();
    plan->appendStroke(BrushStroke{{{50, 200}, {150, 200}}, 0xFF0000FF, 8});
    plan->extendLastStroke({150, 260});
    plan->record();
    // (150, 240) lies only on the part added by extendLastStroke, so a cache that drew just the
    // first two points would fail here. At zoom 2 it is window point (300, 480).
    EXPECT_GT(pixel(canvas->canvasTransform().map(QPointF(150, 240)).toPoint()).blue(), 200);
    ASSERT_TRUE(plan->undo());
    EXPECT_EQ(pixel(canvas->canvasTransform().map(QPointF(150, 240)).toPoint()).rgba(), 0xFFC8E6C9);
}

} // namespace

TEST_F(GardenCanvasScene, OnlyElementsReachingIntoTheViewAreDrawnAndAZoomOrPanBringsTheOthersBackAsTheyWere)
{
    // A palette type near the corner, one far down the canvas, and a plant whose 500 px picture
    // starts left of the view after a pan but reaches into it.
    plan->appendElement(PlacedElementCanvas::ofElement(*services::defaultPlantTypes().first(), {100, 100}));
    // At the resting view this one is hidden, so the wait below counts all items and not just the
    // visible ones.
    plan->appendElement(PlacedElementCanvas::ofElement(*services::defaultPlantTypes().first(), {2000, 2000}));
    plan->appendElement(PlacedElementCanvas::ofPlant(gardenPlant(1, u"A"_qs, 10.0), {1000, 100}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"placedElement"_qs).size() == 3; }));
    const QList<QQuickItem *> items = ui.items(u"placedElement"_qs);

    struct Step
    {
        const char *what;
        QMatrix4x4 view;
        QList<int> drawn;
    };
    // Each view shows the canvas from -pan / zoom over 800 / zoom by 600 / zoom pixels. The pan by
    // -1200 shows x 1200 to 2000, which the plant's picture from 1000 to 1500 reaches into. Zoom
    // 0.25 shows 3200 by 2400, and zoom 4 shows x 1975 to 2175, around the far element only.
    const std::vector<Step> steps{
        {"the resting view shows the top-left corner", view(1), {0}},
        {"a pan shows the plant whose picture reaches in from the left", view(1, {-1200, 0}), {2}},
        {"zoomed out the whole canvas is seen", view(0.25), {0, 1, 2}},
        {"zoomed in on the far element", view(4, {-7900, -7900}), {1}},
        {"back at rest", view(1), {0}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        canvas->setViewTransform(step.view);
        ASSERT_TRUE(UiHarness::waitFor([&] { return drawnIndices() == step.drawn; })) << drawnIndices().size();
        EXPECT_EQ(ui.items(u"placedElement"_qs), items) << "hidden elements keep their items";
    }
}

TEST_F(GardenCanvasScene, ZoomingToAndFroByTheButtonsStepsKeepsTheElementsAtTheViewsEdgesDrawn)
{
    // A grid of palette types over twice the view, so that every step brings some to the edge.
    for (int i = 0; i < 200; ++i) {
        // Twenty columns 80 apart and ten rows 120 apart, with positions from (20, 20) to (1540,
        // 1100).
        plan->appendElement(PlacedElementCanvas::ofElement(*services::defaultPlantTypes().first(),
                                                           {20.0 + (i % 20) * 80, 20.0 + (i / 20) * 120}));
    }
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"placedElement"_qs).size() == 200; }));
    const QList<QQuickItem *> items = ui.items(u"placedElement"_qs);
    int visibilityChanges = 0;
    for (QQuickItem *item : items)
        QObject::connect(item, &QQuickItem::visibleChanged, canvas, [&visibilityChanges] { ++visibilityChanges; });

    const auto zoomRound = [&] {
        // In by three button steps, 1.2 * 1.2 * 1.2 = 1.728, and back out the same way.
        for (const double zoom : {1.0, 1.2, 1.44, 1.728, 1.44, 1.2, 1.0}) {
            canvas->setZoom(zoom);
            // The buttons' zoom keeps the canvas's corner at the view's.
            const QRectF view(0, 0, windowSize.width() / zoom, windowSize.height() / zoom);
            for (QQuickItem *item : items) {
                // Checks one direction only: what is in view must be visible. An item outside the
                // view may stay visible too, and the count of changes below relies on that.
                if (QRectF(item->position(), item->size()).intersects(view)) {
                    ASSERT_TRUE(item->isVisible()) << "an element in view is drawn at zoom " << zoom;
                }
            }
        }
    };
    // Ten columns and five rows, 50 elements, start inside the resting view. The bound of 100
    // leaves room for a margin around it.
    EXPECT_LT(placedItems().size(), 100) << "the elements beyond the resting view are not drawn";
    zoomRound();
    zoomRound();
    // At zoom 1.728 the view shrinks to about 463 by 347, so many elements leave it and come back.
    // None of them may be hidden for that, since every switch would touch its item.
    EXPECT_EQ(visibilityChanges, 0) << "the zoom steps change no element's item";

    // Far away, the elements go.
    canvas->setViewTransform(view(4, {-4000, -4000}));
    // The view now starts at canvas point (1000, 1000), and the first element lies at (20, 20).
    EXPECT_FALSE(items.first()->isVisible());
}
