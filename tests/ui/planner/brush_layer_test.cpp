// The canvas planner's freehand layer under Xvfb, read back from the window's pixels: brush
// lines and dots, the eraser's start dot and its radius, bridged gaps, one opacity for the
// whole layer, events passing through with drawing off, the view transform, and undo.
#include "ui/statistics/statistics_ui_fixture.h"

#include "presentation/planner/brush_layer.h"

#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::BrushLayer;
using presentation::BrushStroke;
using presentation::CanvasPlan;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// Sends synthetic mouse input to a real window and checks what comes of it twice: in the strokes
// the plan holds and in the pixels the window shows. The fixture stacks a brush layer over a mouse
// area in a 400 by 300 scene, and both the layer and the tests work on the same CanvasPlan. When
// the layer reports a stroke's end, the scene counts it and then records a snapshot, which is what
// undo and redo step through. A test sets the brush before it drags; others append strokes to the
// plan directly and test only the drawing.
const QColor white(Qt::white);
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb blue = 0xFF0000FF;

class BrushLayerScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here keeps the test body from running, so the bodies can use scene,
        // layer and plan without null checks.
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {400, 300})) << ui.errors().join(u'\n').toStdString();
        QString error;
        // Later siblings lie on top in Qt Quick, so the layer is offered each press before the
        // mouse area named below. The handler's record() is what gives a test its undo steps:
        // strokes appended straight to the plan get none from here.
        scene = statsui::place(ui,
                               "import QtQuick\nimport Hortana.Planner\n"
                               "Rectangle {\n"
                               "  width: 400; height: 300; color: 'white'\n"
                               "  property int strokeEnds: 0\n"
                               "  property alias plan: thePlan\n"
                               "  CanvasPlan { id: thePlan }\n"
                               "  MouseArea { objectName: 'below'; anchors.fill: parent; property int presses: 0\n"
                               "              onPressed: presses++ }\n"
                               "  BrushLayer { objectName: 'brushLayer'; anchors.fill: parent; plan: thePlan\n"
                               "               drawingEnabled: true\n"
                               "               onStrokeEnded: { parent.strokeEnds++; thePlan.record() } }\n"
                               "}\n",
                               &error);
        ASSERT_TRUE(scene) << error.toStdString();
        // The cast gives null for an item of another type as well as for a missing one, and the
        // next line stops on either.
        layer = qobject_cast<BrushLayer *>(ui.item(u"brushLayer"_qs));
        ASSERT_TRUE(layer);
        plan = layer->plan();
        ASSERT_TRUE(plan);
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }

    // The properties are set by name: a name the layer doesn't declare would only become a dynamic
    // property, with no error, and the brush would stay as it was. Leaving out the last argument
    // switches the eraser off again.
    void setBrush(QRgb color, double size, bool erasing = false)
    {
        layer->setProperty("brushColor", QColor::fromRgba(color));
        layer->setProperty("brushSize", size);
        layer->setProperty("erasing", erasing);
    }

    // Presses at the first point, moves through the others and releases at the last.
    void drag(const QList<QPoint> &path)
    {
        QQuickWindow *window = ui.window();
        QTest::mousePress(window, Qt::LeftButton, {}, path.first());
        // With two points the only move is the one that starts the pan; a third point gives the
        // pan its first update. The path must not be empty, because both ends are read from it.
        for (qsizetype i = 1; i < path.size(); ++i)
            QTest::mouseMove(window, path[i], 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, path.last(), 10);
    }

    // Waits for two frames first, so that a change made just before is on screen. The position is
    // used as an image pixel, which matches window coordinates at a device pixel ratio of 1.
    QColor pixel(QPoint at)
    {
        UiHarness::waitForFrames(ui.window(), 2);
        return ui.window()->grabWindow().pixelColor(at);
    }

    // Counts the layer's end signals, not strokes: an eraser gesture with one step gives two.
    int strokeEnds() const { return scene->property("strokeEnds").toInt(); }

    // The pan starts one pixel past the platform's drag distance from the press.
    static int pastThreshold() { return QGuiApplication::styleHints()->startDragDistance() + 1; }

    UiHarness ui;
    QQuickItem *scene = nullptr;
    BrushLayer *layer = nullptr;
    CanvasPlan *plan = nullptr;
};

