// A cached group of map layers: drawn once for a camera, it pans, turns and
// zooms as one picture, shows what plain layers show, and is drawn anew when
// the view strays off it, a zoom scales it too far, the camera rests or its
// content changes.
#include "support/ui_harness.h"

#include "domain/map/web_mercator.h"
#include "presentation/map/map_layer_cache.h"
#include "presentation/map/map_view.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using hortana::domain::LatLng;
using hortana::domain::WebMercator;
using hortana::presentation::MapLayerCache;
using hortana::presentation::MapView;
using hortana::presentation::MapViewport;
using hortana::presentation::MarkerLayer;
using hortana::test::UiHarness;

namespace {

MapViewport cameraAt(LatLng centre, double zoom, double bearing)
{
    return {WebMercator::project(centre, zoom), zoom, bearing, QSizeF(800, 600)};
}

} // namespace

TEST(MapViewportTest, AScreenPointOfOneCameraLandsWhereTheOtherShowsTheSameWorldPoint)
{
    const MapViewport from = cameraAt({50.0, 10.0}, 18.0, 0.0);
    const struct
    {
        const char *name;
        MapViewport to;
    } cases[] = {
        {"pan", cameraAt({50.0003, 10.0004}, 18.0, 0.0)},
        {"zoom in", cameraAt({50.0, 10.0}, 18.4, 0.0)},
        {"zoom out and pan", cameraAt({49.9998, 10.0002}, 17.3, 0.0)},
        {"turn", cameraAt({50.0, 10.0}, 18.0, 30.0)},
        {"turn past north", cameraAt({50.0001, 9.9999}, 18.2, 350.0)},
    };
    const LatLng points[] = {{50.0, 10.0}, {50.0005, 9.9993}, {49.9996, 10.0008}};
    for (const auto &c : cases) {
        const QTransform t = from.screenTo(c.to);
        for (const LatLng &p : points) {
            const QPointF expected = c.to.toScreen(p);
            const QPointF got = t.map(from.toScreen(p));
            EXPECT_NEAR(got.x(), expected.x(), 1e-6) << c.name;
            EXPECT_NEAR(got.y(), expected.y(), 1e-6) << c.name;
        }
    }
}

class MapLayerCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QQmlComponent component(&ui.engine());
        component.setData(R"(
import QtQuick
import Hortana.Map
Window {
    width: 800; height: 600; visible: true
    property alias cached: cache.cached
    property color plantColor: "#C62828"
    MapView {
        objectName: "map"
        anchors.fill: parent
        backgroundColor: "#E0E0E0"
        latitude: 50; longitude: 10; zoom: 18
        MapLayerCache {
            id: cache
            objectName: "cache"
            layer.enabled: cache.cached
            layer.smooth: true
            PolygonLayer {
                polygons: [{ points: [{latitude: 49.9998, longitude: 9.9997}, {latitude: 50.0002, longitude: 9.9997},
                                      {latitude: 50.0002, longitude: 10.0003}, {latitude: 49.9998, longitude: 10.0003}],
                             fillColor: "#2E7D32", borderColor: "#2E7D32", borderWidth: 0 }]
            }
            MarkerLayer {
                objectName: "plants"
                upright: true
                tappable: true
                markers: [{ latitude: 50, longitude: 10, width: 24, height: 24, fillColor: plantColor, key: "apple" },
                          { latitude: 50.0006, longitude: 10.0009, width: 24, height: 24, fillColor: plantColor, key: "pear" }]
            }
        }
    }
}
)",
                          QUrl(u"qrc:/test/MapLayerCache.qml"_qs));
        root.reset(component.create());
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        window = qobject_cast<QQuickWindow *>(root.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        map = window->findChild<MapView *>(u"map"_qs);
        cache = window->findChild<MapLayerCache *>(u"cache"_qs);
        plants = window->findChild<MarkerLayer *>(u"plants"_qs);
        ASSERT_TRUE(map && cache && plants);
        ASSERT_TRUE(QTest::qWaitFor([this] { return map->isReady(); }));
        settle();
    }

    // Lets polish, sync and a few frames pass.
    void settle() { UiHarness::waitForFrames(window, 3); }

    [[nodiscard]] bool drawnForTheMapsCamera() const { return cache->viewport() == map->viewport(); }

    UiHarness ui;
    std::unique_ptr<QObject> root;
    QQuickWindow *window = nullptr;
    MapView *map = nullptr;
    MapLayerCache *cache = nullptr;
    MarkerLayer *plants = nullptr;
};

