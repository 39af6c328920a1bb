// Geodesic distances, offsets, lengths, perimeters and areas, checked against GeographicLib.
#include "domain/geometry/geometry_utils.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using hortana::domain::GeometryUtils;
using hortana::domain::GeoPoint;

namespace {

double oracleDistance(const GeoPoint &a, const GeoPoint &b)
{
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(a.latitude, a.longitude, b.latitude, b.longitude, metres);
    return metres;
}

// `metres` due north of `from`, as GeographicLib places it.
GeoPoint north(const GeoPoint &from, double metres)
{
    GeoPoint to;
    GeographicLib::Geodesic::WGS84().Direct(from.latitude, from.longitude, 0.0, metres, to.latitude, to.longitude);
    return to;
}

} // namespace

TEST(GeometryUtilsTest, VincentyInverseAgreesWithGeographicLibWithinOneMillimetre)
{
    const std::pair<GeoPoint, GeoPoint> pairs[] = {
        {{50.0, 10.0}, {50.0001, 10.0001}},      // garden scale
        {{48.137, 11.575}, {52.52, 13.405}},     // Munich to Berlin
        {{-33.87, 151.21}, {51.5, -0.13}},       // Sydney to London
        {{0.0, 0.0}, {0.0, 90.0}},               // along the equator
        {{89.9, 0.0}, {89.9, 180.0}},            // over the pole
        {{10.0, 179.9}, {10.0, -179.9}},         // across the date line
        {{-45.0, -70.0}, {-45.0, -70.0000001}},  // a centimetre apart
    };
    for (const auto &[a, b] : pairs) {
        SCOPED_TRACE(testing::Message() << a.latitude << "," << a.longitude << " -> " << b.latitude << ","
                                        << b.longitude);
        EXPECT_NEAR(GeometryUtils::vincentyDistance(a, b), oracleDistance(a, b), 1e-3);
    }
}

TEST(GeometryUtilsTest, DistanceIsRoundedHalfAwayFromZeroAndNonConvergenceCountsAsZero)
{
    const GeoPoint origin{50.0, 10.0};
    struct Case
    {
        double metres;
        double expected;
    };
    const Case cases[] = {{0.4, 0}, {0.6, 1}, {10.4, 10}, {10.6, 11}, {1234.49, 1234}, {1234.51, 1235}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(GeometryUtils::distanceMetres(origin, north(origin, c.metres)), c.expected);
    }
    EXPECT_EQ(GeometryUtils::distanceMetres(origin, origin), 0.0);

    // Nearly antipodal points where Vincenty's iteration never settles.
    const GeoPoint a{0.0, 0.0};
    const GeoPoint b{0.5, 179.7};
    EXPECT_TRUE(std::isnan(GeometryUtils::vincentyDistance(a, b)));
    EXPECT_EQ(GeometryUtils::distanceMetres(a, b), 0.0);
}

TEST(GeometryUtilsTest, VincentyDirectAgreesWithGeographicLib)
{
    struct Case
    {
        GeoPoint from;
        double metres;
        double bearing;
    };
    const Case cases[] = {
        {{50.0, 10.0}, 12.5, 45.0},
        {{50.0, 10.0}, 1000.0, 270.0},
        {{-12.0, 130.0}, 500000.0, 135.0},
        {{0.0, 179.99}, 5000.0, 90.0}, // crosses the date line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bearing);
        double latitude = 0, longitude = 0;
        GeographicLib::Geodesic::WGS84().Direct(c.from.latitude, c.from.longitude, c.bearing, c.metres, latitude,
                                                longitude);
        const GeoPoint got = GeometryUtils::offset(c.from, c.metres, c.bearing);
        // 1e-8 degrees is about a millimetre.
        EXPECT_NEAR(got.latitude, latitude, 1e-8);
        EXPECT_NEAR(got.longitude, longitude, 1e-8);
    }
}

