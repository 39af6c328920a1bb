// The measuring tool: line and label only with both points, pins for each point set.
#include "domain/geometry/measure_layers.h"

#include <gtest/gtest.h>

using hortana::domain::GeoPoint;
using hortana::domain::MeasureLayers;

TEST(MeasureLayersTest, ShowsWhatIsSet)
{
    const GeoPoint start{50.0, 10.0};
    const GeoPoint end{50.0002, 10.0004};

    const auto markers = MeasureLayers::buildMeasureMarkers(start, std::nullopt);
    ASSERT_EQ(markers.size(), 1);
    EXPECT_EQ(markers[0].color, u"#F44336");
    EXPECT_TRUE(MeasureLayers::buildMeasurePolyline(start, std::nullopt).isEmpty());
    EXPECT_TRUE(MeasureLayers::buildDistanceLabel(start, std::nullopt, 12.0).isEmpty());
    EXPECT_TRUE(MeasureLayers::buildDistanceLabel(start, end, std::nullopt).isEmpty());

    const auto both = MeasureLayers::buildMeasureMarkers(start, end);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].point, start);
    EXPECT_EQ(both[1].color, u"#2196F3");
    const auto line = MeasureLayers::buildMeasurePolyline(start, end);
    ASSERT_EQ(line.size(), 1);
    EXPECT_EQ(line[0].widthPixels, 3.0);

    const auto label = MeasureLayers::buildDistanceLabel(start, end, 12.0);
    ASSERT_EQ(label.size(), 1);
    EXPECT_EQ(label[0].text, u"12.0 m");
    EXPECT_EQ(label[0].point, (GeoPoint{50.0001, 10.0002}));
}
