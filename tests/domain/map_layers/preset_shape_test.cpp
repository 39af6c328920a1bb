// Preset shapes checked by the inverse geodesic of GeographicLib to ±1 cm: default and
// fallback sizes, the corner orders, rotation, a size of 0, and the mended inputs (fewer
// than three edges, a size that is not a number).
#include "domain/map_layers/preset_shape.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace hortana::domain;

namespace {

const LatLng centre{48.137, 11.575};

struct Leg
{
    double metres;
    double bearing; // degrees clockwise from north, -180..180
};

Leg leg(const LatLng &a, const LatLng &b)
{
    double metres = 0, azimuth1 = 0, azimuth2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(a.latitude, a.longitude, b.latitude, b.longitude, metres, azimuth1,
                                             azimuth2);
    return {metres, azimuth1};
}

double distance(const LatLng &a, const LatLng &b)
{
    return leg(a, b).metres;
}

} // namespace

TEST(PresetShapeTest, SizesFallBackOnTheSideLengthThenOnFourMetres)
{
    struct Case
    {
        const char *name;
        int edges;
        PresetShapeParams params;
        double width, height; // east-west and north-south extent
    };
    const Case cases[] = {
        {"rectangle without sizes", 4, {}, 4.0, 4.0},
        {"rectangle by side length", 4, {.sideLength = 7.0}, 7.0, 7.0},
        {"rectangle 10 by 4", 4, {.sideA = 10.0, .sideB = 4.0}, 10.0, 4.0},
        {"triangle by side length", 3, {.sideLength = 10.0}, 10.0, 10.0},
        {"triangle without sizes", 3, {}, 4.0, 4.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<LatLng> ring = PresetShapeHelper::build(centre, c.edges, c.params, 0.0);
        ASSERT_EQ(ring.size(), c.edges);
        if (c.edges == 4) {
            // North-west, north-east, south-east, south-west.
            EXPECT_NEAR(distance(ring[0], ring[1]), c.width, 0.01);
            EXPECT_NEAR(distance(ring[1], ring[2]), c.height, 0.01);
            EXPECT_NEAR(leg(ring[0], ring[1]).bearing, 90.0, 0.01);
            EXPECT_NEAR(std::abs(leg(ring[1], ring[2]).bearing), 180.0, 0.01);
        } else {
            // The apex h/2 north, the base h/2 south with its east end first.
            EXPECT_NEAR(distance(centre, ring[0]), c.height / 2, 0.01);
            EXPECT_NEAR(leg(centre, ring[0]).bearing, 0.0, 0.01);
            EXPECT_NEAR(distance(ring[1], ring[2]), c.width, 0.01);
            EXPECT_LT(leg(ring[2], ring[1]).bearing, 90.01);
            EXPECT_GT(ring[1].longitude, ring[2].longitude);
        }
    }
}

TEST(PresetShapeTest, AHexagonOfSideFourHasItsVerticesFourMetresOutTheFirstDueNorth)
{
    const QList<LatLng> ring = PresetShapeHelper::build(centre, 6, {.sideLength = 4.0}, 0.0);
    ASSERT_EQ(ring.size(), 6);
    for (const LatLng &vertex : ring)
        EXPECT_NEAR(distance(centre, vertex), 4.0, 0.01);
    EXPECT_NEAR(leg(centre, ring[0]).bearing, 0.0, 0.01);
    // Counter-clockwise: the second vertex lies to the west.
    EXPECT_NEAR(leg(centre, ring[1]).bearing, -60.0, 0.01);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(distance(ring[i], ring[(i + 1) % 6]), 4.0, 0.01) << i;
}

TEST(PresetShapeTest, ARectangleTurnedAQuarterRunsFourMetresEastWestWithItsFirstVertexSouthWest)
{
    const QList<LatLng> ring = PresetShapeHelper::build(centre, 4, {.sideA = 10.0, .sideB = 4.0}, std::numbers::pi / 2);
    ASSERT_EQ(ring.size(), 4);
    // The first side (10 m) now runs north-south, the second (4 m) east-west.
    EXPECT_NEAR(distance(ring[0], ring[1]), 10.0, 0.01);
    EXPECT_NEAR(std::abs(leg(ring[0], ring[1]).bearing), 0.0, 0.01);
    EXPECT_NEAR(distance(ring[1], ring[2]), 4.0, 0.01);
    EXPECT_NEAR(leg(ring[1], ring[2]).bearing, 90.0, 0.01);
    EXPECT_LT(ring[0].latitude, centre.latitude);
    EXPECT_LT(ring[0].longitude, centre.longitude);
}

TEST(PresetShapeTest, ASizeOfZeroCollapsesOntoTheCentreAndBadInputsGiveTheMendedResults)
{
    const QList<LatLng> collapsed = PresetShapeHelper::build(centre, 4, {.sideA = 0.0, .sideB = 0.0}, 0.3);
    ASSERT_EQ(collapsed.size(), 4);
    for (const LatLng &vertex : collapsed)
        EXPECT_EQ(vertex, centre);
    // Two edges enclose nothing.
    EXPECT_TRUE(PresetShapeHelper::build(centre, 2, {.sideLength = 5.0}, 0.0).isEmpty());
    EXPECT_TRUE(PresetShapeHelper::build(centre, 0, {}, 0.0).isEmpty());
    // A side that is not a number counts as absent: 4 m.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<LatLng> square = PresetShapeHelper::build(centre, 4, {.sideA = nan, .sideLength = nan}, 0.0);
    ASSERT_EQ(square.size(), 4);
    EXPECT_NEAR(distance(square[0], square[1]), 4.0, 0.01);
    for (const LatLng &vertex : square)
        EXPECT_TRUE(std::isfinite(vertex.latitude) && std::isfinite(vertex.longitude));
    const QList<LatLng> hexagon =
        PresetShapeHelper::build(centre, 6, {.sideLength = std::numeric_limits<double>::infinity()}, 0.0);
    ASSERT_EQ(hexagon.size(), 6);
    EXPECT_NEAR(distance(centre, hexagon[0]), 4.0, 0.01);
}
