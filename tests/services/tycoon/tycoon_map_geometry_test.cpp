// The tycoon map's tile maths: where taps anchor the house and plants, the mini map's
// tiles and view frame, and the view matrix the map and the mini map share.
#include "services/tycoon/tycoon_map_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using hortana::domain::tycoon::TileCoord;
using hortana::domain::tycoon::TycoonPhase;
using hortana::services::TycoonMapGeometry;

namespace hortana::domain::tycoon {
// Found by the tests' messages next to the type.
inline void PrintTo(const TileCoord &tile, std::ostream *out)
{
    *out << "(" << tile.x << ", " << tile.y << ")";
}
} // namespace hortana::domain::tycoon

namespace {

constexpr double kSide = 800.0; // 8 pixels a tile

QPointF tileCentre(int x, int y)
{
    return {(x + 0.5) * kSide / 100, (y + 0.5) * kSide / 100};
}

TEST(SvcTycoonMapGeometryTest, TapsAnchorTheHouseSoThatItAlwaysFits)
{
    struct Case
    {
        TileCoord tapped;
        TileCoord anchor;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}}, {{1, 1}, {0, 0}}, {{99, 99}, {96, 96}}, {{50, 50}, {49, 49}}, {{97, 3}, {96, 2}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TycoonMapGeometry::houseAnchorFor(c.tapped), c.anchor) << c.tapped.x << "," << c.tapped.y;
        EXPECT_EQ(TycoonMapGeometry::hoverFor(TycoonPhase::placingHouse, tileCentre(c.tapped.x, c.tapped.y), kSide,
                                              std::nullopt),
                  c.anchor);
    }
}

TEST(SvcTycoonMapGeometryTest, TapsCentreAPlantsFootprintAndPushItInsideTheMap)
{
    struct Case
    {
        TileCoord tapped;
        std::optional<int> footprint;
        TileCoord anchor;
    };
    const Case cases[] = {
        {{1, 1}, 5, {0, 0}},       {{98, 50}, 5, {95, 48}},   {{50, 50}, 5, {48, 48}},
        {{0, 99}, 5, {0, 95}},     {{99, 99}, std::nullopt, {99, 99}}, {{10, 20}, 1, {10, 20}},
        {{99, 0}, 13, {87, 0}},
    };
    for (const Case &c : cases) {
        const auto hover = TycoonMapGeometry::hoverFor(TycoonPhase::placingPlants, tileCentre(c.tapped.x, c.tapped.y),
                                                       kSide, c.footprint);
        ASSERT_TRUE(hover.has_value());
        EXPECT_EQ(*hover, c.anchor) << c.tapped.x << "," << c.tapped.y << " side " << c.footprint.value_or(1);
    }
    // The tile's edges: its left and top edge belong to it, its right one to the next tile.
    EXPECT_EQ(TycoonMapGeometry::tileAt({8.0, 0.0}, kSide), (TileCoord{1, 0}));
    EXPECT_EQ(TycoonMapGeometry::tileAt({7.99, 7.99}, kSide), (TileCoord{0, 0}));
}

TEST(SvcTycoonMapGeometryTest, OnlyThePlacingPhasesTakeAHover)
{
    for (const TycoonPhase phase : {TycoonPhase::pickingClimate, TycoonPhase::choosingPlants, TycoonPhase::harvesting})
        EXPECT_FALSE(TycoonMapGeometry::hoverFor(phase, tileCentre(5, 5), kSide, 3).has_value());
    // Before the first layout there is no map to tap.
    EXPECT_FALSE(TycoonMapGeometry::hoverFor(TycoonPhase::placingHouse, tileCentre(5, 5), 0, 3).has_value());
}