// The per-metre scale stands in for the geodesic over a crown's few metres: from the
// equator to 70°, a 5 m offset lands within 10 µm of it (the gap grows with the square
// of the distance and towards the poles).
TEST(GeometryUtilsTest, DegreesPerMetreMatchTheGeodesicOverAFewMetres)
{
    for (const double latitude : {0.0, 50.0, -37.5, 70.0}) {
        for (const double bearing : {0.0, 90.0, 135.0, 200.0}) {
            SCOPED_TRACE(latitude);
            SCOPED_TRACE(bearing);
            const GeoPoint from{latitude, 10.0};
            double toLatitude = 0, toLongitude = 0;
            GeographicLib::Geodesic::WGS84().Direct(from.latitude, from.longitude, bearing, 5.0, toLatitude,
                                                    toLongitude);
            const GeometryUtils::DegreesPerMetre scale = GeometryUtils::degreesPerMetre(latitude);
            const double radians = bearing * std::numbers::pi / 180.0;
            const GeoPoint got{latitude + 5.0 * std::cos(radians) * scale.latitude,
                               10.0 + 5.0 * std::sin(radians) * scale.longitude};
            EXPECT_LT(GeometryUtils::vincentyDistance(got, {toLatitude, toLongitude}), 1e-5);
        }
    }
}

TEST(GeometryUtilsTest, PolygonAreaUsesMeanLatitudeFactors)
{
    const QList<GeoPoint> square{{50.0, 10.0}, {50.0, 10.001}, {50.001, 10.001}, {50.001, 10.0}};
    EXPECT_NEAR(GeometryUtils::calculatePolygonArea(square), 7975.0, 1.0);
    // The sides that make it up.
    EXPECT_EQ(GeometryUtils::distanceMetres(square[0], square[3]), 111.0);
    EXPECT_EQ(GeometryUtils::distanceMetres(square[0], square[1]), 72.0);

    // A repeated closing point adds nothing to the shoelace but counts in the mean latitude.
    QList<GeoPoint> closed = square;
    closed.append(square.first());
    EXPECT_NEAR(GeometryUtils::calculatePolygonArea(closed), GeometryUtils::calculatePolygonArea(square), 0.05);
    EXPECT_NE(GeometryUtils::calculatePolygonArea(closed), GeometryUtils::calculatePolygonArea(square));

    const QList<GeoPoint> triangle{{50.0, 10.0}, {50.0, 10.002}, {50.001, 10.0}};
    const QList<GeoPoint> reversed{triangle[2], triangle[1], triangle[0]};
    EXPECT_GT(GeometryUtils::calculatePolygonArea(triangle), 0.0);
    EXPECT_DOUBLE_EQ(GeometryUtils::calculatePolygonArea(triangle), GeometryUtils::calculatePolygonArea(reversed));

    EXPECT_EQ(GeometryUtils::calculatePolygonArea({}), 0.0);
    EXPECT_EQ(GeometryUtils::calculatePolygonArea({{50, 10}, {50.1, 10.1}}), 0.0);
}

TEST(GeometryUtilsTest, LengthsAddRoundedSegments)
{
    const GeoPoint a{50.0, 10.0};
    const GeoPoint b = north(a, 0.4);
    const GeoPoint c = north(b, 0.4);
    EXPECT_EQ(GeometryUtils::calculateLineLength({a, b, c}), 0.0);
    EXPECT_EQ(GeometryUtils::calculateLineLength({a, north(a, 10.6)}), 11.0);
    EXPECT_EQ(GeometryUtils::calculateLineLength({a}), 0.0);
    EXPECT_EQ(GeometryUtils::calculateLineLength({}), 0.0);

    // A right triangle 30 m × 40 m: 30 + 40 and the closing 50.
    const GeoPoint corner{0.0, 0.0};
    const GeoPoint up = GeometryUtils::offset(corner, 30.0, 0.0);
    const GeoPoint right = GeometryUtils::offset(corner, 40.0, 90.0);
    EXPECT_EQ(GeometryUtils::calculateLineLength({up, corner, right}), 70.0);
    EXPECT_EQ(GeometryUtils::calculatePolygonPerimeter({up, corner, right}), 120.0);
    EXPECT_EQ(GeometryUtils::calculatePolygonPerimeter({up, corner}), 0.0);
}

TEST(GeometryUtilsTest, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(GeometryUtils::roundHalfAwayFromZero(1234.5), 1235);
    EXPECT_EQ(GeometryUtils::roundHalfAwayFromZero(-2.5), -3);
    EXPECT_EQ(GeometryUtils::roundHalfAwayFromZero(2.49), 2);
    EXPECT_EQ(GeometryUtils::roundHalfAwayFromZero(std::nan("")), 0);
}
