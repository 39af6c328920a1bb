// Contour levels, marching squares and the sampled heights, over hand-made grids
// and the stand-in's grounds.
#include "services/map/terrain/contour_lines.h"
#include "services/map/terrain_tiles_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace hortana;
using namespace hortana::test::terrain;
using services::ContourLevelMode;
using services::ContourSegment;
using services::HeightGrid;
using Ground = hortana::test::MapServicesStandIn::TerrainGround;

namespace {

// A 2 × 2 grid: top-left, top-right, bottom-right, bottom-left.
HeightGrid cell(double tl, double tr, double br, double bl)
{
    return {2, 2, {tl, tr, bl, br}};
}

// A unit cell: north 1, west 0, one degree a step.
const services::GridPlacement unit{1.0, 0.0, 1.0, 1.0};

void expectLevels(const QList<double> &levels, const QList<double> &expected)
{
    ASSERT_EQ(levels.size(), expected.size());
    for (qsizetype i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], expected[i], 1e-9) << i;
}

} // namespace

TEST(ContourLinesTest, TheStepFollowsTheCameraZoom)
{
    const std::pair<double, double> cases[] = {{20.0, 1}, {18.0, 1}, {17.99, 3}, {16.4, 3}, {16.0, 3},
                                               {15.9, 5}, {14.0, 5}, {13.99, 10}, {3.0, 10}};
    for (const auto &[zoom, step] : cases)
        EXPECT_EQ(services::contourIntervalForZoom(zoom), step) << zoom;
}

TEST(ContourLinesTest, LevelsByCountLieStrictlyInsideAndByIntervalOnWholeMultiples)
{
    expectLevels(services::contourLevels(100, 180, ContourLevelMode::fixedCount, 7, 0),
                 {110, 120, 130, 140, 150, 160, 170});
    expectLevels(services::contourLevels(101.2, 112.9, ContourLevelMode::fixedInterval, 7, 3), {102, 105, 108, 111});
    // A multiple equal to the lowest height is a level; one equal to the highest is not.
    expectLevels(services::contourLevels(100, 110, ContourLevelMode::fixedInterval, 7, 5), {100, 105});
    // Never more than 60 levels, however wide the range.
    EXPECT_EQ(services::contourLevels(0, 5000, ContourLevelMode::fixedInterval, 7, 1).size(), 60);
    // An interval of 0 falls back to the count.
    EXPECT_EQ(services::contourLevels(0, 8, ContourLevelMode::fixedInterval, 3, 0), (QList<double>{2, 4, 6}));
}

TEST(ContourLinesTest, EachCellCodeGivesTheSegmentsOfItsRow)
{
    // Corners at 0 or 1 and level 0.5: every crossing lies in the middle of its edge.
    using P = std::array<double, 2>;
    const P top{1.0, 0.5}, bottom{0.0, 0.5}, left{0.5, 0.0}, right{0.5, 1.0};
    const auto s = [](P a, P b) { return ContourSegment{a[0], a[1], b[0], b[1]}; };
    const QList<ContourSegment> expected[16] = {
        {},
        {s(left, bottom)},
        {s(bottom, right)},
        {s(left, right)},
        {s(top, right)},
        {s(left, top), s(bottom, right)},
        {s(top, bottom)},
        {s(left, top)},
        {s(left, top)},
        {s(top, bottom)},
        {s(left, bottom), s(top, right)},
        {s(top, right)},
        {s(left, right)},
        {s(bottom, right)},
        {s(left, bottom)},
        {},
    };
    for (int code = 0; code < 16; ++code) {
        const HeightGrid grid = cell(code & 8 ? 1 : 0, code & 4 ? 1 : 0, code & 2 ? 1 : 0, code & 1 ? 1 : 0);
        EXPECT_EQ(services::traceContourLevel(grid, 0.5, unit), expected[code]) << "code " << code;
    }
}

