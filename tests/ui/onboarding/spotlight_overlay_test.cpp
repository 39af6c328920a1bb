// The onboarding spotlight over a page: the card and hole of each step, taps outside the hole
// taken and inside it passed on, where the card and the arrow stand, the exit confirmation,
// the layer over the app's dialogs, and the hole on the real gardens page's button.
#include "onboarding_tour_fixture.h"
#include "../gardens/gardens_ui_fixture.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/router/app_router.h"
#include "presentation/core/app_settings.h"
#include "support/qml_scenes.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

using hortana::application::OnboardingStep;
using hortana::test::QmlScenes;
using hortana::test::SceneTour;
using hortana::test::UiHarness;
using hortana::test::awaitTask;
namespace gardensui = hortana::test::gardensui;
namespace statsui = hortana::test::statsui;

namespace {

// A page with a control marked as the add-garden button (shown while `gardensPage`), a
// bottom bar with the gardens tab, a catcher of taps beside them and an app dialog.
const char16_t *const scenePage = uR"(
import Hortana.Onboarding
Item {
    id: page
    property bool gardensPage: false
    property int controlClicks: 0
    property int underClicks: 0
    property real targetX: 200
    property real targetY: 120
    OnboardingOverlayHost {
        anchors.fill: parent
        Item {
            anchors.fill: parent
            MouseArea { anchors.fill: parent; onClicked: page.underClicks++ }
            OnboardingTarget {
                objectName: "gardenButtonMark"
                x: page.targetX
                y: page.targetY
                targetId: "createGardenButton"
                visible: page.gardensPage
                Button { objectName: "addGarden"; text: "Add"; onClicked: page.controlClicks++ }
            }
            MainBottomNav { anchors.bottom: parent.bottom; width: parent.width }
        }
    }
    Dialog {
        objectName: "appDialog"
        anchors.centerIn: parent
        width: 300
        height: 200
        modal: true
        title: "A dialog of the app"
    }
}
)";

// Holds a tour, the test scenes and a window, with helpers that read the spotlight's state by
// object name. Tests load a page, start the tour at a step, then wait for the layer and its hole,
// because both follow the cubit with a delay.
class SpotlightOverlayTest : public ::testing::Test
{
protected:
    bool open(QSize size = {800, 600})
    {
        return ui.loadPage(scenes.module(u"SpotlightScene"_qs, QString::fromUtf16(scenePage)), u"SpotlightScene"_qs, {},
                           size);
    }
    // The root object of the loaded page; tests read its click counters and move its target
    // through its properties.
    QObject *page() const { return ui.window()->property("page").value<QObject *>(); }
    // Looked up on every call, because the layer exists only while a tour runs; a pointer kept
    // across an abort would dangle.
    QQuickItem *layer() const { return ui.item(u"spotlightOverlay"_qs); }
    // Empty both when there is no layer and when the step has no hole, so a test that expects no
    // hole must first make sure that the layer is there.
    QRectF hole() const { return layer() ? layer()->property("hole").toRectF() : QRectF(); }
    // The translation key of the card's text, which tells the steps apart without depending on the
    // language; empty when there is no layer.
    QString bodyKey() const { return layer() ? layer()->property("coach").toMap().value(u"bodyKey"_qs).toString() : QString(); }
    static QRectF sceneRect(QQuickItem *item)
    {
        // Only the position is mapped and the size is taken as it is, so this holds for items that
        // are neither scaled nor rotated.
        return QRectF(item->mapToScene({0, 0}), item->size());
    }
    // Waits for the hole to lie around `item`, grown by 8.
    bool holeAround(QQuickItem *item)
    {
        // Both sides are read anew on each poll, so a moving item is followed. An item at (200,
        // 120) needs a hole starting at (192, 112) that is 16 wider and 16 higher than itself. A
        // null item never matches, and the wait ends as a failure.
        return UiHarness::waitFor([&] { return item && layer() && hole() == sceneRect(item).adjusted(-8, -8, 8, 8); });
    }
    void clickAt(QPointF point)
    {
        // Scene coordinates are the window's own, so mapped points can be passed in directly; they
        // are rounded to whole pixels.
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, point.toPoint(), UiHarness::newTapDelay());
    }
    // Stricter than visible: an item that is missing, hidden through a parent or still without
    // width counts as not shown. Opacity is not looked at.
    bool shown(const QString &name) const
    {
        QQuickItem *item = ui.item(name);
        return item && item->isVisible() && item->width() > 0;
    }

    // Must come before the window: its constructor installs the cubit and the registry that pages
    // loaded later pick up, and as the first member it is destroyed last, after the window and its
    // pages.
    SceneTour tour;
    QmlScenes scenes;
    UiHarness ui;
};

} // namespace

