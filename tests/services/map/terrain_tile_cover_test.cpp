// Which elevation tiles a view asks for, and the heights read from their pixels.
#include "services/map/terrain/terrain_heights.h"
#include "services/map/terrain/terrain_tile_cover.h"
#include "services/map/terrain_tiles_fixture.h"

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::test::terrain;
using services::TerrainTileAddress;

namespace {

QList<int> columns(const services::TerrainTileCover &cover)
{
    QList<int> xs;
    for (const TerrainTileAddress &t : cover.tiles) {
        if (!xs.contains(t.x))
            xs.append(t.x);
    }
    return xs;
}

QList<int> rows(const QList<TerrainTileAddress> &tiles)
{
    QList<int> ys;
    for (const TerrainTileAddress &t : tiles) {
        if (!ys.contains(t.y))
            ys.append(t.y);
    }
    return ys;
}

} // namespace

TEST(TerrainTileCoverTest, TheTileZoomIsTheZoomRoundedHalfAwayFromZeroWithinZeroToFifteen)
{
    struct Case
    {
        double zoom;
        int tileZoom;
    };
    const Case cases[] = {{17.6, 15}, {2.5, 3}, {2.49, 2}, {14.5, 15}, {15.0, 15}, {0.4, 0}, {-0.5, 0}, {30.0, 15}};
    for (const Case &c : cases)
        EXPECT_EQ(services::terrainTileZoom(c.zoom), c.tileZoom) << c.zoom;
}

TEST(TerrainTileCoverTest, TheCoverTakesOneMoreColumnEastAndRowSouthColumnsOuter)
{
    // Zoom 3 (n = 8): longitudes 0 … 40 are columns 4 … 4, latitudes 10 … 5 row 3.
    const auto cover = services::terrainTileCover(3.0, {10.0, 5.0, 40.0, 0.0});
    EXPECT_EQ(cover.zoom, 3);
    const QList<TerrainTileAddress> expected{{4, 3}, {4, 4}, {5, 3}, {5, 4}};
    EXPECT_EQ(cover.tiles, expected);
    EXPECT_EQ(cover.count, 4);
}

TEST(TerrainTileCoverTest, AViewOverTheAntimeridianWrapsItsColumns)
{
    // Zoom 2 (n = 4): longitude 170 is column 3, 190 (past the antimeridian) column 4 → 0, and one more → 1.
    const auto cover = services::terrainTileCover(2.0, {10.0, 5.0, 190.0, 170.0});
    EXPECT_EQ(columns(cover), (QList<int>{3, 0, 1}));
    for (const TerrainTileAddress &t : cover.tiles) {
        EXPECT_GE(t.x, 0);
        EXPECT_LT(t.x, 4);
    }
}

TEST(TerrainTileCoverTest, RowsOffTheWorldAreInTheCoverButNotRequested)
{
    // Zoom 1: the southern edge's row is the last (1), its extra row 2 lies below the world.
    const auto cover = services::terrainTileCover(1.0, {20.0, -80.0, 10.0, 0.0});
    EXPECT_EQ(rows(cover.tiles), (QList<int>{0, 1, 2}));
    EXPECT_EQ(rows(cover.requestable()), (QList<int>{0, 1}));
    // A view up to the pole has no finite row there: still no request above the world.
    const auto polar = services::terrainTileCover(1.0, {90.0, 60.0, 10.0, 0.0});
    for (const TerrainTileAddress &t : polar.requestable()) {
        EXPECT_GE(t.y, 0);
        EXPECT_LT(t.y, 2);
    }
}

TEST(TerrainTileCoverTest, CoversOverThirtySixTilesAreCountedNotListed)
{
    // Zoom 10 (n = 1024): columns 512 … 516 (+1) and rows 370 … 374 (+1) give 6 × 6 = 36; one row more gives 42.
    const double tile = 360.0 / 1024;
    const double north = domain::WebMercator::unproject({0, 370.5 * 256}, 10).latitude;
    const double south36 = domain::WebMercator::unproject({0, 374.5 * 256}, 10).latitude;
    const double southMore = domain::WebMercator::unproject({0, 375.5 * 256}, 10).latitude;
    const domain::LatLngBounds box{north, south36, 4.5 * tile, 0.5 * tile};
    const auto fits = services::terrainTileCover(10.0, box);
    EXPECT_EQ(fits.count, 36);
    EXPECT_EQ(fits.tiles.size(), 36);
    auto larger = box;
    larger.south = southMore;
    const auto tooMany = services::terrainTileCover(10.0, larger);
    EXPECT_EQ(tooMany.count, 42);
    EXPECT_GT(tooMany.count, services::maxTerrainCoverTiles);
    EXPECT_TRUE(tooMany.tiles.isEmpty());
    EXPECT_EQ(services::terrainTileKey(15, 17157, 11135), u"15_17157_11135"_qs);
}