TEST_F(BrushLayerScene, ADragDrawsALineInTheBrushColourAndSizeFromWhereThePanStarts)
{
    setBrush(red, 12);
    // With a drag distance of 10, for example, the pan starts at x = 51, and the press at 40 never
    // becomes a point.
    const int start = 40 + pastThreshold();
    drag({{40, 150}, {start, 150}, {120, 150}, {200, 150}, {260, 150}});

    ASSERT_EQ(plan->strokeCount(), 1);
    const BrushStroke &stroke = plan->strokes().first();
    // The release at 260 repeats the last move's position and must not add a second point there.
    EXPECT_EQ(stroke.points, (QList<QPointF>{{double(start), 150}, {120, 150}, {200, 150}, {260, 150}}));
    EXPECT_EQ(stroke.color, red);
    EXPECT_EQ(stroke.width, 12.0);
    EXPECT_EQ(strokeEnds(), 1);

    // A 12 px line centred on y = 150 covers 144 to 156, so 145 and 155 are just inside and 158 is
    // outside.
    EXPECT_EQ(pixel({150, 150}), QColor(red));
    EXPECT_EQ(pixel({150, 145}), QColor(red)) << "the line is 12 px wide";
    EXPECT_EQ(pixel({150, 155}), QColor(red));
    EXPECT_EQ(pixel({150, 158}), white);
    // The cap's radius is half the width, so the line ends at 260 + 6 = 266.
    EXPECT_EQ(pixel({264, 150}), QColor(red)) << "round cap";
    EXPECT_EQ(pixel({start - 9, 150}), white) << "the stroke began at the press, not where the pan started";
    // The first stroke of a fresh page is its only snapshot.
    EXPECT_FALSE(plan->undo());
    // The refused undo must leave the stroke in place, not empty the plan.
    EXPECT_EQ(plan->strokeCount(), 1);
}

TEST_F(BrushLayerScene, APanWithoutAnUpdateLeavesADotOfTheBrushSize)
{
    setBrush(blue, 20);
    const int x = 100 + pastThreshold();
    drag({{100, 100}, {x, 100}});

    ASSERT_EQ(plan->strokeCount(), 1);
    EXPECT_EQ(plan->strokes().first().points, (QList<QPointF>{{double(x), 100}}));
    EXPECT_EQ(strokeEnds(), 1);
    for (const QPoint inside : {QPoint(x + 8, 100), QPoint(x - 8, 100), QPoint(x, 92), QPoint(x, 108)})
        EXPECT_EQ(pixel(inside), QColor(blue)) << inside.x() << ',' << inside.y();
    // The last point is 8 px off on both axes, about 11.3 px from the centre: outside a circle of
    // radius 10 but inside a 20 px square, so it proves the dot is round.
    for (const QPoint outside : {QPoint(x + 12, 100), QPoint(x, 88), QPoint(x + 8, 108)})
        EXPECT_EQ(pixel(outside), white) << outside.x() << ',' << outside.y();
}

TEST_F(BrushLayerScene, ATapMakesNoStroke)
{
    setBrush(blue, 20);
    QTest::mouseClick(ui.window(), Qt::LeftButton, {}, {200, 200});
    // The button is already up, so this small move must not begin a stroke late.
    QTest::mouseMove(ui.window(), {203, 200});
    EXPECT_EQ(plan->strokeCount(), 0);
    EXPECT_EQ(strokeEnds(), 0);
}

