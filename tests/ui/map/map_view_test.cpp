// The map item's camera, projection and gestures, driven as a user would.
#include "map_scene_fixture.h"

#include "domain/map/map_start_view.h"
#include "domain/map/map_utils.h"
#include "domain/map/web_mercator.h"
#include "presentation/map/garden_map_start_view.h"
#include "services/geocoding/country_bounds.h"

#include <QSignalSpy>

#include <cmath>
#include <memory>
#include <numbers>

using hortana::domain::LatLng;
using hortana::domain::MapUtils;
using hortana::presentation::MapView;

// Adds nothing to the fixture and has no SetUp, so each test opens the map itself with the size
// and zoom its gestures need. The recorder is connected after openMap's own moveTo, so that first
// move is not among the events a test reads.
class MapViewTest : public hortana::test::MapSceneFixture
{
};

// A plain TEST without the fixture: the item is built on the stack with no window and no size, the
// state in which bindings and controllers may already call it. Reads must give empty values and
// camera changes must return false.
TEST(MapViewBeforeLayoutTest, ReadingTheCameraGivesNothingAndMovesAreRefused)
{
    MapView map;
    EXPECT_FALSE(map.isReady());
    EXPECT_FALSE(map.camera().has_value());
    EXPECT_FALSE(map.visibleBoundsVariant().isValid());
    EXPECT_FALSE(map.moveTo(51.0, 11.0, 12.0));
    EXPECT_FALSE(map.rotateTo(30.0));
    EXPECT_FALSE(map.fitBounds({QVariantMap{{u"latitude"_qs, 50.0}, {u"longitude"_qs, 10.0}}}, 8.0));
    // The helper is handed a size and a zoom of its own, yet it still has no centre, because that
    // depends on the map's camera.
    MapUtils utils(&map, QSizeF(400, 400), 12.0);
    EXPECT_FALSE(utils.center().has_value());
    EXPECT_FALSE(utils.latLngToScreenPoint({50, 10}).has_value());
    // The initial camera of a garden without geo data.
    EXPECT_EQ(map.latitude(), 50.0);
    EXPECT_EQ(map.longitude(), 10.0);
    EXPECT_EQ(map.zoom(), 3.0);
}

TEST_F(MapViewTest, TheCameraCentreProjectsToTheMiddleOfTheView)
{
    openMap({640, 480}, 48.2, 11.6, 16.0);
    const auto camera = map->camera();
    ASSERT_TRUE(camera.has_value());
    EXPECT_EQ(camera->size, QSizeF(640, 480));
    MapUtils utils(map, camera->size, camera->zoom);
    const auto middle = utils.latLngToScreenPoint(camera->center);
    ASSERT_TRUE(middle.has_value());
    EXPECT_NEAR(middle->x(), 320.0, 1e-6);
    EXPECT_NEAR(middle->y(), 240.0, 1e-6);
    EXPECT_NEAR(map->project(48.2, 11.6).x(), 320.0, 1e-6);

    // Turned, a point still comes back where it was sent.
    ASSERT_TRUE(map->rotateTo(30.0));
    // The point (100, 50) lies well away from the middle on purpose: the middle stays put at any
    // bearing, so only an off-centre point shows that unproject and project apply the same turn in
    // opposite directions.
    const QVariantMap p = map->unproject(100.0, 50.0);
    const QPointF back = map->project(p.value(u"latitude"_qs).toDouble(), p.value(u"longitude"_qs).toDouble());
    EXPECT_NEAR(back.x(), 100.0, 1e-6);
    EXPECT_NEAR(back.y(), 50.0, 1e-6);
    // This camera was read before rotateTo, so the check is about the bounds of the unturned view.
    EXPECT_TRUE(camera->visibleBounds.contains(camera->center));
}

TEST_F(MapViewTest, FitBoundsShowsTheBoxInsideThePadding)
{
    openMap({800, 600});
    const LatLng a{47.27, 5.87}, b{55.06, 15.04};
    ASSERT_TRUE(map->fitBounds(
        {QVariantMap{{u"latitude"_qs, a.latitude}, {u"longitude"_qs, a.longitude}},
         QVariantMap{{u"latitude"_qs, b.latitude}, {u"longitude"_qs, b.longitude}}},
        32.0));
    // Screen y grows downwards, so the south-west corner has the smallest x and the largest y of
    // the box, and the north-east corner the reverse.
    const QPointF sw = map->toScreen(a), ne = map->toScreen(b);
    // The tighter side touches the padding, the other lies within it.
    EXPECT_GE(sw.x(), 32.0 - 1e-6);
    EXPECT_LE(ne.x(), 800.0 - 32.0 + 1e-6);
    EXPECT_GE(ne.y(), 32.0 - 1e-6);
    EXPECT_LE(sw.y(), 600.0 - 32.0 + 1e-6);
    // The padding leaves 736 by 536 px. In Mercator this box is taller than it is wide, so its
    // height decides the zoom (about 5.9) and the top edge lands on 32. A fit rounded to whole
    // zoom levels would touch neither side and fail here.
    EXPECT_TRUE(std::abs(ne.y() - 32.0) < 1e-6 || std::abs(sw.x() - 32.0) < 1e-6);
    EXPECT_EQ(kinds().last(), MapView::MoveEnd);
}