TEST(TerrainHeightsTest, APixelEncodesItsHeightInTenthsOfAMetreWithinTheAcceptedRange)
{
    struct Case
    {
        int r, g, b, a;
        std::optional<double> height;
    };
    const Case cases[] = {
        {1, 134, 160, 255, 0.0},
        {0, 0, 0, 255, std::nullopt},      // −10000 m
        {1, 134, 160, 0, std::nullopt},    // transparent
        {1, 154, 138, 255, 509.8},         // 65536 + 39424 + 138 = 105098 tenths
        {1, 115, 24, 255, -500.0},          // the lowest accepted
        {1, 115, 23, 255, std::nullopt},    // 0.1 m below it
        {2, 230, 48, 255, 9000.0},          // the highest accepted
        {2, 230, 49, 255, std::nullopt},    // 0.1 m above it
    };
    for (const Case &c : cases) {
        const auto h = services::terrainPixelHeight(c.r, c.g, c.b, c.a);
        ASSERT_EQ(h.has_value(), c.height.has_value()) << c.r << ',' << c.g << ',' << c.b;
        if (h) {
            EXPECT_NEAR(*h, *c.height, 1e-6);
        }
    }
}

TEST(TerrainHeightsTest, APointBesideAMissingTileTakesTheFirstPresentCornerNotAnInterpolation)
{
    // Zoom 1: tiles (0,0) at 100 m and, where present, (1,0) at 200 m and (0,1) at 300 m; the point
    // lies in the last pixel column and row of tile (0,0), a quarter of a pixel from its corner.
    const domain::LatLng corner = domain::WebMercator::unproject({255.25, 255.25}, 1);
    struct Case
    {
        const char *name;
        bool right;
        bool below;
        double expected;
    };
    const Case cases[] = {
        {"only top-left", false, false, 100.0},
        {"no lower tiles", true, false, 100.0},
        {"no right tiles", false, true, 100.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<services::TerrainTile> tiles{levelTile(0, 0, 100.0)};
        if (c.right)
            tiles.append(levelTile(1, 0, 200.0));
        if (c.below)
            tiles.append(levelTile(0, 1, 300.0));
        const services::TerrainHeights heights(1, tiles);
        EXPECT_NEAR(*heights.elevAt(corner.latitude, corner.longitude), c.expected, 1e-6);
    }
    // With the top-left pixel missing, the next present corner in order: top-right, then bottom-left.
    const services::TerrainHeights rightAndBelow(1, {levelTile(1, 0, 200.0), levelTile(0, 1, 300.0)});
    EXPECT_NEAR(*rightAndBelow.elevAt(corner.latitude, corner.longitude), 200.0, 1e-6);
    const services::TerrainHeights belowOnly(1, {levelTile(0, 1, 300.0)});
    EXPECT_NEAR(*belowOnly.elevAt(corner.latitude, corner.longitude), 300.0, 1e-6);
    // None of the four pixels in a tile that came: no height.
    const domain::LatLng inTopLeft = domain::WebMercator::unproject({100.5, 100.5}, 1);
    EXPECT_FALSE(services::TerrainHeights(1, {levelTile(1, 1, 50.0)}).elevAt(inTopLeft.latitude, inTopLeft.longitude));
    // All four present: the bilinear mean, weighted by the quarter pixel.
    const services::TerrainHeights all(1, {levelTile(0, 0, 100.0), levelTile(1, 0, 200.0), levelTile(0, 1, 300.0),
                                           levelTile(1, 1, 400.0)});
    EXPECT_NEAR(*all.elevAt(corner.latitude, corner.longitude),
                (100 * 0.75 + 200 * 0.25) * 0.75 + (300 * 0.75 + 400 * 0.25) * 0.25, 1e-3);
}

TEST(TerrainHeightsTest, BytesThatAreNoPngAreLeftOut)
{
    const services::TerrainHeights heights(3, {{1, 1, QByteArray("not a picture")}});
    EXPECT_TRUE(heights.isEmpty());
}

TEST(TerrainHeightsTest, TheStandInsTilesReadBackAsItsGround)
{
    const auto ground = MapServicesStandIn::TerrainGround{};
    const domain::LatLngBounds box = aroundDemoGarden(300);
    const services::TerrainHeights heights(15, groundTiles(box, 18.0, ground));
    for (const domain::LatLng p : {box.center(), domain::LatLng{box.north, box.west}, domain::LatLng{box.south, box.east}}) {
        const auto h = heights.elevAt(p.latitude, p.longitude);
        ASSERT_TRUE(h.has_value());
        // Pixels of about 3 m: the bilinear value stays near the ground's.
        EXPECT_NEAR(*h, ground.heightAt(p.latitude, p.longitude), 0.5);
    }
}

TEST(TerrainHeightsTest, AViewPastTheAntimeridianReadsTheWrappedTilesItAskedFor)
{
    // Zoom 1: longitude 190 lies past the world's eastern edge, over column 0 again.
    const services::TerrainHeights heights(1, {levelTile(0, 0, 120.0)});
    const auto h = heights.elevAt(40.0, 190.0);
    ASSERT_TRUE(h.has_value());
    EXPECT_NEAR(*h, 120.0, 1e-6);
    const auto inside = heights.elevAt(40.0, -170.0);
    ASSERT_TRUE(inside.has_value());
    EXPECT_NEAR(*inside, 120.0, 1e-6);
    // Longitude 10 lies in column 1, which was not asked for.
    EXPECT_FALSE(heights.elevAt(40.0, 10.0).has_value());
}
