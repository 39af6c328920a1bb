// The shared buttons, the expandable header, the delete question and the
// full-window photo in real scenes.
#include "support/qml_scenes.h"
#include "support/ui_harness.h"

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using hortana::test::UiHarness;

namespace {

// Drives the shared QML controls through a UiHarness: load a scene or popup, find its items by
// name, click them and read properties back. Inline scenes go through QmlScenes as modules of
// their own, while the dialog and the photo view are loaded from Hortana.Core and stay closed
// until open is invoked. State that changes with the click is read at once; state that follows an
// animation, a transition or a load is polled with waitFor. pageOf returns the loaded scene's
// root, whose custom properties count the clicks.
QObject *pageOf(const UiHarness &ui)
{
    return ui.window()->property("page").value<QObject *>();
}

} // namespace

TEST(NavSharedButtonsTest, EachButtonRunsItsActionAndTheTapWrapperPassesTapsOn)
{
    // Declared before the harness, so it is destroyed after it and the scene module outlives the
    // engine that loaded it.
    hortana::test::QmlScenes scenes;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(scenes.module(u"ButtonScene"_qs, uR"(
Column {
    id: scene
    property int custom: 0
    property int login: 0
    property int icon: 0
    property int taps: 0
    width: 360
    spacing: 12
    padding: 12
    CustomButton { width: 336; text: "SAVE"; onClicked: scene.custom++ }
    LoginCustomButton { width: 336; text: "Sign in"; onClicked: scene.login++ }
    CustomIconButton { iconName: "add"; tooltipKey: "tDELETE"; onClicked: scene.icon++ }
    Tappable {
        objectName: "tapArea"
        label: "moistmax"
        onTapped: scene.taps++
        Label { text: "Moisture"; padding: 8 }
    }
})"_qs),
                            u"ButtonScene"_qs, {}, {360, 320}))
        << ui.errors().join(u'\n').toStdString();
    QObject *scene = pageOf(ui);
    QQuickItem *custom = ui.item(u"customButton"_qs);
    EXPECT_EQ(custom->height(), 40);
    EXPECT_EQ(ui.item(u"customButtonText"_qs)->property("font").value<QFont>().letterSpacing(), 4);
    EXPECT_EQ(ui.item(u"loginCustomButton"_qs)->height(), 50);
    QQuickItem *icon = ui.item(u"customIconButton"_qs);
    EXPECT_EQ(icon->width(), 44);
    ASSERT_TRUE(ui.click(custom));
    ASSERT_TRUE(ui.click(u"loginCustomButton"_qs));
    ASSERT_TRUE(ui.click(icon));
    ASSERT_TRUE(ui.click(u"tapArea"_qs));
    // Each control was clicked once and has its own counter, so a click that fires twice or
    // reaches a neighbour leaves a number other than 1.
    EXPECT_EQ(scene->property("custom").toInt(), 1);
    EXPECT_EQ(scene->property("login").toInt(), 1);
    EXPECT_EQ(scene->property("icon").toInt(), 1);
    EXPECT_EQ(scene->property("taps").toInt(), 1);
    ui.screenshot(u"shared_buttons"_qs);
}

TEST(NavExpandableHeaderTest, TwoQuickTogglesEndExpandedWithTheArrowAtHalfATurn)
{
    hortana::test::QmlScenes scenes;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(scenes.module(u"HeaderScene"_qs, uR"(
CustomExpandableHeader {
    width: 360
    headerTopPadding: 8
    headerBottomPadding: 8
    animationDuration: 200
    headerContent: Label { text: "Recent events"; font.bold: true }
    bodyContent: Rectangle { objectName: "headerBodyContent"; height: 120; color: "#c8e6c9" }
})"_qs),
                            u"HeaderScene"_qs, {}, {360, 260}))
        << ui.errors().join(u'\n').toStdString();
    QObject *header = ui.object(u"customExpandableHeader"_qs);
    QQuickItem *body = ui.item(u"expandableHeaderBody"_qs);
    EXPECT_TRUE(header->property("expanded").toBool());
    // Turns are fractions of a full circle: 0.5 of 360 degrees is the rotation of 180 on the
    // arrow.
    EXPECT_DOUBLE_EQ(header->property("iconTurns").toDouble(), 0.5);
    EXPECT_EQ(ui.item(u"expandableHeaderArrow"_qs)->rotation(), 180);
    EXPECT_EQ(body->height(), 120);

    ASSERT_TRUE(ui.click(u"expandableHeaderRow"_qs));
    // The flag flips with the click itself, while progress, turns and height follow over the 200
    // ms animation, so only the flag can be read without waiting.
    EXPECT_FALSE(header->property("expanded").toBool());
    // Turned back while it is closing.
    ASSERT_TRUE(UiHarness::waitFor([&] { return header->property("progress").toDouble() < 1.0; }));
    // Waiting only until progress drops below 1, not until it reaches 0, puts this click inside
    // the closing animation.
    ASSERT_TRUE(ui.click(u"expandableHeaderRow"_qs));
    EXPECT_TRUE(header->property("expanded").toBool());
    // Both values must settle in the same poll; the exact 0.5 can be compared because an animation
    // ends on its target value.
    ASSERT_TRUE(UiHarness::waitFor([&] { return header->property("iconTurns").toDouble() == 0.5 && body->height() == 120; }, 2000));
    EXPECT_EQ(body->opacity(), 1.0);

    ASSERT_TRUE(ui.click(u"expandableHeaderRow"_qs));
    // Collapsed means the body is hidden, not just low, and the arrow is back at 0 turns.
    ASSERT_TRUE(UiHarness::waitFor([&] { return header->property("iconTurns").toDouble() == 0 && !body->isVisible(); }, 2000));
    ui.screenshot(u"expandable_header_collapsed"_qs);
}