// One step has two cards. While no visible control claims createGardenButton, it points at the
// gardens tab with the "go to" text; once the page shows its marked button, hole and text move
// there without a step change.
TEST_F(SpotlightOverlayTest, TheGardenStepPointsAtTheGardensTabUntilThePageMarksItsButton)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(layer(), nullptr) << "no layer before the tour";
    // Nothing of it on the window's overlay either, where any item changes how the app's
    // dialogs get the wheel.
    auto onOverlay = [&] { return ui.item(u"spotlightLayerLoader"_qs)->parentItem()->inherits("QQuickOverlay"); };
    // The loader itself is always in the scene; what changes is its parent, which is the window's
    // overlay only while the tour runs.
    EXPECT_FALSE(onOverlay());
    tour.startAt(OnboardingStep::createGarden);
    ASSERT_TRUE(UiHarness::waitFor([&] { return layer() != nullptr; }));
    EXPECT_TRUE(onOverlay());
    // This target belongs to the navigation bar, not to the test page, so it is there whatever
    // gardensPage says.
    QQuickItem *tab = ui.item(u"onboardingTarget_gardensTab"_qs);
    ASSERT_TRUE(holeAround(tab));
    EXPECT_EQ(bodyKey(), u"tONB_GARDEN_GOTO"_qs);
    EXPECT_EQ(ui.item(u"spotlightCardBody"_qs)->property("text").toString(), hortana::app::translated(u"tONB_GARDEN_GOTO"_qs));

    // Showing the target registers it, and this alone has to move the hole; the cubit is not told
    // anything.
    page()->setProperty("gardensPage", true);
    ASSERT_TRUE(holeAround(ui.item(u"gardenButtonMark"_qs)));
    EXPECT_EQ(bodyKey(), u"tONB_GARDEN_BODY"_qs);
    UiHarness::waitForFrames(ui.window(), 1);
    EXPECT_EQ(ui.item(u"spotlightCardTitle"_qs)->property("text").toString(),
              hortana::app::translated(u"tONB_GARDEN_TITLE"_qs));

    // The control moves: the hole follows it.
    page()->setProperty("targetX", 260);
    // The target moves from x 200 to 260, so the hole's left edge goes from 192 to 252.
    ASSERT_TRUE(holeAround(ui.item(u"gardenButtonMark"_qs)));
    awaitTask(tour.cubit->abortTest());
    // Waits for both: the layer is destroyed, and its loader has gone back from the overlay.
    ASSERT_TRUE(UiHarness::waitFor([&] { return layer() == nullptr && !onOverlay(); }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Walks through the ways a tap can go while a hole is open: blocked around it, let through inside
// it, and taken by the card, the strip and the test bar.
TEST_F(SpotlightOverlayTest, OutsideTheHoleATapOnlyNudgesInsideItReachesTheControlAndTheCardStaysUsable)
{
    ASSERT_TRUE(open());
    page()->setProperty("gardensPage", true);
    tour.startAt(OnboardingStep::createGarden);
    ASSERT_TRUE(UiHarness::waitFor([&] { return layer() != nullptr; }));
    ASSERT_TRUE(holeAround(ui.item(u"gardenButtonMark"_qs)));

    // A copy, so that the four points below are measured from one rectangle.
    const QRectF around = hole();
    // One point on each side of the hole: left, above, right and below. With the button at y 120
    // the hole starts at 112, so y 20 lies above it.
    for (const QPointF outside : {QPointF(around.left() - 20, around.center().y()), QPointF(around.center().x(), 20),
                                  QPointF(around.right() + 20, around.center().y()),
                                  QPointF(around.center().x(), around.bottom() + 20)}) {
        // Read again for each point, so that every tap has to add exactly one nudge.
        const int nudges = layer()->property("nudges").toInt();
        clickAt(outside);
        EXPECT_EQ(layer()->property("nudges").toInt(), nudges + 1) << outside.x() << "," << outside.y();
    }
    // The catcher fills the whole page under the button and the bar, so a single tap slipping past
    // the blockers would be counted here.
    EXPECT_EQ(page()->property("underClicks").toInt(), 0) << "nothing beneath heard the taps";

    ASSERT_TRUE(ui.click(u"addGarden"_qs));
    EXPECT_EQ(page()->property("controlClicks").toInt(), 1);

    // The card's "got it" collapses it into the waiting strip; a tap on the strip brings it back.
    ASSERT_TRUE(ui.click(u"spotlightButton_tONB_GOT_IT"_qs));
    // Both conditions must hold in the same poll, so a moment with card and strip together does
    // not pass.
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"spotlightWaitingStrip"_qs) && !shown(u"spotlightCard"_qs); }));
    EXPECT_TRUE(shown(u"spotlightRing"_qs)) << "the hole stays while the strip waits";
    ui.screenshot(u"onboarding/spotlight_waiting_strip"_qs);
    ASSERT_TRUE(ui.click(u"spotlightWaitingText"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"spotlightCard"_qs); }));

    // The test bar's buttons work above the blockers; a new step brings the card back.
    ASSERT_TRUE(ui.click(u"spotlightButton_tONB_GOT_IT"_qs));
    // The card was collapsed again just before, so finding it shown below proves that the step
    // change brought it back.
    ASSERT_TRUE(ui.click(u"spotlightTestNext"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return tour.cubit->state().step == OnboardingStep::exploreDashboard; }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"spotlightCard"_qs); }));
    EXPECT_EQ(ui.item(u"spotlightTestStep"_qs)->property("text").toString(), u"🎬 exploreDashboard"_qs);
    ASSERT_TRUE(ui.click(u"spotlightTestAbort"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return layer() == nullptr; }));
    // Aborting ends the tour and leaves test mode as well, so a tour started afterwards does not
    // inherit it.
    EXPECT_FALSE(tour.cubit->state().active);
    EXPECT_FALSE(tour.cubit->state().testMode);
}