TEST(SvcTycoonMapGeometryTest, ADragAtFourTimesLandsWhereATapAtThatPointWould)
{
    const QMatrix4x4 view = TycoonMapGeometry::centredOn(50, 50, 4, kSide);
    // A tap reaches the map through the item's transform, as Qt Quick maps it.
    const QTransform tapTransform = view.toTransform().inverted();
    struct Case
    {
        QPointF inSquare;
        TileCoord anchor;
    };
    // At 4× a tile is 32 pixels of the square, and tile 50's centre is in its middle.
    const Case cases[] = {
        {{400, 400}, {48, 48}},
        {{416, 400}, {49, 48}},
        {{383, 431}, {47, 49}},
        {{0, 0}, {36, 36}},
    };
    for (const Case &c : cases) {
        const auto dragged = TycoonMapGeometry::viewToMap(view, c.inSquare);
        ASSERT_TRUE(dragged.has_value());
        const auto byDrag = TycoonMapGeometry::hoverFor(TycoonPhase::placingPlants, *dragged, kSide, 5);
        const auto byTap =
            TycoonMapGeometry::hoverFor(TycoonPhase::placingPlants, tapTransform.map(c.inSquare), kSide, 5);
        ASSERT_TRUE(byDrag && byTap);
        EXPECT_EQ(*byDrag, *byTap) << c.inSquare.x() << "," << c.inSquare.y();
        EXPECT_EQ(*byDrag, c.anchor) << c.inSquare.x() << "," << c.inSquare.y();
    }
}