TEST(NavConfirmDeleteTest, DismissingAnswersNothingAndTheButtonsAnswerYesOrNo)
{
    struct Case
    {
        QString press; // "" dismisses by a tap outside
        // The argument of every answered signal in order; an empty list means the signal must not
        // fire, which keeps a dismissal apart from a "no".
        QVariantList answers;
    };
    const Case cases[] = {
        {u"confirmDeleteYes"_qs, {true}},
        {u"confirmDeleteNo"_qs, {false}},
        {QString(), {}},
    };
    for (const Case &c : cases) {
        // A fresh window for each case, so no closed dialog or earlier answer carries over.
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Core"_qs, u"ConfirmDeleteDialog"_qs,
                                 {{u"title"_qs, u"Delete comment"_qs}, {u"message"_qs, u"Are you sure?"_qs}}, {480, 400}))
            << ui.errors().join(u'\n').toStdString();
        QObject *dialog = ui.object(u"confirmDeleteDialog"_qs);
        // Attached before the dialog opens, so an answer sent too early is counted as well.
        QSignalSpy answered(dialog, SIGNAL(answered(bool)));
        QMetaObject::invokeMethod(dialog, "open");
        // A popup reports opened only once its enter transition is over, so the click does not
        // meet a moving dialog.
        ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
        EXPECT_EQ(ui.item(u"confirmDeleteTitle"_qs)->property("text").toString(), u"Delete comment");
        if (c.press.isEmpty()) {
            ui.screenshot(u"confirm_delete_dialog"_qs);
            QTest::mouseClick(ui.window(), Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            ASSERT_TRUE(ui.click(c.press));
        }
        ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
        // Comparing the whole list also checks the count: a "yes" sent twice gives two entries and
        // fails.
        QVariantList got;
        for (const QList<QVariant> &call : answered)
            got << call.first();
        EXPECT_EQ(got, c.answers) << c.press.toStdString();
    }
}

TEST(NavFullScreenImageTest, APhotoThatFailsShowsTheErrorIconAndCloseStillCloses)
{
    // Nothing listens on the discard port: the load fails at once.
    const QString missing = u"http://127.0.0.1:9/gone.jpg"_qs;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Core"_qs, u"FullScreenImageView"_qs, {{u"imageUrl"_qs, missing}}, {640, 480}))
        << ui.errors().join(u'\n').toStdString();
    QObject *view = ui.object(u"fullScreenImageView"_qs);
    QMetaObject::invokeMethod(view, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return view->property("opened").toBool(); }));
    QQuickItem *error = ui.item(u"fullScreenError"_qs);
    // The load fails asynchronously, so the icon appears some time after the view has opened.
    ASSERT_TRUE(UiHarness::waitFor([&] { return error->isVisible(); }));
    EXPECT_EQ(error->property("font").value<QFont>().pixelSize(), 50);
    EXPECT_EQ(error->property("color").value<QColor>(), QColor(Qt::white));
    QQuickItem *close = ui.item(u"fullScreenClose"_qs);
    // Maps the button's top right corner to window coordinates: 20 px in from the right edge (640
    // - 20 = 620) and 40 px down.
    const QPointF corner = close->mapToScene(QPointF(close->width(), 0));
    EXPECT_EQ(corner.y(), 40);
    EXPECT_EQ(corner.x(), 640 - 20);
    ui.screenshot(u"full_screen_image_error"_qs);
    ASSERT_TRUE(ui.click(close));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !view->property("visible").toBool(); }));
}