// The page marks nothing for these steps, so the layer has only a card: no hole, no arrow and no
// blockers, and taps beside the card reach the page.
TEST_F(SpotlightOverlayTest, StepsWhoseControlNoPageMarksShowTheirCardAtTheBottomAndLeaveTheAppUsable)
{
    ASSERT_TRUE(open());
    struct Case
    {
        OnboardingStep step;
        // Reached by an event and not set directly: one notifyPlantAdded call takes addFirstPlant
        // from its first card to its second, so the loop can handle just 0 and 1.
        int subStep;
        const char *bodyKey;
        // Whether the card offers to skip this step.
        bool skip;
    };
    const std::vector<Case> cases{
        {OnboardingStep::exploreDashboard, 0, "tONB_DASHBOARD_BODY", false},
        {OnboardingStep::addFirstPlant, 0, "tONB_PLANT_ADD_BODY", false},
        {OnboardingStep::addFirstPlant, 1, "tONB_PLANT_PLACE_BODY", false},
        {OnboardingStep::showAchievements, 0, "tONB_ACHIEVEMENTS_BODY", true},
        {OnboardingStep::finish, 0, "tONB_FINISH_BODY", false},
    };
    for (const Case &c : cases) {
        // Starts a new test tour for each case, which the abort at the end of the round before
        // makes possible.
        tour.startAt(c.step);
        if (c.subStep > 0)
            tour.cubit->notifyPlantAdded();
        // Waits for the text and not just for the layer, as the layer may appear before the second
        // card's text is set.
        ASSERT_TRUE(UiHarness::waitFor([&] { return layer() && bodyKey() == QLatin1String(c.bodyKey); })) << c.bodyKey;
        EXPECT_TRUE(hole().isEmpty()) << c.bodyKey;
        EXPECT_FALSE(shown(u"spotlightBlockerAbove"_qs)) << c.bodyKey;
        EXPECT_FALSE(shown(u"spotlightArrow"_qs)) << c.bodyKey;
        QQuickItem *card = ui.item(u"spotlightCard"_qs);
        // The card's lower edge stays 72 above the window's bottom, at 528 in the 600 high window.
        EXPECT_DOUBLE_EQ(card->y() + card->height(), ui.window()->height() - 72) << c.bodyKey;
        EXPECT_EQ(shown(u"spotlightSkip"_qs), c.skip) << c.bodyKey;
        if (c.subStep > 0) {
            EXPECT_TRUE(shown(u"spotlightButton_tONB_PLANT_PLACED"_qs));
        }
        // The counter runs on across the cases, so each tap is compared with the value just before
        // it.
        const int under = page()->property("underClicks").toInt();
        clickAt({30, 30});
        EXPECT_EQ(page()->property("underClicks").toInt(), under + 1) << c.bodyKey << ": the app stays usable";
        awaitTask(tour.cubit->abortTest());
        // Without this wait, the next case could find the layer of the tour that was just aborted.
        ASSERT_TRUE(UiHarness::waitFor([&] { return layer() == nullptr; }));
    }
    // showAchievements' skip leads to the finish.
    tour.startAt(OnboardingStep::showAchievements);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"spotlightSkip"_qs); }));
    ASSERT_TRUE(ui.click(u"spotlightSkip"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return tour.cubit->state().step == OnboardingStep::finish; }));
}

