// Camera arithmetic: middle of points, fitting, projection to screen offsets.
#include "domain/map/map_utils.h"

#include "domain/map/web_mercator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hortana::domain;

namespace {

// A laid-out map whose camera only moves when told to.
class FakeController final : public MapController
{
public:
    std::optional<MapCamera> cam = MapCamera{{50.0, 10.0}, 12.0, 0.0, QSizeF(400, 400), {}};
    int moves = 0;

    std::optional<MapCamera> camera() const override { return cam; }
    bool moveCamera(const LatLng &center, double zoom) override
    {
        if (!cam)
            return false;
        ++moves;
        cam->center = center;
        cam->zoom = zoom;
        return true;
    }
};

} // namespace

TEST(MapUtilsTest, CalculateCenterIsTheMiddleOfTheBoundingBox)
{
    EXPECT_EQ(MapUtils::calculateCenter({}), (LatLng{48.0, 11.0}));
    EXPECT_EQ(MapUtils::calculateCenter({{50, 10}, {52, 12}}), (LatLng{51.0, 11.0}));
    // Not the mean: a cluster on one side does not pull the middle.
    EXPECT_EQ(MapUtils::calculateCenter({{50, 10}, {50, 10}, {50, 10}, {52, 12}}), (LatLng{51.0, 11.0}));
}

TEST(MapUtilsTest, FitBoundsZoomsFromTheHeldZoomBySpan)
{
    struct Case
    {
        double zoom;
        QList<LatLng> points;
        double expectedZoom;
    };
    const Case cases[] = {
        {20.0, {{50.0, 10.0}, {50.001, 10.001}}, 19.0},
        {5.0, {{40.0, 0.0}, {50.0, 5.0}}, 5.0 - std::log2(10.0001)},
        {2.0, {{-60.0, -170.0}, {60.0, 170.0}}, 1.0},
    };
    for (const auto &c : cases) {
        FakeController controller;
        MapUtils utils(&controller, QSizeF(400, 400), c.zoom);
        ASSERT_TRUE(utils.fitBounds(c.points).has_value());
        EXPECT_NEAR(utils.zoom(), c.expectedZoom, 1e-9);
        EXPECT_NEAR(controller.cam->zoom, c.expectedZoom, 1e-9);
        EXPECT_EQ(controller.cam->center, MapUtils::calculateCenter(c.points));
    }
    EXPECT_NEAR(5.0 - std::log2(10.0001), 1.678, 0.001);
}

TEST(MapUtilsTest, FitBoundsOfNoPointsLeavesTheCameraAlone)
{
    FakeController controller;
    MapUtils utils(&controller, QSizeF(400, 400), 12.0);
    EXPECT_TRUE(utils.fitBounds({}).has_value());
    EXPECT_EQ(controller.moves, 0);
}

TEST(MapUtilsTest, BeforeLayoutCameraReadsFailAsNotRendered)
{
    FakeController controller;
    controller.cam.reset();
    MapUtils utils(&controller, QSizeF(400, 400), 12.0);
    EXPECT_EQ(utils.center().error(), MapError::NotRendered);
    EXPECT_EQ(utils.latLngToScreenPoint({50, 10}).error(), MapError::NotRendered);
    EXPECT_EQ(utils.fitBounds({{50, 10}, {51, 11}}).error(), MapError::NotRendered);
    MapUtils without(nullptr, QSizeF(400, 400), 12.0);
    EXPECT_EQ(without.center().error(), MapError::NotRendered);
}

TEST(MapUtilsTest, TheCameraCentreProjectsToTheMiddleOfTheMap)
{
    FakeController controller;
    MapUtils utils(&controller, QSizeF(640, 480), 12.0);
    const auto middle = utils.latLngToScreenPoint(controller.cam->center);
    ASSERT_TRUE(middle.has_value());
    EXPECT_NEAR(middle->x(), 320.0, 1e-6);
    EXPECT_NEAR(middle->y(), 240.0, 1e-6);
    // East is right, north is up; one degree of longitude at zoom 12 is 2^12·256/360 px.
    const auto east = utils.latLngToScreenPoint({50.0, 11.0});
    EXPECT_NEAR(east->x() - 320.0, std::exp2(12) * 256.0 / 360.0, 1e-6);
    EXPECT_NEAR(east->y(), 240.0, 1e-6);
    EXPECT_LT(utils.latLngToScreenPoint({50.01, 10.0})->y(), 240.0);
}

TEST(WebMercatorTest, ProjectsKnownPointsAndBack)
{
    EXPECT_EQ(WebMercator::project({0, 0}, 0), QPointF(128, 128));
    EXPECT_NEAR(WebMercator::project({WebMercator::maxLatitude, -180}, 1).y(), 0.0, 1e-4);
    for (const LatLng p : {LatLng{51.16, 10.45}, LatLng{-41.0, 173.0}, LatLng{64.5, -12.0}}) {
        const LatLng back = WebMercator::unproject(WebMercator::project(p, 17.3), 17.3);
        EXPECT_NEAR(back.latitude, p.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, p.longitude, 1e-9);
    }
    EXPECT_NEAR(WebMercator::metersPerPixel(60.0, 0.0), 156543.03392 / 2.0, 1e-6);
}
