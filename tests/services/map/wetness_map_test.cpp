// The wetness picture: its colour ramp, the flow directions, and the pictures of
// flat and shaped ground by each method.
#include "services/map/terrain/wetness_map.h"
#include "services/map/terrain_tiles_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hortana;
using namespace hortana::test::terrain;
using services::WetnessMethod;
using services::WetnessRgb;
using hortana::test::MapServicesStandIn;
using Ground = MapServicesStandIn::TerrainGround;

namespace {

// Builds the input over a box around the demo garden. The tiles are made for map zoom 18, which
// the cover caps at 15; tileZoom must name that same zoom, or the heights would be looked up in
// the wrong tiles.
services::WetnessInput inputOver(const Ground &ground, WetnessMethod method, double metres = 300)
{
    services::WetnessInput input;
    input.bounds = aroundDemoGarden(metres);
    input.tileZoom = 15;
    input.method = method;
    input.tiles = groundTiles(input.bounds, 18.0, ground);
    return input;
}

bool onRing(int i, int j, int g)
{
    return i == 0 || j == 0 || i == g - 1 || j == g - 1;
}

} // namespace

TEST(WetnessMapTest, TheRampGivesTheStopsAndMixesBetweenThem)
{
    struct Case
    {
        double value;
        WetnessRgb rgb;
        int alpha;
    };
    // 0.7 lies between the stops 0.45 and 1.0, at 0.25 / 0.55 ≈ 0.4545 of the way: red 15 × 0.4545
    // ≈ 7, green 195 − 150 × 0.4545 ≈ 127, blue 200 − 25 × 0.4545 ≈ 189. The alphas fit 90 + 145 ×
    // |value|: −0.2 gives 119, and −0.55 gives 169.75, rounded to 170. Values of ±3 are held at
    // ±1.
    const Case cases[] = {
        {0.0, {150, 215, 120}, 90},  {1.0, {15, 45, 175}, 235},   {-1.0, {215, 80, 0}, 235},
        {0.45, {0, 195, 200}, 155},  {0.7, {7, 127, 189}, 192},   {-0.2, {240, 225, 75}, 119},
        {-0.55, {245, 150, 30}, 170}, {3.0, {15, 45, 175}, 235},  {-3.0, {215, 80, 0}, 235},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(services::wetnessRamp(c.value), c.rgb) << c.value;
        const QRgb pixel = services::wetnessPixel(c.value);
        EXPECT_EQ(qAlpha(pixel), c.alpha) << c.value;
        EXPECT_EQ((WetnessRgb{qRed(pixel), qGreen(pixel), qBlue(pixel)}), c.rgb) << c.value;
    }
    // NaN gives a fully transparent pixel, unlike 0.0, which is drawn with alpha 90.
    EXPECT_EQ(services::wetnessPixel(std::nan("")), qRgba(0, 0, 0, 0));
}

TEST(WetnessMapTest, ATieOfSteepestDescentsPassesTheFlowNorth)
{
    // One column: the middle cell drops 5 m both to the north and to the south.
    const services::HeightGrid column{3, 1, {5.0, 10.0, 5.0}};
    const std::vector<double> flow = services::flowAccumulation(column, 2.0);
    // Each cell starts with 1 and hands its total to one lower neighbour. The middle's 1 goes
    // whole to row 0, the north, making 2 there; the tie does not split it.
    EXPECT_EQ(flow, (std::vector<double>{2.0, 1.0, 1.0}));
    // The steeper side wins over the earlier direction; flats pass nothing on.
    EXPECT_EQ(services::flowAccumulation({3, 1, {6.0, 10.0, 5.0}}, 2.0), (std::vector<double>{1.0, 1.0, 2.0}));
    EXPECT_EQ(services::flowAccumulation({1, 3, {7.0, 7.0, 7.0}}, 2.0), (std::vector<double>{1.0, 1.0, 1.0}));
    // A straight neighbour beats a diagonal of the same fall: its distance is shorter.
    const services::HeightGrid square{2, 2, {9.0, 8.0, 8.0, 8.0}};
    // Heights are stored row by row, so index 2 is the cell directly south of the 9.0. The eastern
    // cell at index 1 has the same fall and distance, so this also fixes that south comes before
    // east in a tie.
    EXPECT_EQ(services::flowAccumulation(square, 1.0)[2], 2.0);
}