// Loads the scene once per case with its own window size and target height, and checks on which
// edge the card stands and how high it may grow.
TEST_F(SpotlightOverlayTest, TheCardMovesUpForALowHoleAndKeepsAtLeast220OfHeightOnALowWindow)
{
    struct Case
    {
        const char *name;
        QSize window;
        qreal targetY;
        bool cardAtTop;
        qreal maxHeight;
    };
    // In the 500 high window the middle is 250, so targets at 230 and 300 fall on different sides
    // of it and the card changes edges between them. The limit of 396 is 104 less than 500; the
    // same on a window of 300 would leave 196, so the floor of 220 applies.
    const std::vector<Case> cases{
        {"a hole high up", {800, 500}, 60, false, 396},
        {"a hole above the middle", {800, 500}, 230, false, 396},
        {"a hole low down", {800, 500}, 300, true, 396},
        {"a low window", {800, 300}, 40, false, 220},
    };
    for (const Case &c : cases) {
        // Replaces the fixture's tour as the installed one, and on leaving the round installs none
        // at all. The fixture's own tour and window therefore cannot be used in this test after
        // the first round.
        SceneTour scene;
        UiHarness harness;
        QmlScenes own;
        // The target's place is given as an initial property, so the page is laid out with it from
        // the start.
        ASSERT_TRUE(harness.loadPage(own.module(u"SpotlightScene"_qs, QString::fromUtf16(scenePage)),
                                     u"SpotlightScene"_qs, {{u"gardensPage"_qs, true}, {u"targetY"_qs, c.targetY}},
                                     c.window));
        scene.startAt(OnboardingStep::createGarden);
        QQuickItem *card = nullptr;
        // Any hole is enough here; its exact place is covered by other tests.
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *l = harness.item(u"spotlightOverlay"_qs);
            card = harness.item(u"spotlightCard"_qs);
            return l && card && !l->property("hole").toRectF().isEmpty();
        })) << c.name;
        // The hole can be there before the card has its final height, so two frames pass before it
        // is measured.
        UiHarness::waitForFrames(harness.window(), 2);
        EXPECT_DOUBLE_EQ(card->property("maxHeight").toReal(), c.maxHeight) << c.name;
        EXPECT_LE(card->height(), c.maxHeight) << c.name;
        // Either way the card keeps 72 from its edge. In the 300 high window its bottom is at 228,
        // so even at the full 220 it still starts at 8, inside the window.
        if (c.cardAtTop)
            EXPECT_DOUBLE_EQ(card->y(), 72) << c.name;
        else
            EXPECT_DOUBLE_EQ(card->y() + card->height(), c.window.height() - 72) << c.name;
    }
}

