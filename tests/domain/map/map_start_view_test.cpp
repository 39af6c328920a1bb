// The garden map's first view.
#include "domain/map/map_start_view.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(MapStartViewTest, AGardenWithGeoDataOpensOnItsOwnViewWithoutAFit)
{
    const MapStartView view = MapStartView::forGarden(LatLng{48.1, 11.5}, 18.5, u"AT"_qs);
    EXPECT_EQ(view.center, (LatLng{48.1, 11.5}));
    EXPECT_EQ(view.zoom, 18.5);
    EXPECT_FALSE(view.fit.has_value());
}

TEST(MapStartViewTest, AGardenWithoutGeoDataOpensOnTheDefaultViewFittedToTheCountry)
{
    const MapStartView austria = MapStartView::forGarden(std::nullopt, 18.5, u"at"_qs);
    EXPECT_EQ(austria.center, (LatLng{50.0, 10.0}));
    EXPECT_EQ(austria.zoom, 3.0);
    ASSERT_TRUE(austria.fit.has_value());
    EXPECT_TRUE(austria.fit->contains({47.8, 13.0}));
    EXPECT_EQ(austria.fitPadding, 32.0);
    // No user or no code: Germany.
    for (const auto &code : {std::optional<QString>(), std::optional<QString>(u" "_qs)}) {
        const MapStartView view = MapStartView::forGarden(std::nullopt, 18.5, code);
        ASSERT_TRUE(view.fit.has_value());
        EXPECT_TRUE(view.fit->contains({51.16, 10.45}));
    }
    // A code the bounds lookup does not know: the default view, unfitted.
    EXPECT_FALSE(MapStartView::forGarden(std::nullopt, 18.5, u"XX"_qs).fit.has_value());
}