TEST_F(MapLayerCacheTest, APanMovesThePictureDrawnBeforeAndShowsWhatPlainLayersShow)
{
    ASSERT_TRUE(drawnForTheMapsCamera());
    const MapViewport drawn = cache->viewport();
    // 100 px east, 60 px south: well inside the margin.
    const LatLng target = map->toLatLng(QPointF(500, 360));
    ASSERT_TRUE(map->moveTo(target.latitude, target.longitude));
    settle();
    EXPECT_EQ(cache->viewport(), drawn) << "a pan inside the margin draws nothing anew";
    const QImage panned = window->grabWindow();

    // The same view from plain layers.
    root->setProperty("cached", false);
    settle();
    EXPECT_TRUE(drawnForTheMapsCamera());
    const QImage plain = window->grabWindow();
    ASSERT_EQ(panned.size(), plain.size());
    int differing = 0;
    for (int y = 0; y < plain.height(); y += 2) {
        for (int x = 0; x < plain.width(); x += 2) {
            const QColor a = panned.pixelColor(x, y), b = plain.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24)
                ++differing;
        }
    }
    // Antialiased edges may differ by a pixel's rounding; the shapes may not.
    EXPECT_LT(differing, 60);
    plain.save(qEnvironmentVariable("HORTANA_SCREENSHOT_DIR") + u"/map_layer_cache_plain.png"_qs);
    const QPointF apple = map->project(50, 10);
    EXPECT_EQ(panned.pixelColor(apple.toPoint()), QColor(0xC6, 0x28, 0x28));
    panned.save(qEnvironmentVariable("HORTANA_SCREENSHOT_DIR") + u"/map_layer_cache_panned.png"_qs);
}

TEST_F(MapLayerCacheTest, TapsHitWhereTheMovedPictureShowsAMarker)
{
    QSignalSpy taps(plants, &MarkerLayer::tapped);
    const LatLng target = map->toLatLng(QPointF(460, 330));
    ASSERT_TRUE(map->moveTo(target.latitude, target.longitude));
    settle();
    const QPoint pear = map->project(50.0006, 10.0009).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pear);
    ASSERT_EQ(taps.count(), 1);
    EXPECT_EQ(taps.first().at(1).toString(), u"pear");
}

TEST_F(MapLayerCacheTest, ThePictureIsDrawnAnewWhenTheViewStraysTheZoomScalesTooFarOrTheCameraRests)
{
    const MapViewport drawn = cache->viewport();
    // Past the margin: the view would show what was never drawn.
    const LatLng far = map->toLatLng(QPointF(400 + 800 * 0.5 + cache->margin(), 300));
    ASSERT_TRUE(map->moveTo(far.latitude, far.longitude));
    EXPECT_TRUE(drawnForTheMapsCamera());
    EXPECT_NE(cache->viewport(), drawn);

    // A small zoom scales the picture and draws anew only once the camera rests.
    ASSERT_TRUE(map->moveTo(map->latitude(), map->longitude(), map->zoom() + 0.2));
    EXPECT_FALSE(drawnForTheMapsCamera());
    EXPECT_NEAR(cache->scale(), std::exp2(0.2), 1e-9);
    EXPECT_TRUE(QTest::qWaitFor([this] { return drawnForTheMapsCamera(); }, 5000));
    EXPECT_DOUBLE_EQ(cache->scale(), 1.0);

    // Zooming in by more than the picture may be scaled up draws at once.
    ASSERT_TRUE(map->moveTo(map->latitude(), map->longitude(), map->zoom() + 0.6));
    EXPECT_TRUE(drawnForTheMapsCamera());

    // A zoom out whose view the picture no longer covers draws at once too.
    ASSERT_TRUE(map->moveTo(map->latitude(), map->longitude(), map->zoom() - 0.9));
    EXPECT_TRUE(drawnForTheMapsCamera());

    // A turn rests like a zoom: the upright markers stand upright again.
    ASSERT_TRUE(map->rotateTo(20));
    EXPECT_FALSE(drawnForTheMapsCamera());
    EXPECT_DOUBLE_EQ(cache->rotation(), 20.0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return drawnForTheMapsCamera(); }, 5000));
    EXPECT_DOUBLE_EQ(cache->rotation(), 0.0);
}

TEST_F(MapLayerCacheTest, AChangedLayerShowsInThePictureWithoutACameraChange)
{
    const QPoint apple = map->project(50, 10).toPoint();
    ASSERT_EQ(window->grabWindow().pixelColor(apple), QColor(0xC6, 0x28, 0x28));
    root->setProperty("plantColor", QColor(0x15, 0x65, 0xC0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->grabWindow().pixelColor(apple) == QColor(0x15, 0x65, 0xC0); },
                                5000));
}

TEST_F(MapLayerCacheTest, UncachedTheLayersFollowEveryCameraChange)
{
    root->setProperty("cached", false);
    const QList<std::function<void()>> moves = {
        [this] { map->moveTo(50.0001, 10.0001); },
        [this] { map->moveTo(50.0001, 10.0001, 18.1); },
        [this] { map->rotateTo(5); },
    };
    for (const auto &move : moves) {
        move();
        EXPECT_TRUE(drawnForTheMapsCamera());
        EXPECT_DOUBLE_EQ(cache->scale(), 1.0);
        EXPECT_DOUBLE_EQ(cache->rotation(), 0.0);
        EXPECT_EQ(cache->position(), QPointF(-cache->margin(), -cache->margin()));
    }
}
