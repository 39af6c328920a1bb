// The garden map's first view.
#include "domain/map/map_start_view.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {
const LatLngBounds austria{49.02, 46.37, 17.16, 9.53};
}

TEST(MapStartViewTest, AGardenWithGeoDataOpensOnItsOwnViewWithoutAFit)
{
    const MapStartView view = MapStartView::forGarden(LatLng{48.1, 11.5}, 18.5, austria);
    EXPECT_EQ(view.center, (LatLng{48.1, 11.5}));
    EXPECT_EQ(view.zoom, 18.5);
    EXPECT_FALSE(view.fit.has_value());
}

TEST(MapStartViewTest, AGardenWithoutGeoDataOpensOnTheDefaultViewFittedToTheCountry)
{
    const MapStartView view = MapStartView::forGarden(std::nullopt, 18.5, austria);
    EXPECT_EQ(view.center, (LatLng{50.0, 10.0}));
    EXPECT_EQ(view.zoom, 3.0);
    ASSERT_TRUE(view.fit.has_value());
    EXPECT_TRUE(view.fit->contains({47.8, 13.0}));
    EXPECT_EQ(view.fitPadding, 32.0);
}
