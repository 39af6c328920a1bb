// The mini map's picture, compared by pixels: the terrain and the house, and the frame of
// the main view, absent before the main map's first layout, the whole mini map at the first
// view and a quarter of its width at 4×.
#include "presentation/tycoon/mini_map_painter.h"
#include "services/tycoon/terrain_renderer.h"
#include "services/tycoon/tycoon_map_geometry.h"

#include <QPainter>

#include <gtest/gtest.h>

using hortana::domain::tycoon::TerrainGrid;
using hortana::domain::tycoon::TerrainTile;
using hortana::domain::tycoon::TileBiome;
using hortana::domain::tycoon::TileCoord;
using hortana::presentation::MiniMapPainter;
using hortana::services::TycoonMapGeometry;

namespace {

TerrainGrid richSoil()
{
    TerrainGrid grid;
    grid.tiles.assign(100, std::vector<TerrainTile>(100));
    grid.heights.assign(100, std::vector<double>(100, 0.5));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            grid.tiles[y][x] = {.x = x, .y = y, .height = 0.5, .biome = TileBiome::richSoil};
    }
    return grid;
}

QImage paint(const MiniMapPainter::Picture &picture)
{
    QImage image(110, 110, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QImage tiles;
    MiniMapPainter::paintPicture(painter, picture, 110, tiles);
    return image;
}

TEST(TycoonMiniMapTest, TerrainAndHouseShowAndTheFrameFollowsTheMainView)
{
    const TerrainGrid terrain = richSoil();
    const QColor frame(0x2E, 0x7D, 0x32);
    const QRgb soil = hortana::services::TerrainRenderer::biomeColour(TileBiome::richSoil).rgba();

    // Before the main map's first layout: the terrain and the house, no frame.
    const QImage bare = paint({.terrain = &terrain, .house = TileCoord{20, 60}, .mainSide = 0, .frameColor = frame});
    EXPECT_EQ(bare.pixel(1, 55), soil);
    EXPECT_EQ(bare.pixel(55, 55), soil);
    EXPECT_EQ(bare.pixel(int(22 * 1.1), int(62 * 1.1)), 0xFFFFD89B) << "the house";

    // The first view: the frame runs along the mini map's edges and tints all of it.
    const QImage whole = paint({.terrain = &terrain, .mainSide = 800, .frameColor = frame});
    EXPECT_NE(whole.pixel(0, 55), soil) << "outline at the left edge";
    EXPECT_NE(whole.pixel(109, 55), soil) << "outline at the right edge";
    EXPECT_NE(whole.pixel(55, 55), soil) << "tinted inside";

    // At 4× on the middle tile: a frame a quarter as wide, round the middle.
    const QMatrix4x4 zoomed = TycoonMapGeometry::centredOn(50, 50, 4, 800);
    const QImage quarter = paint({.terrain = &terrain, .view = zoomed, .mainSide = 800, .frameColor = frame});
    const QRectF expected = *TycoonMapGeometry::viewFrame(zoomed, 800, 110);
    EXPECT_NEAR(expected.width(), 27.5, 1e-3);
    EXPECT_NE(quarter.pixel(55, 55), soil) << "inside the frame";
    EXPECT_EQ(quarter.pixel(20, 55), soil) << "left of the frame";
    EXPECT_EQ(quarter.pixel(90, 55), soil) << "right of the frame";
    EXPECT_NE(quarter.pixel(qRound(expected.left()), 55), soil) << "its left outline";
    EXPECT_NE(quarter.pixel(qRound(expected.right()), 55), soil) << "its right outline";
}

} // namespace
