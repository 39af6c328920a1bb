// Grid spacing by zoom and the grid's lines.
#include "domain/map/map_grid.h"

#include "domain/map/web_mercator.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(MapGridTest, SpacingTakesTheFirstRowTheZoomReaches)
{
    const std::pair<double, int> cases[] = {{25.0, 1}, {19.0, 1}, {18.5, 2}, {18.0, 2}, {17.99, 5}, {16.0, 10},
                                            {15.2, 20}, {14.0, 50}, {13.5, 100}, {12.0, 200}, {11.9, 500}, {3.0, 500}};
    for (const auto &[zoom, meters] : cases)
        EXPECT_EQ(MapGrid::getNiceGridSize(zoom), meters) << "zoom " << zoom;
}

TEST(MapGridTest, VerticalLinesAreWiderApartInDegreesAtHighLatitudes)
{
    const LatLngBounds view{60.01, 60.0, 10.01, 10.0};
    const auto lines = MapGrid::lines(view, 60.0, 10.0);
    ASSERT_GE(lines.size(), 4);
    // The first two lines are vertical, from the south edge to the north edge.
    EXPECT_EQ(lines[0][0], (LatLng{60.0, 10.0}));
    EXPECT_EQ(lines[0][1], (LatLng{60.01, 10.0}));
    const double lonStep = lines[1][0].longitude - lines[0][0].longitude;
    EXPECT_NEAR(lonStep, 10.0 / (0.5 * 111320.0), 1e-9);
    EXPECT_NEAR(lonStep, 0.00018, 0.000001);
    const auto horizontal = std::find_if(lines.cbegin(), lines.cend(),
                                         [](const auto &l) { return l[0].latitude == l[1].latitude; });
    ASSERT_NE(horizontal, lines.cend());
    const double latStep = (horizontal + 1)->at(0).latitude - horizontal->at(0).latitude;
    EXPECT_NEAR(lonStep / latStep, 2.0, 1e-6);
}

TEST(MapGridTest, AViewOneHundredMetresWideAtZoom19HasAboutOneHundredVerticalLines)
{
    const double latitude = 50.0;
    const double widthDegrees = 100.0 / (std::cos(latitude * 3.1415926535 / 180.0) * 111320.0);
    const LatLngBounds view{latitude + 0.0005, latitude, 10.0 + widthDegrees, 10.0};
    const auto lines = MapGrid::lines(view, latitude, MapGrid::getNiceGridSize(19.0));
    const auto vertical = std::count_if(lines.cbegin(), lines.cend(),
                                        [](const auto &l) { return l[0].longitude == l[1].longitude; });
    EXPECT_NEAR(double(vertical), 100.0, 1.0);
}

TEST(MapGridTest, ADegenerateViewIsCappedAndABadSpacingDrawsNothing)
{
    const LatLngBounds world{80.0, -80.0, 180.0, -180.0};
    const auto lines = MapGrid::lines(world, 0.0, 1.0);
    EXPECT_EQ(lines.size(), 2 * MapGrid::maxLinesPerDirection);
    EXPECT_TRUE(MapGrid::lines(world, 0.0, 0.0).isEmpty());
    EXPECT_TRUE(MapGrid::lines(world, 0.0, -5.0).isEmpty());
}
