// Where a tapped vertex is inserted into a line or area being edited.
#include "domain/geometry/point_insertion_helper.h"

#include "domain/geometry/geometry_utils.h"

#include <gtest/gtest.h>

using hortana::domain::GeometryUtils;
using hortana::domain::GeoPoint;
using hortana::domain::PointInsertionHelper;

namespace {

// A right angle A–B–C, 100 m each way from B.
const GeoPoint B{50.0, 10.0};
const GeoPoint A = GeometryUtils::offset(B, 100.0, 0.0);
const GeoPoint C = GeometryUtils::offset(B, 100.0, 90.0);

} // namespace

TEST(PointInsertionHelperTest, ChoosesTheNearestEndOrMidpoint)
{
    const QList<GeoPoint> abc{A, B, C};
    const GeoPoint closingMiddle = PointInsertionHelper::midpointBetween(C, A);
    struct Case
    {
        const char *what;
        QList<GeoPoint> points;
        GeoPoint tap;
        bool closed;
        qsizetype expected;
    };
    const Case cases[] = {
        {"empty list", {}, A, false, 0},
        {"one point appends", {A}, A, true, 1},
        {"next to A goes before it", abc, GeometryUtils::offset(A, 5.0, 0.0), false, 0},
        {"next to C goes after it", abc, GeometryUtils::offset(C, 5.0, 90.0), false, 3},
        {"middle of A–B", abc, GeometryUtils::offset(B, 50.0, 0.0), false, 1},
        {"middle of B–C", abc, GeometryUtils::offset(B, 50.0, 90.0), true, 2},
        {"closing edge of a triangle", abc, closingMiddle, true, 3},
        // Open: no closing edge; the midpoint of C–A is 70.7 m from A, C and
        // nearer to the A–B and B–C midpoints (50 m), of which A–B comes first.
        {"no closing edge on an open line", abc, closingMiddle, false, 1},
        {"two points have no closing edge", {A, B}, PointInsertionHelper::midpointBetween(A, B), true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PointInsertionHelper::findBestInsertIndex(c.points, c.tap, c.closed), c.expected);
    }
}

TEST(PointInsertionHelperTest, EqualRoundedDistancesGoToTheStart)
{
    // A 2 m segment A–B: a tap 0.6 m north of A is 0.6 m from A and 1.17 m from
    // the segment's midpoint; both round to 1 m.
    const GeoPoint a{50.0, 10.0};
    const GeoPoint b = GeometryUtils::offset(a, 2.0, 90.0);
    const GeoPoint far = GeometryUtils::offset(b, 40.0, 90.0);
    const GeoPoint tap = GeometryUtils::offset(a, 0.6, 0.0);
    ASSERT_EQ(GeometryUtils::distanceMetres(tap, a), 1.0);
    ASSERT_EQ(GeometryUtils::distanceMetres(tap, PointInsertionHelper::midpointBetween(a, b)), 1.0);
    EXPECT_EQ(PointInsertionHelper::findBestInsertIndex({a, b, far}, tap, false), 0);
}

TEST(PointInsertionHelperTest, MidpointIsThePlainAverageOfDegrees)
{
    const GeoPoint m = PointInsertionHelper::midpointBetween({50.0, 10.0}, {52.0, 13.0});
    EXPECT_EQ(m, (GeoPoint{51.0, 11.5}));
}