// Moves one target around a 600 by 600 window and checks the arrow's direction, its distance from
// the hole and its limits at the sides.
TEST_F(SpotlightOverlayTest, TheArrowPointsDownAtABottomTargetAndStaysInsideTheWindowAtTheSides)
{
    ASSERT_TRUE(open({600, 600}));
    page()->setProperty("gardensPage", true);
    tour.startAt(OnboardingStep::createGarden);
    struct Case
    {
        const char *name;
        qreal x;
        qreal y;
        const char *glyph;
    };
    // At x 0 the hole starts at -8, outside the window, and at x 560 it lies close to the right
    // edge; an arrow simply centred on the hole could leave the window there.
    const std::vector<Case> cases{
        {"in the middle", 250, 200, "arrow_upward"},
        {"at the bottom edge", 250, 540, "arrow_downward"},
        {"at the left edge", 0, 200, "arrow_upward"},
        {"at the right edge", 560, 200, "arrow_upward"},
    };
    for (const Case &c : cases) {
        page()->setProperty("targetX", c.x);
        page()->setProperty("targetY", c.y);
        // The arrow is read only after the hole has reached the new place, otherwise it could
        // still belong to the case before.
        ASSERT_TRUE(holeAround(ui.item(u"gardenButtonMark"_qs))) << c.name;
        QQuickItem *arrow = ui.item(u"spotlightArrow"_qs);
        EXPECT_EQ(arrow->property("text").toString(), QLatin1String(c.glyph)) << c.name;
        EXPECT_GE(arrow->x(), 4) << c.name;
        // With a left edge of at most 552, 48 remain for the arrow's width.
        EXPECT_LE(arrow->x(), 600 - 48) << c.name;
        // The arrow keeps 6 from the hole on the side it points from. For the target at y 540 the
        // hole starts at 532, so the arrow must end by 526; the 0.01 allows for rounding.
        if (QLatin1String(c.glyph) == u"arrow_downward")
            EXPECT_LE(arrow->y() + arrow->height(), hole().top() - 6 + 0.01) << c.name;
        else
            EXPECT_GE(arrow->y(), hole().bottom() + 6 - 0.01) << c.name;
    }
}