TEST(ContourLinesTest, ACornerAtTheLevelCountsAsAbove)
{
    // Top-left exactly at 5 m, the others below: code 8, one segment from the left corner to the top one.
    const auto segments = services::traceContourLevel(cell(5, 4, 4, 4), 5.0, unit);
    ASSERT_EQ(segments.size(), 1);
    EXPECT_EQ(segments[0], (ContourSegment{1.0, 0.0, 1.0, 0.0}));
    // All four at the level: code 15, nothing.
    EXPECT_TRUE(services::traceContourLevel(cell(5, 5, 5, 5), 5.0, unit).isEmpty());
}

TEST(ContourLinesTest, ASaddleGivesLeftTopAndBottomRightWhateverItsCentre)
{
    // Code 5 (top-right and bottom-left above), crossings placed by the corner heights.
    const auto segments = services::traceContourLevel(cell(0, 4, 0, 2), 1.0, {10.0, 20.0, 0.5, 0.25});
    ASSERT_EQ(segments.size(), 2);
    // left: 1/2 of the way down; top: 1/4 of the way east; bottom: 1/2; right: 3/4 of the way down.
    EXPECT_EQ(segments[0], (ContourSegment{10.0 - 0.25, 20.0, 10.0, 20.0 + 0.0625}));
    EXPECT_EQ(segments[1], (ContourSegment{9.5, 20.0 + 0.125, 9.625, 20.25}));
}

TEST(ContourLinesTest, CellsWithAnEmptyCornerAreSkipped)
{
    EXPECT_TRUE(services::traceContourLevel(cell(0, 1, std::nan(""), 1), 0.5, unit).isEmpty());
}

TEST(ContourLinesTest, ThePlaneFromHundredToHundredEightyGivesItsLevelsAndLines)
{
    // The view reaches past the plane on both sides, so the samples hold 100 and 180 m exactly.
    const domain::LatLngBounds view = aroundDemoGarden(400);
    const double third = (view.east - view.west) / 3;
    const Ground plane = Ground::plane(view.west + third, view.east - third);
    services::ContourInput input;
    input.bounds = view;
    input.tileZoom = 15;
    input.tiles = groundTiles(view, 17.5, plane);
    const services::ContourResult result = services::computeContours(input);
    ASSERT_TRUE(result.lowest && result.highest);
    EXPECT_NEAR(*result.lowest, 100.0, 1e-6);
    EXPECT_NEAR(*result.highest, 180.0, 1e-6);
    expectLevels(result.levels, {110, 120, 130, 140, 150, 160, 170});
    ASSERT_EQ(result.lines.size(), 7);
    for (const services::ContourLine &line : result.lines) {
        EXPECT_EQ(line.level, result.levels[line.index]);
        // Each level is one north–south line through the 64 rows: 63 segments, drawn as one line.
        EXPECT_EQ(line.segments.size(), 63) << line.level;
        const auto joined = services::joinContourSegments(line.segments);
        ASSERT_EQ(joined.size(), 1) << line.level;
        EXPECT_EQ(joined[0].size(), 64) << line.level;
    }
}

TEST(ContourLinesTest, PiecesJoinEndToEndWhateverTheirOrderAndDirection)
{
    using P = domain::LatLng;
    const auto s = [](P a, P b) { return ContourSegment{a.latitude, a.longitude, b.latitude, b.longitude}; };
    const P a{0, 0}, b{0, 1}, c{1, 1}, d{1, 0}, e{5, 5}, f{6, 6}, o{2, 2};
    const struct Case
    {
        const char *name;
        QList<ContourSegment> segments;
        QList<QList<P>> lines; // Each as joined, or reversed.
    } cases[] = {
        {"nothing", {}, {}},
        {"one piece", {s(a, b)}, {{a, b}}},
        {"a chain given out of order and turned", {s(c, b), s(d, c), s(a, b)}, {{a, b, c, d}}},
        {"a ring closes on its first point", {s(a, b), s(c, d), s(b, c), s(d, a)}, {{a, b, c, d, a}}},
        {"pieces apart stay apart", {s(a, b), s(e, f)}, {{a, b}, {e, f}}},
    };
    const auto reversed = [](QList<P> line) {
        std::reverse(line.begin(), line.end());
        return line;
    };
    const auto samePoints = [](const QList<P> &x, const QList<P> &y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](P p, P q) { return p.latitude == q.latitude && p.longitude == q.longitude; });
    };
    for (const Case &c : cases) {
        const auto joined = services::joinContourSegments(c.segments);
        ASSERT_EQ(joined.size(), c.lines.size()) << c.name;
        for (qsizetype i = 0; i < joined.size(); ++i) {
            const bool asGiven = samePoints(joined[i], c.lines[i]) || samePoints(joined[i], reversed(c.lines[i]));
            // A ring may start anywhere on it.
            const bool ring = c.lines[i].size() > 2 && samePoints({c.lines[i].front()}, {c.lines[i].back()}) &&
                              joined[i].size() == c.lines[i].size() &&
                              samePoints({joined[i].front()}, {joined[i].back()});
            EXPECT_TRUE(asGiven || ring) << c.name << ", line " << i;
        }
    }
    // A corner of the grid on the level may be the end of four pieces: each is drawn exactly once.
    const auto star = services::joinContourSegments({s(a, o), s(o, b), s(c, o), s(o, d)});
    qsizetype pieces = 0;
    for (const auto &line : star)
        pieces += line.size() - 1;
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(star.size(), 2);
}

