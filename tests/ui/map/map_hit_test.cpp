// Hit testing: handles first, then tap targets topmost first, else a tap at a
// coordinate; handles can be dragged.
#include "map_scene_fixture.h"

#include "presentation/map/handle_layer.h"
#include "presentation/map/marker_layer.h"

#include <QSignalSpy>

using hortana::domain::LatLng;
using hortana::presentation::HandleLayer;
using hortana::presentation::MapMarker;
using hortana::presentation::MarkerLayer;
using hortana::presentation::MapView;

namespace {

MapMarker target(LatLng at, const QString &key, double size = 30)
{
    MapMarker marker;
    marker.position = at;
    marker.size = QSizeF(size, size);
    marker.fillColor = Qt::red;
    marker.key = key;
    return marker;
}

} // namespace

class MapHitTest : public hortana::test::MapSceneFixture
{
protected:
    void SetUp() override
    {
        openMap({800, 600}, 50.0, 10.0, 18.0);
        lower = new MarkerLayer(map);
        lower->setTappable(true);
        upper = new MarkerLayer(map);
        upper->setTappable(true);
        handles = new HandleLayer(map);
        // Two overlapping targets in different layers, one in the lower alone.
        const LatLng centre{50.0, 10.0};
        lower->setMarkers({target(centre, u"lower-centre"_qs), target(pointAt({500, 300}), u"lower-right"_qs)});
        upper->setMarkers({target(centre, u"upper-centre"_qs, 20)});
        frames();
    }

    [[nodiscard]] LatLng pointAt(QPointF screen) const { return map->toLatLng(screen); }

    MarkerLayer *lower = nullptr;
    MarkerLayer *upper = nullptr;
    HandleLayer *handles = nullptr;
};

TEST_F(MapHitTest, TheTopmostTargetTakesTheTapThenLowerOnesThenTheMap)
{
    QSignalSpy upperTaps(upper, &MarkerLayer::tapped);
    QSignalSpy lowerTaps(lower, &MarkerLayer::tapped);
    QSignalSpy mapTaps(map, &MapView::tapped);

    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, at(middle()));
    ASSERT_EQ(upperTaps.count(), 1);
    EXPECT_EQ(upperTaps.first().at(1).toString(), u"upper-centre");
    EXPECT_EQ(lowerTaps.count(), 0);

    // Inside the lower's bigger circle box but outside the upper's.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, at(middle() + QPointF(13, 0)));
    ASSERT_EQ(lowerTaps.count(), 1);
    EXPECT_EQ(lowerTaps.first().at(1).toString(), u"lower-centre");

    const QPointF empty(150, 450);
    const LatLng expected = pointAt(empty);
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, at(empty));
    ASSERT_EQ(mapTaps.count(), 1);
    EXPECT_NEAR(mapTaps.first().at(0).toDouble(), expected.latitude, 1e-7);
    EXPECT_NEAR(mapTaps.first().at(1).toDouble(), expected.longitude, 1e-7);
    EXPECT_EQ(events.last().kind, MapView::Tap);
    EXPECT_EQ(upperTaps.count() + lowerTaps.count(), 2);
}

TEST_F(MapHitTest, HandlesComeBeforeTargetsAndTargetsOnlyWhenTappable)
{
    handles->setHandles({LatLng{50.0, 10.0}});
    EXPECT_EQ(map->hitTestAt(middle().x(), middle().y()).value(u"kind"_qs).toString(), u"handle");
    handles->setHandles({});
    const QVariantMap hit = map->hitTestAt(middle().x(), middle().y());
    EXPECT_EQ(hit.value(u"kind"_qs).toString(), u"target");
    EXPECT_EQ(hit.value(u"key"_qs).toString(), u"upper-centre");
    upper->setTappable(false);
    EXPECT_EQ(map->hitTestAt(middle().x(), middle().y()).value(u"key"_qs).toString(), u"lower-centre");
    lower->setVisible(false);
    EXPECT_EQ(map->hitTestAt(middle().x(), middle().y()).value(u"kind"_qs).toString(), u"map");
}

TEST_F(MapHitTest, TargetsOfATurnedMapAreHitWhereTheyAreDrawn)
{
    ASSERT_TRUE(map->rotateTo(30.0));
    const LatLng right = lower->markers().at(1).position;
    const QPointF where = map->toScreen(right);
    EXPECT_NE(where.toPoint(), QPoint(500, 300));
    EXPECT_EQ(map->hitTestAt(where.x(), where.y()).value(u"key"_qs).toString(), u"lower-right");
    EXPECT_EQ(map->hitTestAt(500, 300).value(u"kind"_qs).toString(), u"map");
}

TEST_F(MapHitTest, DraggingAHandleMovesItAndReportsWhereItEnded)
{
    handles->setHandles({pointAt({300, 300}), pointAt({500, 400})});
    frames();
    QSignalSpy ended(handles, &HandleLayer::dragEnded);
    QSignalSpy mapTaps(map, &MapView::tapped);
    const double latitude = map->latitude();
    drag({500, 400}, {560, 350});
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.first().at(0).toInt(), 1);
    const LatLng expected = pointAt({560, 350});
    EXPECT_NEAR(ended.first().at(1).toDouble(), expected.latitude, 1e-7);
    EXPECT_NEAR(ended.first().at(2).toDouble(), expected.longitude, 1e-7);
    EXPECT_EQ(handles->handles().at(1), expected);
    // The map itself did not pan and saw no tap.
    EXPECT_DOUBLE_EQ(map->latitude(), latitude);
    EXPECT_EQ(mapTaps.count(), 0);
    EXPECT_EQ(handles->draggedIndex(), -1);
}

TEST_F(MapHitTest, AHandlePressedStillIsATapOrHeldALongPressAndNeverADropOrAPan)
{
    handles->setHandles({pointAt({300, 300}), pointAt({500, 400})});
    handles->setProperty("longPressEnabled", true);
    frames();
    QSignalSpy ended(handles, &HandleLayer::dragEnded);
    QSignalSpy taps(handles, &HandleLayer::tapped);
    QSignalSpy longPresses(handles, &HandleLayer::longPressed);
    QSignalSpy mapTaps(map, &MapView::tapped);
    QSignalSpy mapLongPresses(map, &MapView::longPressed);
    const LatLng before = handles->handles().at(1);

    // A press and release without moving: a tap of the handle.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, at({501, 401}));
    ASSERT_EQ(taps.count(), 1);
    EXPECT_EQ(taps.first().at(0).toInt(), 1);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(handles->handles().at(1), before);
    EXPECT_EQ(handles->draggedIndex(), -1);

    // Held: a long press, and letting go afterwards adds nothing.
    QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, at({300, 300}));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&longPresses] { return longPresses.count() == 1; }));
    QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, at({300, 300}), 20);
    EXPECT_EQ(longPresses.first().at(0).toInt(), 0);
    EXPECT_EQ(taps.count(), 1);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(handles->draggedIndex(), -1);
    EXPECT_EQ(mapTaps.count(), 0);
    EXPECT_EQ(mapLongPresses.count(), 0);

    // A drag of a handle is still a drop, with no tap.
    drag({500, 400}, {540, 380});
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(taps.count(), 1);
    EXPECT_EQ(longPresses.count(), 1);
}