TEST_F(BrushLayerScene, TheErasersStartDotGoesAtItsFirstStepUnlessThePointerMovedItsSizeAway)
{
    struct Case
    {
        int firstStep;
        // Whether the first step is at least the eraser's size of 20 px from the dot: 19 removes
        // it, exactly 20 keeps it.
        bool dotStays;
    };
    for (const Case c : {Case{5, false}, Case{19, false}, Case{20, true}, Case{25, true}}) {
        SCOPED_TRACE(c.firstStep);
        // The radius of 1000 covers the whole scene, so dots left by earlier cases vanish from the
        // picture. Their strokes stay in the plan without points, which is why the count is
        // compared with before and not with zero.
        plan->erasePointsNear({0, 0}, 1000);
        const int before = plan->strokeCount();
        const int endsBefore = strokeEnds();
        setBrush(red, 20, true);
        const int x = 100 + pastThreshold();
        // The second point starts the pan and sets the dot; the third is the step that erases
        // around itself.
        drag({{100, 100}, {x, 100}, {x + c.firstStep, 100}});

        ASSERT_EQ(plan->strokeCount(), before + 1) << "the eraser's gesture appends a one-point stroke";
        EXPECT_EQ(plan->strokes().last().points.size(), c.dotStays ? 1 : 0);
        EXPECT_EQ(plan->strokes().last().color, red) << "in the brush colour";
        EXPECT_EQ(strokeEnds() - endsBefore, 2) << "one snapshot for the step, one at the end";
        EXPECT_EQ(pixel({x, 100}), c.dotStays ? QColor(red) : white);
    }
}

TEST_F(BrushLayerScene, AnErasedMiddleIsBridgedAndAFullyErasedStrokeStaysAndDrawsNothing)
{
    BrushStroke line{{}, blue, 8};
    // Gives 37 points, 10 px apart, so that the eraser's edge falls exactly on some of them.
    for (int x = 20; x <= 380; x += 10)
        line.points.append(QPointF(x, 60));
    plan->appendStroke(line);
    plan->appendStroke({{{300, 200}, {305, 200}, {310, 200}}, blue, 8});
    // Proves the short stroke was visible, so that white at the same place later means it was
    // erased.
    ASSERT_EQ(pixel({305, 200}), QColor(blue));
    setBrush(blue, 20, true);

    // Starts 25 px above the line, so the start dot is no point's neighbour, then steps on it.
    drag({{200, 35 - pastThreshold()}, {200, 35}, {200, 60}});
    // Comes from below in the same way: the dot is set at y = 225, and the step to 200 has all
    // three points within 5 px.
    drag({{305, 225 + pastThreshold()}, {305, 225}, {305, 200}});

    // Two appended strokes and one start dot for each eraser gesture.
    ASSERT_EQ(plan->strokeCount(), 4);
    QList<QPointF> kept;
    for (int x = 20; x <= 380; x += 10) {
        // The step at x = 200 takes only points nearer than 20 px: 190, 200 and 210.
        if (x <= 180 || x >= 220)
            kept.append(QPointF(x, 60));
    }
    EXPECT_EQ(plan->strokes()[0].points, kept) << "points exactly the eraser's size away (180 and 220) stay";
    EXPECT_TRUE(plan->strokes()[1].points.isEmpty());
    // The start dot at y = 35 reaches down only to 45, so blue here can come only from the joined
    // line.
    EXPECT_EQ(pixel({200, 60}), QColor(blue)) << "the remaining points are joined across the gap";
    EXPECT_EQ(pixel({305, 200}), white) << "a stroke without points draws nothing";
    EXPECT_EQ(plan->strokes()[2].points, (QList<QPointF>{{200, 35}})) << "25 px from the step: the dot stays";
    EXPECT_EQ(plan->strokes()[3].points, (QList<QPointF>{{305, 225}}));
    ui.screenshot(u"planner/brush_erased"_qs);
}