// Tries the three ways out of the confirmation: continue, a click beside it, and confirm. Only the
// last may change the tour's state.
TEST_F(SpotlightOverlayTest, TheExitConfirmationEndsTheTourOnlyWhenConfirmed)
{
    ASSERT_TRUE(open());
    tour.startAt(OnboardingStep::welcome);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"spotlightCardClose"_qs); }));

    ASSERT_TRUE(ui.click(u"spotlightCardClose"_qs));
    ASSERT_NE(ui.waitForPopup(u"spotlightExitDialog"_qs), nullptr);
    ASSERT_TRUE(ui.click(u"spotlightExitContinue"_qs));
    // The dialog has to be closed completely before the next click, which would otherwise meet it
    // on its way out.
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(tour.cubit->state().active);

    // The welcome's "skip the tour" asks too; a click beside the dialog keeps the tour.
    ASSERT_TRUE(ui.click(u"spotlightButton_tONB_SKIP_TOUR"_qs));
    ASSERT_NE(ui.waitForPopup(u"spotlightExitDialog"_qs), nullptr);
    // The corner of the window, away from the dialog.
    clickAt({10, 10});
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(ui.openPopup(u"spotlightExitDialog"_qs) == nullptr);
    EXPECT_TRUE(tour.cubit->state().active);
    EXPECT_EQ(tour.cubit->state().step, OnboardingStep::welcome);

    ASSERT_TRUE(ui.click(u"spotlightCardClose"_qs));
    ASSERT_NE(ui.waitForPopup(u"spotlightExitDialog"_qs), nullptr);
    ASSERT_TRUE(ui.click(u"spotlightExitConfirm"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return layer() == nullptr; }));
    // Confirming moves the step to done as well as ending the tour, whereas the two dismissals
    // above left it active.
    EXPECT_EQ(tour.cubit->state().step, OnboardingStep::done);
    EXPECT_FALSE(tour.cubit->state().active);
}

// An app dialog opened during a step lies under the spotlight's scrim but still gets the taps: the
// card shrinks to the strip and the blockers go until the dialog closes.
TEST_F(SpotlightOverlayTest, OverAnOpenAppDialogTheLayerIsDrawnAboveAndStepsAsideForIt)
{
    ASSERT_TRUE(open());
    page()->setProperty("gardensPage", true);
    tour.startAt(OnboardingStep::createGarden);
    ASSERT_TRUE(holeAround(ui.item(u"gardenButtonMark"_qs)));
    QObject *dialog = ui.object(u"appDialog"_qs);
    // The dialog is a QML object without a C++ type here, so its methods are called by name.
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_NE(ui.waitForPopup(u"appDialog"_qs), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"spotlightWaitingStrip"_qs); }))
        << "the card waits while the app's dialog shows";
    // The blockers lie above the dialog and would take its taps if they stayed.
    EXPECT_FALSE(shown(u"spotlightBlockerAbove"_qs));

    // The dialog's own white lies under the scrim: darker than it is drawn alone.
    QQuickItem *dialogItem = qvariant_cast<QQuickItem *>(dialog->property("contentItem"));
    ASSERT_NE(dialogItem, nullptr);
    const QPointF inside = dialogItem->mapToScene({dialogItem->width() / 2, dialogItem->height() / 2});
    // Inside the hole there is no scrim, so the sampled point must lie outside it for the colour
    // to prove anything.
    ASSERT_FALSE(hole().contains(inside));
    UiHarness::waitForFrames(ui.window(), 2);
    const QImage frame = ui.window()->grabWindow();
    // The grabbed image is in physical pixels, so the point is scaled first: at a ratio of 2,
    // (400, 300) in the scene is pixel (800, 600).
    const QColor drawn = frame.pixelColor((inside * frame.devicePixelRatio()).toPoint());
    // Lightness runs from 0 to 255 and white is 255, so a value under 215 shows that something
    // dark is drawn over the dialog.
    EXPECT_LT(drawn.lightness(), 215) << "the scrim covers the dialog: " << drawn.name().toStdString();

    QMetaObject::invokeMethod(dialog, "close");
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"spotlightCard"_qs) && shown(u"spotlightBlockerAbove"_qs); }));
}