TEST(WetnessMapTest, FlatGroundByCurvatureIsATransparentPictureStillPlaced)
{
    // Flat ground is left undrawn, not painted as ramp value 0, whose alpha would be 90.
    const auto picture = services::computeWetnessPng(inputOver(Ground::flat(400), WetnessMethod::curvature));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(96, 96));
    EXPECT_FALSE(picture->png.isEmpty());
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(picture->png, "PNG"));
    EXPECT_EQ(decoded.size(), QSize(96, 96));
    for (int i = 0; i < 96; ++i) {
        // pixel() takes x first, hence column j before row i. The fatal assertion ends the test at
        // the first wrong pixel instead of reporting up to 9216 of them.
        for (int j = 0; j < 96; ++j)
            ASSERT_EQ(qAlpha(picture->image.pixel(j, i)), 0) << i << ',' << j;
    }
}

TEST(WetnessMapTest, TwiLeavesTheOuterRingEmptyAndCombinedShowsCurvatureThere)
{
    const Ground shaped;
    const auto twi = services::computeWetnessPng(inputOver(shaped, WetnessMethod::twi));
    const auto curvature = services::computeWetnessPng(inputOver(shaped, WetnessMethod::curvature));
    const auto combined = services::computeWetnessPng(inputOver(shaped, WetnessMethod::combined));
    ASSERT_TRUE(twi && curvature && combined);
    int innerShown = 0;
    for (int i = 0; i < 96; ++i) {
        for (int j = 0; j < 96; ++j) {
            const QRgb t = twi->image.pixel(j, i);
            if (onRing(i, j, 96)) {
                ASSERT_EQ(qAlpha(t), 0) << i << ',' << j;
                // Where twi has no value, combined must match curvature exactly, colour and alpha,
                // with no weakening for the absent part.
                ASSERT_EQ(combined->image.pixel(j, i), curvature->image.pixel(j, i)) << i << ',' << j;
            } else if (qAlpha(t) > 0) {
                ++innerShown;
            }
        }
    }
    // Every cell inside the ring shows a twi value: 94 × 94 = 8836.
    EXPECT_EQ(innerShown, 94 * 94);
}

TEST(WetnessMapTest, TheValleyIsWetterThanTheHillTop)
{
    // The analytic ground: the hill 60 m east and 40 m north of the garden, the valley 70 m west.
    const services::WetnessInput input = inputOver(Ground{}, WetnessMethod::combined, 300);
    const auto picture = services::computeWetnessPng(input);
    ASSERT_TRUE(picture.has_value());
    const auto pixelAt = [&](double east, double north) {
        const double lat = MapServicesStandIn::demoLatitude + north / 111320.0;
        const double lon =
            MapServicesStandIn::demoLongitude + east / (111320.0 * std::cos(MapServicesStandIn::demoLatitude * M_PI / 180));
        // Row 0 is the north edge and 96 cells span the box edge to edge, hence the factor 95. The
        // box reaches 150 m each way: 40 m north gives (150 − 40) / 300 × 95 ≈ 34.8, so row 35,
        // and 70 m west gives 80 / 300 × 95 ≈ 25.3, so column 25.
        const int i = int(std::lround((input.bounds.north - lat) / (input.bounds.north - input.bounds.south) * 95));
        const int j = int(std::lround((lon - input.bounds.west) / (input.bounds.east - input.bounds.west) * 95));
        return picture->image.pixel(j, i);
    };
    // Wet is blue above red; dry is red above blue.
    const QRgb hill = pixelAt(60, 40), valley = pixelAt(-70, 0);
    EXPECT_GT(qRed(hill), qBlue(hill));
    EXPECT_GT(qBlue(valley), qRed(valley));
}

TEST(WetnessMapTest, NoDecodableTileOrNoExtentGivesNoPicture)
{
    services::WetnessInput broken = inputOver(Ground::flat(400), WetnessMethod::twi);
    // The bounds stay usable, so the refusal comes from the tiles alone.
    broken.tiles = {{1, 1, QByteArray("broken")}};
    EXPECT_FALSE(services::computeWetnessPng(broken).has_value());
    services::WetnessInput point = inputOver(Ground::flat(400), WetnessMethod::twi);
    // The reverse case: the tiles stay good while the box shrinks to a point.
    point.bounds.south = point.bounds.north;
    point.bounds.east = point.bounds.west;
    EXPECT_FALSE(services::computeWetnessPng(point).has_value());
}

TEST(WetnessMapTest, MethodsHaveTheirTextForm)
{
    EXPECT_EQ(services::wetnessMethodText(WetnessMethod::curvature), u"WetnessMethod.curvature"_qs);
    EXPECT_EQ(services::wetnessMethodText(WetnessMethod::twi), u"WetnessMethod.twi"_qs);
    EXPECT_EQ(services::wetnessMethodText(WetnessMethod::combined), u"WetnessMethod.combined"_qs);
    EXPECT_EQ(services::contourLevelModeText(services::ContourLevelMode::fixedInterval),
              u"ContourLevelMode.fixedInterval"_qs);
}