TEST_F(MapViewTest, AScriptedDragGivesMovesThenMoveEndAndPansTheMap)
{
    openMap();
    const LatLng before{map->latitude(), map->longitude()};
    // Ten steps of 20 px, then a pause before the release, so the map stops where the pointer
    // stops. All the steps together must give a single MoveEnd.
    drag(middle(), middle() + QPointF(200, 0));
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first().kind, MapView::Move);
    EXPECT_EQ(events.first().source, MapView::Gesture);
    EXPECT_EQ(events.last().kind, MapView::MoveEnd);
    EXPECT_EQ(kinds().count(MapView::MoveEnd), 1);
    // Dragging the map to the right brings the west into view.
    EXPECT_LT(map->longitude(), before.longitude);
    EXPECT_NEAR(map->latitude(), before.latitude, 1e-9);
    // What was under the cursor at the start stays under it.
    const QPointF moved = map->toScreen(before);
    // The old centre started at x = 400 and must now be drawn at x = 600, give or take a pixel.
    EXPECT_NEAR(moved.x(), middle().x() + 200, 1.0);
}

TEST_F(MapViewTest, AFastDragFlingsAndEnds)
{
    openMap();
    QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, at(middle()));
    // Covers 200 px in five quick steps of 10 ms and lets go without the pause that drag() makes,
    // so the pointer still has speed at the release.
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(ui.window(), at(middle() + QPointF(i * 40, 0)), 10);
    QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, at(middle() + QPointF(200, 0)));
    // Read right after the release, so that the last check can tell the fling's own travel from
    // what the drag had already moved.
    const double releasedAt = map->longitude();
    ASSERT_TRUE(QTest::qWaitFor([this] { return kinds().contains(MapView::FlingEnd); }, 5000))
        << QDebug::toString(kinds()).toStdString();
    EXPECT_TRUE(kinds().contains(MapView::Fling));
    // The wait above ends once FlingEnd is seen and nothing waits for MoveEnd separately, so the
    // closing MoveEnd has to arrive together with it.
    EXPECT_EQ(events.last().kind, MapView::MoveEnd);
    EXPECT_LT(map->longitude(), releasedAt);
}

TEST_F(MapViewTest, TheWheelZoomsAboutTheCursor)
{
    openMap({800, 600}, 50.0, 10.0, 15.0);
    // Off the middle by 200 px to the right and 150 px up. Half a level enlarges by about 1.41, so
    // zooming about the middle instead would carry the place under the cursor to roughly (683,
    // 88).
    const QPointF cursor(600, 150);
    const QVariantMap under = map->unproject(cursor.x(), cursor.y());
    wheel(cursor, 120);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().kind, MapView::WheelZoom);
    EXPECT_EQ(events.last().source, MapView::Gesture);
    EXPECT_DOUBLE_EQ(map->zoom(), 15.5);
    const QPointF still = map->project(under.value(u"latitude"_qs).toDouble(), under.value(u"longitude"_qs).toDouble());
    EXPECT_NEAR(still.x(), cursor.x(), 1e-6);
    EXPECT_NEAR(still.y(), cursor.y(), 1e-6);
    // An angle of 120 gave half a level, so -240 takes off a whole one: 15.5 becomes 14.5. The
    // zoom is read without waiting, so it must be applied while the event is handled.
    wheel(cursor, -240);
    EXPECT_DOUBLE_EQ(map->zoom(), 14.5);
}

TEST_F(MapViewTest, ADoubleClickZoomsInByOneLevel)
{
    openMap({800, 600}, 50.0, 10.0, 15.0);
    QTest::mouseDClick(ui.window(), Qt::LeftButton, Qt::NoModifier, at(QPointF(200, 200)));
    // Read without a wait, so the new zoom must be set by the time the click returns. Only the
    // level is checked here, not which point stays fixed.
    EXPECT_DOUBLE_EQ(map->zoom(), 16.0);
    EXPECT_TRUE(kinds().contains(MapView::DoubleTapZoom));
    EXPECT_EQ(events.last().kind, MapView::DoubleTapZoomEnd);
}