TEST(SvcTycoonMapGeometryTest, MiniMapTapsAskForTheTileUnderThemUpToColumnHundred)
{
    struct Case
    {
        QPointF local;
        TileCoord tile;
    };
    const Case cases[] = {
        {{55, 55}, {50, 50}}, {{110, 30}, {100, 27}}, {{0, 0}, {0, 0}}, {{0.5, 109.6}, {0, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TycoonMapGeometry::miniMapTile(c.local), c.tile) << c.local.x() << "," << c.local.y();

    // The tapped tile becomes the middle of the main view, column 100 included.
    for (const Case &c : cases) {
        const QMatrix4x4 view = TycoonMapGeometry::centredOn(c.tile.x, c.tile.y, 2, kSide);
        const QPointF middle = *TycoonMapGeometry::viewToMap(view, {kSide / 2, kSide / 2});
        EXPECT_NEAR(middle.x(), tileCentre(c.tile.x, c.tile.y).x(), 1e-3);
        EXPECT_NEAR(middle.y(), tileCentre(c.tile.x, c.tile.y).y(), 1e-3);
    }
}

TEST(SvcTycoonMapGeometryTest, TheViewFrameShowsWhatTheMainViewShows)
{
    // Before the main map's first layout: no frame.
    EXPECT_FALSE(TycoonMapGeometry::viewFrame(QMatrix4x4(), 0, 110).has_value());
    // At the first view the frame is the whole mini map.
    const auto whole = TycoonMapGeometry::viewFrame(QMatrix4x4(), kSide, 110);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(*whole, QRectF(0, 0, 110, 110));
    // At 4× a quarter of its width, round the tile in the middle.
    const auto quarter = TycoonMapGeometry::viewFrame(TycoonMapGeometry::centredOn(50, 50, 4, kSide), kSide, 110);
    ASSERT_TRUE(quarter.has_value());
    EXPECT_NEAR(quarter->width(), 27.5, 1e-3);
    EXPECT_NEAR(quarter->height(), 27.5, 1e-3);
    EXPECT_NEAR(quarter->center().x(), 50.5 * 1.1, 1e-3);
    // A view that shows nothing (scale 0) has no inverse and no frame.
    QMatrix4x4 flat;
    flat.scale(0, 0);
    EXPECT_FALSE(TycoonMapGeometry::viewFrame(flat, kSide, 110).has_value());
}

TEST(SvcTycoonMapGeometryTest, ZoomingKeepsThePointItZoomsAboutAndStaysInTheScaleRange)
{
    struct Case
    {
        double start;
        double factor;
        double scale;
    };
    const Case cases[] = {{1, 1.5, 1.5}, {4, 2.0 / 3.0, 8.0 / 3.0}, {6, 1.5, 8}, {0.7, 2.0 / 3.0, 0.6}, {1, 100, 8}};
    for (const Case &c : cases) {
        const QMatrix4x4 start = TycoonMapGeometry::centredOn(30, 70, c.start, kSide);
        const QPointF centre(kSide / 2, kSide / 2);
        const QPointF before = *TycoonMapGeometry::viewToMap(start, centre);
        const QMatrix4x4 zoomed = TycoonMapGeometry::zoomedAbout(start, c.factor, centre);
        EXPECT_NEAR(TycoonMapGeometry::scaleOf(zoomed), c.scale, 1e-4) << c.start << " × " << c.factor;
        const QPointF after = *TycoonMapGeometry::viewToMap(zoomed, centre);
        EXPECT_NEAR(after.x(), before.x(), 1e-2);
        EXPECT_NEAR(after.y(), before.y(), 1e-2);
    }
    // Centring clamps its scale too.
    EXPECT_NEAR(TycoonMapGeometry::scaleOf(TycoonMapGeometry::centredOn(1, 1, 20, kSide)), 8, 1e-6);
    EXPECT_NEAR(TycoonMapGeometry::scaleOf(TycoonMapGeometry::centredOn(1, 1, 0.1, kSide)), 0.6, 1e-6);
}

TEST(SvcTycoonMapGeometryTest, PanningStopsAtTheMarginPastTheMapsEdges)
{
    struct Case
    {
        double scale;
        QPointF pan;
        QPointF shift;
    };
    const Case cases[] = {
        // At 1× the map fills the square and may move 40 pixels either way.
        {1, {500, -500}, {40, -40}},
        // At 4× the map is 3200 wide; the margin is 160 pixels of the square.
        {4, {-9000, 9000}, {800 - 3200 - 160, 160}},
        // Smaller than the square with its margins, it is centred.
        {0.6, {300, 300}, {160, 160}},
    };
    for (const Case &c : cases) {
        QMatrix4x4 view;
        view.scale(float(c.scale), float(c.scale));
        const QMatrix4x4 kept =
            TycoonMapGeometry::keptInBounds(TycoonMapGeometry::pannedBy(view, c.pan.x(), c.pan.y()), kSide);
        EXPECT_NEAR(kept(0, 3), c.shift.x(), 1e-3) << c.scale;
        EXPECT_NEAR(kept(1, 3), c.shift.y(), 1e-3) << c.scale;
    }
}

TEST(SvcTycoonMapGeometryTest, TheLargestFootprintIsOddAndAtMostTwentyOne)
{
    struct Case
    {
        double width;
        int side;
    };
    const Case cases[] = {{0.3, 1}, {2.4, 3}, {4.0, 5}, {12.6, 13}, {19.6, 21}, {25, 21}, {std::nan(""), 1}};
    for (const Case &c : cases)
        EXPECT_EQ(TycoonMapGeometry::largestFootprintForWidth(c.width), c.side) << c.width;
}

} // namespace

namespace {

TEST(SvcTycoonMapGeometryTest, OnlyAHouseHoverIsJudgedBeforeItIsConfirmed)
{
    using hortana::domain::tycoon::TerrainGrid;
    using hortana::domain::tycoon::TerrainTile;
    using hortana::domain::tycoon::TileBiome;
    // Water on the left half, rich soil on the right.
    TerrainGrid terrain;
    terrain.tiles.assign(100, std::vector<TerrainTile>(100));
    terrain.heights.assign(100, std::vector<double>(100, 0.5));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            terrain.tiles[y][x] = {.x = x, .y = y, .height = 0.5,
                                   .biome = x < 50 ? TileBiome::deepWater : TileBiome::richSoil};
    }
    hortana::application::TycoonGameState state;
    state.terrain = terrain;
    state.phase = TycoonPhase::placingHouse;
    EXPECT_FALSE(TycoonMapGeometry::hoverValid(state)) << "no game";
    state.game = hortana::domain::tycoon::TycoonGame{.id = u"g"_qs};
    EXPECT_FALSE(TycoonMapGeometry::hoverValid(state)) << "no hover";
    state.hoverTile = TileCoord{60, 10};
    EXPECT_TRUE(TycoonMapGeometry::hoverValid(state));
    state.hoverTile = TileCoord{47, 10}; // one column in the water
    EXPECT_FALSE(TycoonMapGeometry::hoverValid(state));
    // A plant's square is judged when it is dropped; its preview always shows as valid.
    state.phase = TycoonPhase::placingPlants;
    EXPECT_TRUE(TycoonMapGeometry::hoverValid(state));
}

} // namespace