// Uses a narrow window with only a tool bar and the real profile menu, which brings its own
// target. The hole must fit the button, and the menu opened through it must be usable.
TEST_F(SpotlightOverlayTest, TheProfileStepHolesTheProfileMenuButton)
{
    ASSERT_TRUE(ui.loadPage(scenes.module(u"ProfileScene"_qs, uR"(
import Hortana.Onboarding
OnboardingOverlayHost {
    Rectangle {
        anchors.fill: parent
        color: "#f3f1ea"
        ToolBar {
            width: parent.width
            Label { anchors.centerIn: parent; text: "Hortana" }
            DropMenu { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
)"_qs), u"ProfileScene"_qs, {}, {420, 760}));
    tour.startAt(OnboardingStep::setupProfile);
    ASSERT_TRUE(holeAround(ui.item(u"onboardingTarget_profileDropdown"_qs)));
    // The mark has to match the button exactly, since the hole is cut around the mark and not
    // around the button.
    EXPECT_EQ(sceneRect(ui.item(u"onboardingTarget_profileDropdown"_qs)), sceneRect(ui.item(u"dropMenuButton"_qs)));
    EXPECT_EQ(bodyKey(), u"tONB_PROFILE_BODY"_qs);
    ui.screenshot(u"onboarding/spotlight_profile_button"_qs);
    ui.screenshot(u"onboarding/spotlight_test_bar"_qs);

    // The menu the button opens takes the taps: the spotlight steps aside while it shows.
    ASSERT_TRUE(ui.click(u"dropMenuButton"_qs));
    ASSERT_NE(ui.waitForPopup(u"dropMenu"_qs), nullptr);
    // An open menu is treated like an open dialog: the card waits as a strip until it closes.
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"spotlightWaitingStrip"_qs); }));
    EXPECT_FALSE(shown(u"spotlightTestBar"_qs)) << "the bar would cover the menu's first entries";
    EXPECT_FALSE(shown(u"spotlightArrow"_qs));
    ui.screenshot(u"onboarding/spotlight_profile_menu_open"_qs);
    ASSERT_TRUE(ui.click(u"menuProfile"_qs)) << "the menu's entry takes the tap";
    ASSERT_TRUE(ui.settlePopups());
    // The test bar comes back once the menu is gone, so it was hidden for the menu only and not
    // for the rest of the step.
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"spotlightTestBar"_qs); }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Puts the real gardens page under the overlay host, with an empty list of gardens, and checks
// that the page's own mark leads the step to its button.
TEST(SpotlightGardensPageTest, OnTheRealGardensPageTheGardenStepHolesItsAddGardenButton)
{
    // Comes first, so that its registry and cubit are installed before the page and the host are
    // made, and are removed after the window is gone.
    SceneTour tour;
    gardensui::FakeGardens fake;
    // The guard lets each route through, so the gardens route opens without a signed-in user.
    hortana::app::AppRouter router{hortana::app::AuthGuard([] { return true; })};
    fake.installScene(&router);
    router.replaceAll({{u"GardenRoutes"_qs, {}}});
    // Uninstalls when the test ends, also when a failed ASSERT returns early. It is declared
    // before the window, so the pages are gone by then, and after the router, which still exists.
    struct Uninstall
    {
        ~Uninstall() { gardensui::FakeGardens::uninstall(); }
    } uninstall;
    // With no gardens the page shows its empty state, whose button is the one looked for below.
    fake.setState(gardensui::listOf({}));
    UiHarness ui;
    // An empty item only provides the window; the real page is placed in it from source text, with
    // any error returned for the message.
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {1000, 700}));
    QString error;
    ASSERT_NE(statsui::place(ui,
                             "import QtQuick\nimport Hortana.Onboarding\nimport Hortana.Gardens\n"
                             "OnboardingOverlayHost { anchors.fill: parent\n"
                             "  GardenPages { anchors.fill: parent; routeName: 'GardenRoutes' } }\n",
                             &error),
              nullptr)
        << error.toStdString();
    tour.startAt(OnboardingStep::createGarden);
    QQuickItem *button = nullptr;
    QRectF hole;
    QRectF at;
    // The button, the hole and the rectangle are kept outside the lambda, so the message below can
    // print the values of the last poll.
    const bool holed = UiHarness::waitFor([&] {
        button = statsui::findItem(ui, u"emptyAddGarden"_qs);
        QQuickItem *layer = statsui::findItem(ui, u"spotlightOverlay"_qs);
        if (!button || !layer)
            return false;
        hole = layer->property("hole").toRectF();
        at = QRectF(button->mapToScene({0, 0}), button->size());
        // The page's layout gives the mark whole pixels around the button.
        const QRectF expected = at.adjusted(-8, -8, 8, 8);
        // Each edge may be off by less than one pixel. A button at x 100.4 expects a hole from
        // 92.4, and a mark at the whole pixel 100 gives 92, which passes.
        return std::abs(hole.left() - expected.left()) < 1 && std::abs(hole.top() - expected.top()) < 1
            && std::abs(hole.right() - expected.right()) < 1 && std::abs(hole.bottom() - expected.bottom()) < 1;
    });
    ASSERT_TRUE(holed) << "hole " << hole.x() << "," << hole.y() << " " << hole.width() << "x" << hole.height()
                       << " around " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    QQuickItem *layer = statsui::findItem(ui, u"spotlightOverlay"_qs);
    // This is the text for the page's button; the "go to" text would mean that the step had fallen
    // back to the gardens tab.
    EXPECT_EQ(layer->property("coach").toMap().value(u"bodyKey"_qs).toString(), u"tONB_GARDEN_BODY"_qs);
    ui.screenshot(u"onboarding/spotlight_gardens_page"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// The target starts far below the window. The step scrolls it to the middle once and then leaves
// the scrolling to the user.
TEST_F(SpotlightOverlayTest, AControlInAScrollingViewIsScrolledToTheMiddleOnceForItsStep)
{
    ASSERT_TRUE(ui.loadPage(scenes.module(u"ScrollScene"_qs, uR"(
import Hortana.Onboarding
OnboardingOverlayHost {
    Flickable {
        objectName: "scroller"
        anchors.fill: parent
        contentHeight: 2400
        OnboardingTarget {
            objectName: "deepMark"
            y: 1800
            x: 100
            targetId: "createGardenButton"
            Button { text: "Deep down" }
        }
    }
}
)"_qs), u"ScrollScene"_qs, {}, {600, 600}));
    QQuickItem *view = ui.item(u"scroller"_qs);
    QQuickItem *mark = nullptr;
    // The tour starts only after the mark is registered, so the step finds its control from the
    // beginning. The lambda also stores the item for the checks below.
    ASSERT_TRUE(UiHarness::waitFor([&] { return (mark = ui.item(u"deepMark"_qs)) && tour.registry->keyFor(
                                                  hortana::app::OnboardingTargetId::createGardenButton); }));
    tour.startAt(OnboardingStep::createGarden);
    // Centred: the control's middle at the view's middle.
    const qreal centred = 1800 + mark->height() / 2 - 300;
    // The view is 600 high, so its middle is at 300: a button 40 high would need contentY 1800 +
    // 20 - 300 = 1520. The content of 2400 allows up to 1800, so the end of the view does not
    // limit the move.
    ASSERT_TRUE(UiHarness::waitFor([&] { return std::abs(view->property("contentY").toReal() - centred) < 0.5; }));
    ASSERT_TRUE(holeAround(mark));

    // The user scrolls it away: the step does not bring it back.
    view->setProperty("contentY", 0);
    // Gives the step five frames in which it could wrongly scroll back; without them the next
    // check would pass too early.
    UiHarness::waitForFrames(ui.window(), 5);
    EXPECT_EQ(view->property("contentY").toReal(), 0);
    // At contentY 0 the mark lies at y 1800, far below the window's 600. It is still registered,
    // but there is nothing on screen to cut a hole around.
    EXPECT_TRUE(hole().isEmpty()) << "scrolled out of the window, the mark has no hole";
    EXPECT_FALSE(shown(u"spotlightBlockerAbove"_qs)) << "and nothing blocks the way back to it";
}