TEST_F(MapViewTest, ArrowKeysPanInScreenDirectionsAlsoWhenTurned)
{
    openMap();
    ui.click(map);
    // Drops whatever the click recorded, so that the two events counted below are the key's alone.
    events.clear();
    // A place 0.001° east of the centre, about 93 px to its right at zoom 17. Measured again from
    // the new centre after the key, it must have the same x, which shows that the pan changed
    // neither scale nor bearing.
    const QPointF startEast = map->project(map->latitude(), map->longitude() + 0.001);
    ui.key(Qt::Key_Right);
    EXPECT_GT(map->longitude(), 10.0);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].kind, MapView::Move);
    EXPECT_EQ(events[0].source, MapView::Keyboard);
    EXPECT_EQ(events[1].kind, MapView::MoveEnd);
    EXPECT_NEAR(map->project(map->latitude(), map->longitude() + 0.001).x(), startEast.x(), 1e-6);

    // Turned clockwise by 90°, north points right, so "up" on screen is west.
    ASSERT_TRUE(map->rotateTo(90.0));
    const double longitude = map->longitude();
    ui.key(Qt::Key_Up);
    EXPECT_LT(map->longitude(), longitude);
}

TEST_F(MapViewTest, ARightDragTurnsTheMap)
{
    openMap({800, 600});
    // Seen from the middle (400, 300), the pointer starts 200 px to the right and ends 200 px
    // above. That is a quarter turn anticlockwise, and the bearing is reported as 270 rather than
    // -90. The path is a straight line, as only the angle about the middle matters.
    drag(QPointF(600, 300), QPointF(400, 100), 10, Qt::RightButton);
    EXPECT_NEAR(map->bearing(), 270.0, 1.0);
    EXPECT_TRUE(kinds().contains(MapView::Rotate));
    EXPECT_EQ(events.last().kind, MapView::RotateEnd);
}

TEST_F(MapViewTest, ControllerMovesAreReportedAsSuchAndResizesKeepTheCentre)
{
    openMap();
    ASSERT_TRUE(map->moveTo(51.0, 11.0, 12.0));
    EXPECT_EQ(events.first().source, MapView::Controller);
    EXPECT_EQ(events.last().kind, MapView::MoveEnd);
    ASSERT_TRUE(map->rotateTo(45.0));
    EXPECT_TRUE(kinds().contains(MapView::Rotate));
    // Leaves only the events of the resize. The window's new size reaches the item later, through
    // the event loop, hence the wait for SizeChange before the camera is read.
    events.clear();
    ui.window()->resize(600, 500);
    ASSERT_TRUE(QTest::qWaitFor([this] { return kinds().contains(MapView::SizeChange); }));
    EXPECT_DOUBLE_EQ(map->latitude(), 51.0);
    EXPECT_EQ(map->camera()->size, QSizeF(600, 500));
}

TEST_F(MapViewTest, AGardenWithoutGeoDataOpensFittedToTheUsersCountry)
{
    openMap({800, 600}, 50.0, 10.0, 3.0);
    const auto start = hortana::presentation::gardenMapStartView(std::nullopt, 18.0, std::nullopt);
    ASSERT_TRUE(start.fit.has_value());
    ASSERT_TRUE(map->fitBounds(*start.fit, start.fitPadding));
    // Germany's corners lie inside the view, its middle near the view's middle.
    for (const LatLng corner : {LatLng{start.fit->north, start.fit->west}, LatLng{start.fit->south, start.fit->east}}) {
        // The limits are the 32 px padding with 0.1 px of slack: 800 - 32 = 768 across and 600 -
        // 32 = 568 down.
        const QPointF p = map->toScreen(corner);
        EXPECT_GE(p.x(), 31.9);
        EXPECT_LE(p.x(), 768.1);
        EXPECT_GE(p.y(), 31.9);
        EXPECT_LE(p.y(), 568.1);
    }
    // A box as tall as the one in the fitBounds test fills 536 px at about zoom 5.9. The range
    // also rules out the zoom of 3 the map was opened with.
    EXPECT_GT(map->zoom(), 5.0);
    EXPECT_LT(map->zoom(), 6.5);
}

