// Copies of a plant sized to fill the bed or row it is coupled to.
#include "domain/geometry/coupled_plant_copies.h"

#include "domain/geometry/geometry_utils.h"

#include <gtest/gtest.h>

#include <cmath>

using hortana::domain::CoupledPlantCopies;
using hortana::domain::DrawModeType;
using hortana::domain::GeometryUtils;
using hortana::domain::GeoPoint;

namespace {

// A square of `side` metres by `side` metres at latitude 50.
QList<GeoPoint> square(double side)
{
    const GeoPoint sw{50.0, 10.0};
    const GeoPoint nw = GeometryUtils::offset(sw, side, 0.0);
    const GeoPoint se = GeometryUtils::offset(sw, side, 90.0);
    return {sw, se, {nw.latitude, se.longitude}, nw};
}

} // namespace

TEST(CoupledPlantCopiesTest, CopiesFollowAreaOrLengthAndStayWithinBounds)
{
    const GeoPoint start{50.0, 10.0};
    const GeoPoint bend = GeometryUtils::offset(start, 4.0, 0.0);
    const QList<GeoPoint> row{start, bend, GeometryUtils::offset(bend, 3.0, 90.0)};

    struct Case
    {
        const char *what;
        QList<GeoPoint> points;
        std::optional<DrawModeType> drawMode;
        std::optional<double> width;
        int expected;
    };
    const Case cases[] = {
        {"bed of 10 m², width 1 m: 10 / 0.785", square(std::sqrt(10.0)), DrawModeType::zones, 1.0, 13},
        {"row of 4 m + 3 m without width: 7 / 0.5", row, DrawModeType::row, std::nullopt, 14},
        {"width 0 counts as missing", row, DrawModeType::row, 0.0, 14},
        {"row of 7 m, width 2 m: 3.5 rounds up", row, DrawModeType::pathes, 2.0, 4},
        {"bed of 0.1 m² still gets one", square(std::sqrt(0.1)), DrawModeType::spaces, 1.0, 1},
        {"2 ha at 0.5 m is capped", square(std::sqrt(20000.0)), DrawModeType::waterareas, std::nullopt, 5000},
        {"a single point of a row", {start}, DrawModeType::row, 1.0, 1},
        {"the same square as a wall: three 3 m sides", square(std::sqrt(10.0)), DrawModeType::walls, 1.0, 9},
        {"no draw mode counts as a line", square(std::sqrt(10.0)), std::nullopt, 1.0, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CoupledPlantCopies::count(c.points, c.drawMode, c.width), c.expected);
    }
}