TEST_F(BrushLayerScene, AtHalfOpacityOverlappingStrokesShowNoDarkerOverlap)
{
    layer->setOpacity(0.5);
    plan->appendStroke({{{50, 150}, {350, 150}}, blue, 20});
    plan->appendStroke({{{200, 20}, {200, 280}}, blue, 20});
    const QColor single = pixel({100, 150});
    const QColor crossing = pixel({200, 150});
    // Half of blue's red value 0 and half of white's 255 give about 128. Were the opacity applied
    // per stroke, the crossing would fall to about 64.
    EXPECT_NEAR(single.red(), 128, 2) << "the layer is drawn at half opacity over white";
    EXPECT_EQ(single.blue(), 255);
    EXPECT_NEAR(crossing.red(), single.red(), 1) << "the overlap is darker: each stroke got the opacity";
    EXPECT_NEAR(crossing.green(), single.green(), 1);
}

TEST_F(BrushLayerScene, WithDrawingOffEveryEventReachesTheItemsBelow)
{
    QQuickItem *below = ui.item(u"below"_qs);
    layer->setDrawingEnabled(false);
    setBrush(red, 12);
    drag({{50, 50}, {80, 50}, {150, 80}});
    EXPECT_EQ(below->property("presses").toInt(), 1);
    EXPECT_EQ(plan->strokeCount(), 0);
    EXPECT_EQ(strokeEnds(), 0);

    layer->setDrawingEnabled(true);
    // The same drag as before, so only the switch can explain the different outcome. The press
    // count stays at the 1 from the first half.
    drag({{50, 50}, {80, 50}, {150, 80}});
    EXPECT_EQ(below->property("presses").toInt(), 1) << "while drawing, nothing below receives a press";
    EXPECT_EQ(plan->strokeCount(), 1);
}

TEST_F(BrushLayerScene, ThePointerAndTheStrokesGoThroughTheViewTransform)
{
    // Panned by (50, 20) and zoomed to 2: canvas point c lies at 2 c + (50, 20) on screen.
    QMatrix4x4 view;
    view.translate(50, 20);
    // Scaling after translating means a point is scaled first and then moved, so the pan is in
    // screen pixels and isn't doubled.
    view.scale(2);
    layer->setViewTransform(view);
    setBrush(red, 10);
    const int start = 100 + pastThreshold() + 1;
    drag({{100, 100}, {start, 100}, {200, 100}});

    ASSERT_EQ(plan->strokeCount(), 1);
    // Points are stored in canvas coordinates: screen (200, 100) becomes ((200 - 50) / 2, (100 -
    // 20) / 2) = (75, 40). The first point also shows that the drag distance is measured on
    // screen, since at zoom 2 the same move is only half as long on the canvas.
    EXPECT_EQ(plan->strokes().first().points, (QList<QPointF>{{(start - 50) / 2.0, 40}, {75, 40}}));
    EXPECT_EQ(pixel({160, 100}), QColor(red));
    EXPECT_EQ(pixel({160, 108}), QColor(red)) << "10 canvas pixels wide are 20 on screen";
    EXPECT_EQ(pixel({160, 113}), white);
}

TEST_F(BrushLayerScene, UndoAndRedoRewriteTheStrokesTheLayerShows)
{
    setBrush(red, 12);
    // The first move is 20 px, so the platform's drag distance has to be shorter for the line to
    // start at 60.
    drag({{40, 80}, {60, 80}, {300, 80}});
    drag({{40, 200}, {60, 200}, {300, 200}});
    ASSERT_EQ(pixel({150, 200}), QColor(red));

    ASSERT_TRUE(plan->undo());
    EXPECT_EQ(plan->strokeCount(), 1);
    EXPECT_EQ(pixel({150, 200}), white);
    EXPECT_EQ(pixel({150, 80}), QColor(red));
    // The oldest snapshot already holds the first stroke, so there is no way back to an empty
    // plan. The failed call must not disturb the redo that follows.
    EXPECT_FALSE(plan->undo());
    ASSERT_TRUE(plan->redo());
    EXPECT_EQ(pixel({150, 200}), QColor(red));
}

} // namespace