TEST(ContourLinesTest, AHilltopsLevelIsOneClosedRing)
{
    // A cone on a 9 × 9 grid, highest in the middle: the level around it crosses every row
    // and column twice, and its pieces from neighbouring cells meet exactly.
    HeightGrid grid{9, 9, {}};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            grid.values.push_back(10.0 - std::hypot(r - 4.0, c - 4.0));
    const services::GridPlacement placement{48.1, 11.3, 0.0013, 0.0017};
    const auto segments = services::traceContourLevel(grid, 7.2, placement);
    ASSERT_GT(segments.size(), 8);
    const auto rings = services::joinContourSegments(segments);
    ASSERT_EQ(rings.size(), 1);
    EXPECT_EQ(rings[0].size(), segments.size() + 1);
    EXPECT_EQ(rings[0].front().latitude, rings[0].back().latitude);
    EXPECT_EQ(rings[0].front().longitude, rings[0].back().longitude);
}

TEST(ContourLinesTest, FlatGroundReportsItsHeightsWithoutLevels)
{
    const domain::LatLngBounds view = aroundDemoGarden(200);
    services::ContourInput input;
    input.bounds = view;
    input.tileZoom = 15;
    input.tiles = groundTiles(view, 18.0, Ground::flat(212.3));
    const services::ContourResult result = services::computeContours(input);
    ASSERT_TRUE(result.lowest && result.highest);
    EXPECT_NEAR(*result.lowest, 212.3, 1e-6);
    EXPECT_NEAR(*result.highest, 212.3, 1e-6);
    EXPECT_TRUE(result.levels.isEmpty());
    EXPECT_TRUE(result.lines.isEmpty());
}

TEST(ContourLinesTest, NoDecodableTileGivesNoHeights)
{
    services::ContourInput input;
    input.bounds = aroundDemoGarden(200);
    input.tileZoom = 15;
    input.tiles = {{17157, 11135, QByteArray("broken")}};
    const services::ContourResult result = services::computeContours(input);
    EXPECT_FALSE(result.lowest);
    EXPECT_FALSE(result.highest);
    EXPECT_TRUE(result.lines.isEmpty());
}

TEST(ContourLinesTest, TheLevelColourRunsFromBlueThroughGreenToRed)
{
    EXPECT_EQ(services::contourColorForFraction(0.0).hsvHue(), 240);
    EXPECT_EQ(services::contourColorForFraction(0.5).hsvHue(), 120);
    EXPECT_EQ(services::contourColorForFraction(1.0).hsvHue(), 0);
    EXPECT_EQ(services::contourColorForFraction(2.0), services::contourColorForFraction(1.0));
    const QColor c = services::contourColorForFraction(0.25);
    EXPECT_NEAR(c.hsvSaturationF(), 0.85, 0.01);
    EXPECT_NEAR(c.valueF(), 0.95, 0.01);
    EXPECT_EQ(c.alpha(), 255);
}