// The box comes from the country table: the user's code in any case and with blanks,
// Germany without a code or for a code the table lacks.
TEST(MapViewStartCountryTest, TheFitIsTheBoxOfTheUsersCountry)
{
    using hortana::presentation::gardenMapStartView;
    const auto germany = hortana::services::CountryBounds::get(u"DE"_qs);
    const auto austria = gardenMapStartView(std::nullopt, 18.0, u" at "_qs);
    ASSERT_TRUE(austria.fit.has_value());
    EXPECT_TRUE(austria.fit->contains({47.8, 13.0}));
    // This is the check that tells Austria from the fallback: the point above also lies within
    // Germany's box, while this one, in the middle of Germany, is outside Austria's.
    EXPECT_FALSE(austria.fit->contains({51.16, 10.45}));
    for (const auto &code : {std::optional<QString>(), std::optional<QString>(u" "_qs), std::optional<QString>(u"xx"_qs)}) {
        const auto view = gardenMapStartView(std::nullopt, 18.0, code);
        ASSERT_TRUE(view.fit.has_value());
        EXPECT_EQ(view.fit->north, germany.north);
        EXPECT_EQ(view.fit->west, germany.west);
    }
    // With a position for the garden there is nothing to fit, even when a country code is given.
    EXPECT_FALSE(gardenMapStartView(hortana::domain::LatLng{48.1, 11.5}, 18.0, u"AT"_qs).fit.has_value());
}

TEST_F(MapViewTest, HoldingThePointerStillGivesALongPressAndNoTap)
{
    openMap();
    QSignalSpy longPresses(map, &MapView::longPressed);
    QSignalSpy taps(map, &MapView::tapped);
    QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, at(QPointF(300, 200)));
    ASSERT_TRUE(longPresses.wait(2000));
    // The late release must not turn the long press into a tap as well, and LongPress must stay
    // the last event, so no MoveEnd may follow it.
    QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, at(QPointF(300, 200)), 600);
    const QVariantMap expected = map->unproject(300, 200);
    EXPECT_NEAR(longPresses.first().at(0).toDouble(), expected.value(u"latitude"_qs).toDouble(), 1e-9);
    EXPECT_EQ(events.last().kind, MapView::LongPress);
    EXPECT_EQ(taps.count(), 0);
}

TEST_F(MapViewTest, APinchZoomsAndTurnsAboutTheFingers)
{
    openMap({800, 600}, 50.0, 10.0, 15.0);
    // The test owns the device it makes.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *screen = device.get();
    const QPointF centre(400, 300);
    const QVariantMap under = map->unproject(centre.x(), centre.y());
    // Both points belong to one statement because the temporary sequence sends its event when it
    // is destroyed at the semicolon. The fingers thus land together, at (350, 300) and (450, 300).
    QTest::touchEvent(ui.window(), screen).press(0, at(centre - QPointF(50, 0))).press(1, at(centre + QPointF(50, 0)));
    // Fingers spread to twice their distance and turn by 90° about their middle.
    for (int i = 1; i <= 10; ++i) {
        const double angle = i * 9.0 * std::numbers::pi / 180.0;
        const double half = 50.0 * (1.0 + i / 10.0);
        // With y growing downwards, a growing angle turns the fingers clockwise, which is a
        // positive bearing. Halfway, at step 5, the angle is 45° and the half distance 75 px, an
        // offset of about (53, 53).
        const QPointF offset(std::cos(angle) * half, std::sin(angle) * half);
        QTest::touchEvent(ui.window(), screen).move(0, at(centre - offset)).move(1, at(centre + offset));
    }
    // Released exactly where the last step left them, (400, 200) and (400, 400), so letting go
    // adds no movement.
    QTest::touchEvent(ui.window(), screen).release(0, at(centre - QPointF(0, 100))).release(1, at(centre + QPointF(0, 100)));
    // The distance grew from 100 to 200 px, and log2(200 / 100) is one level: 15 becomes 16. The
    // tolerances allow for at() rounding the fingers to whole pixels.
    EXPECT_NEAR(map->zoom(), 16.0, 0.01);
    EXPECT_NEAR(map->bearing(), 90.0, 0.5);
    const QPointF still = map->project(under.value(u"latitude"_qs).toDouble(), under.value(u"longitude"_qs).toDouble());
    EXPECT_NEAR(still.x(), centre.x(), 1.0);
    EXPECT_NEAR(still.y(), centre.y(), 1.0);
    EXPECT_TRUE(kinds().contains(MapView::Rotate));
    EXPECT_EQ(events.last().kind, MapView::MoveEnd);
}