TEST_F(BrushLayerScene, TheTilesAreDrawnAgainOnlyForAFinerZoomOrOneBelowAQuarterOfTheirResolution)
{
    BrushStroke stroke;
    stroke.color = red;
    stroke.width = 10;
    stroke.points = {{20, 40}, {120, 40}};
    plan->appendStroke(stroke);

    struct Step
    {
        double zoom;
        double rasterScale;
        const char *why;
    };
    // The steps build on each other, because the scale kept depends on the one before. At scale 4
    // a zoom of 0.9 still rounds up to 1, a quarter of 4, so the tiles stay; 0.5 is itself a power
    // of two below that quarter, so they are redrawn at 0.5.
    const Step steps[] = {
        {1.0, 1.0, "at rest the tiles match the screen"},
        {1.2, 2.0, "a finer zoom draws them at the next power of two"},
        {1.2 * 1.2 * 1.2 * 1.2, 4.0, "and again past it"},
        {1.44, 4.0, "a coarser zoom keeps them"},
        {1.0, 4.0, "down to exactly a quarter of their resolution"},
        {0.9, 4.0, "and as long as the next power of two stays there"},
        {0.5, 0.5, "below a quarter they are drawn anew"},
        {0.6, 1.0, "and a finer zoom draws them finer again"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.why);
        QMatrix4x4 view;
        view.scale(float(step.zoom));
        layer->setViewTransform(view);
        UiHarness::waitForFrames(ui.window(), 2);
        EXPECT_DOUBLE_EQ(layer->rasterScale(), step.rasterScale) << "at zoom " << step.zoom;
        // The middle of the line, x = 70 on the canvas, is inside the window at each of these
        // zooms.
        EXPECT_EQ(pixel(QPointF(70 * step.zoom, 40 * step.zoom).toPoint()), QColor(red));
    }
}

TEST_F(BrushLayerScene, TilesOutOfTheLayersBoundsComeBackWhenAPanOrALargerLayerBringsThemIn)
{
    // A line across four tiles of the layer's cache, most of it right of the layer at rest.
    plan->appendStroke(BrushStroke{{{20, 40}, {1000, 40}}, red, 10});

    struct Step
    {
        const char *what;
        QPointF pan;
        double zoom;
        double layerWidth;
    };
    const Step steps[] = {
        {"at rest", {}, 1.0, 400},
        {"a narrower layer", {}, 1.0, 150},
        {"panned left onto the line's far end", {-700, 0}, 1.0, 150},
        {"grown again while panned", {-700, 0}, 1.0, 400},
        {"zoomed in on its middle", {-1400, -60}, 3.0, 400},
        {"back at rest", {}, 1.0, 400},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // The layer fills the scene, so its width follows at once, as the next line checks.
        scene->setWidth(step.layerWidth);
        ASSERT_EQ(layer->width(), step.layerWidth);
        QMatrix4x4 view;
        view.translate(float(step.pan.x()), float(step.pan.y()));
        view.scale(float(step.zoom));
        layer->setViewTransform(view);
        UiHarness::waitForFrames(ui.window(), 2);
        // One grab serves all columns; pixel() would wait and grab again for each of the 977
        // positions.
        const QImage frame = ui.window()->grabWindow();
        int checked = 0;
        for (double x = 22; x <= 998; x += 1) {
            const QPoint at = view.map(QPointF(x, 40)).toPoint();
            // Skips canvas points outside the layer, along with its last column.
            if (at.x() < 0 || at.x() >= int(step.layerWidth) - 1)
                continue;
            ++checked;
            ASSERT_EQ(frame.pixelColor(at), QColor(red)) << "a gap at canvas x " << x;
        }
        // Keeps a step from passing with nothing compared. The tightest is the narrow layer at
        // rest, with canvas x 22 to 148, 127 columns.
        EXPECT_GT(checked, 100);
    }
}
