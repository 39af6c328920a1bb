// The tycoon map's drawing, compared by pixels: plain biome colours and one texture a
// tile, crowns that darken with age, the ring of the largest footprint, and what makes
// the map (and its ground image) paint again.
#include "services/tycoon/terrain_renderer.h"

#include "domain/tycoon/terrain_generator.h"

#include <QPainter>

#include <gtest/gtest.h>

using hortana::domain::tycoon::kBiomeCount;
using hortana::domain::tycoon::TerrainGrid;
using hortana::domain::tycoon::TerrainTile;
using hortana::domain::tycoon::TileBiome;
using hortana::domain::tycoon::TileCoord;
using hortana::domain::tycoon::TycoonPlacedPlant;
using hortana::services::BiomeTextures;
using hortana::services::TerrainRenderer;
using hortana::services::TerrainScene;

namespace {

// Eight stripes of columns, one biome each, on flat ground.
TerrainGrid stripedTerrain()
{
    TerrainGrid grid;
    grid.tiles.assign(100, std::vector<TerrainTile>(100));
    grid.heights.assign(100, std::vector<double>(100, 0.5));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            grid.tiles[y][x] = TerrainTile{.x = x, .y = y, .height = 0.5, .biome = static_cast<TileBiome>(x * 8 / 100)};
    }
    return grid;
}

TerrainScene plainScene(TerrainGrid terrain)
{
    TerrainScene scene;
    scene.terrain = std::move(terrain);
    scene.showHillShading = false;
    scene.showContours = false;
    return scene;
}

QImage render(TerrainRenderer &renderer, const TerrainScene &scene, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.paint(painter, scene, side);
    return image;
}

QImage render(const TerrainScene &scene, int side)
{
    TerrainRenderer renderer;
    return render(renderer, scene, side);
}

::testing::AssertionResult near(QRgb actual, QColor expected, int tolerance)
{
    const QColor got = QColor::fromRgba(actual);
    if (std::abs(got.red() - expected.red()) <= tolerance && std::abs(got.green() - expected.green()) <= tolerance
        && std::abs(got.blue() - expected.blue()) <= tolerance && got.alpha() == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.name(QColor::HexArgb).toStdString() << ", expected "
                                         << expected.name(QColor::HexArgb).toStdString();
}

TEST(SvcTerrainRendererTest, WithoutTexturesEveryBiomeShowsItsPlainColour)
{
    const QImage image = render(plainScene(stripedTerrain()), 400);
    const QRgb expected[kBiomeCount] = {0xFF14305A, 0xFF3D7A92, 0xFFE6D2A0, 0xFF50603A,
                                        0xFF7AB838, 0xFFC9A769, 0xFF8E8473, 0xFF6B6E73};
    for (int x = 0; x < 100; ++x) {
        for (int y : {0, 37, 99}) {
            const int biome = x * 8 / 100;
            EXPECT_EQ(image.pixel(x * 4 + 2, y * 4 + 2), expected[biome]) << "tile " << x << "," << y;
        }
    }
}

TEST(SvcTerrainRendererTest, WithTexturesEachTileShowsItsBiomesImageOnce)
{
    // Each texture: its left half in one colour, its right half in another.
    BiomeTextures::TextureMap textures;
    QList<QColor> lefts;
    QList<QColor> rights;
    for (int i = 0; i < kBiomeCount; ++i) {
        QImage texture(64, 64, QImage::Format_ARGB32_Premultiplied);
        const QColor left = QColor::fromHsv(i * 40, 255, 200);
        const QColor right = QColor::fromHsv(i * 40 + 20, 120, 90);
        QPainter painter(&texture);
        painter.fillRect(0, 0, 32, 64, left);
        painter.fillRect(32, 0, 32, 64, right);
        textures.insert(static_cast<TileBiome>(i), texture);
        lefts.append(left);
        rights.append(right);
    }
    TerrainScene scene = plainScene(stripedTerrain());
    scene.textures = textures;
    const QImage image = render(scene, 800);
    for (int x = 0; x < 100; ++x) {
        const int biome = x * 8 / 100;
        for (int y : {0, 50, 99}) {
            EXPECT_TRUE(near(image.pixel(x * 8 + 1, y * 8 + 4), lefts[biome], 3)) << "tile " << x << "," << y;
            EXPECT_TRUE(near(image.pixel(x * 8 + 6, y * 8 + 4), rights[biome], 3)) << "tile " << x << "," << y;
        }
    }
}

TEST(SvcTerrainRendererTest, CrownsDarkenWithAgeUpToThirtyYears)
{
    struct Case
    {
        int age;
        QColor crown;
    };
    const Case cases[] = {
        {0, QColor::fromRgb(0x6FA84A)},
        {3, QColor(103, 159, 68)}, // one tenth of the way
        {30, QColor::fromRgb(0x1E4A0E)},
        {45, QColor::fromRgb(0x1E4A0E)},
    };
    for (const Case &c : cases) {
        TerrainScene scene = plainScene(stripedTerrain());
        scene.plants = {TycoonPlacedPlant{.id = u"p"_qs, .x = 40, .y = 40, .size = 5, .ageYears = c.age}};
        const QImage image = render(scene, 1000);
        // Inside the crown (centre 425, radius 25), clear of its highlight and glint.
        EXPECT_TRUE(near(image.pixel(437, 425), c.crown, 1)) << "age " << c.age;
        EXPECT_EQ(TerrainRenderer::crownColour(c.age).rgb(), c.crown.rgb()) << "age " << c.age;
    }
}

TEST(SvcTerrainRendererTest, TheRingOfTheLargestFootprintShowsOnlyWhenItIsLarger)
{
    TerrainScene scene = plainScene(stripedTerrain());
    scene.plantHover = TileCoord{40, 40};
    scene.footprint = 3;
    scene.hoverValid = true;
    const QImage withoutRing = render(scene, 1000);
    scene.largestFootprint = 3;
    EXPECT_EQ(render(scene, 1000), withoutRing) << "a plant that grows no larger has no ring";
    scene.largestFootprint = 7;
    const QImage withRing = render(scene, 1000);
    EXPECT_NE(withRing, withoutRing);
    // The first dot: right of the footprint's centre (415, 415) by 35 pixels.
    EXPECT_NE(withRing.pixel(450, 415), withoutRing.pixel(450, 415));
    // Between two dots the ground shows.
    EXPECT_EQ(withRing.pixel(450, 419), withoutRing.pixel(450, 419));
}

TEST(SvcTerrainRendererTest, ADisplayFlagRepaintsAndRebuildsTheGroundWhileAHoverReusesIt)
{
    const hortana::domain::tycoon::TerrainGenerator generator;
    TerrainScene scene;
    scene.terrain = generator.generate(hortana::domain::EnumClimateZone::temperate, 42);
    scene.showHillShading = true;
    TerrainRenderer renderer;
    const QImage shaded = render(renderer, scene, 500);
    EXPECT_EQ(renderer.groundBuilds(), 1);

    TerrainScene flat = scene;
    flat.showHillShading = false;
    EXPECT_TRUE(TerrainRenderer::shouldRepaint(scene, flat));
    const QImage unshaded = render(renderer, flat, 500);
    EXPECT_EQ(renderer.groundBuilds(), 2);
    EXPECT_NE(shaded, unshaded);
    // Back on: the same picture as before.
    EXPECT_EQ(render(renderer, scene, 500), shaded);
    EXPECT_EQ(renderer.groundBuilds(), 3);

    TerrainScene hovered = scene;
    hovered.houseHover = TileCoord{10, 10};
    EXPECT_TRUE(TerrainRenderer::shouldRepaint(scene, hovered));
    EXPECT_NE(render(renderer, hovered, 500), shaded);
    EXPECT_EQ(renderer.groundBuilds(), 3) << "a hover is drawn over the kept ground";

    TerrainScene contoured = scene;
    contoured.showContours = true;
    EXPECT_NE(render(renderer, contoured, 500), shaded);
    EXPECT_EQ(renderer.groundBuilds(), 4);
}

TEST(SvcTerrainRendererTest, PlantsCountOnlyByTheirNumberForARepaint)
{
    TerrainScene scene = plainScene(stripedTerrain());
    scene.plants = {TycoonPlacedPlant{.id = u"a"_qs, .x = 1, .y = 1, .size = 3}};
    TerrainScene moved = scene;
    moved.plants[0].x = 50;
    EXPECT_FALSE(TerrainRenderer::shouldRepaint(scene, moved));
    TerrainScene more = scene;
    more.plants.push_back(TycoonPlacedPlant{.id = u"b"_qs, .x = 9, .y = 9, .size = 1});
    EXPECT_TRUE(TerrainRenderer::shouldRepaint(scene, more));

    struct Change
    {
        const char *what;
        void (*apply)(TerrainScene &);
    };
    const Change changes[] = {
        {"house", [](TerrainScene &s) { s.house = TileCoord{3, 3}; }},
        {"house hover", [](TerrainScene &s) { s.houseHover = TileCoord{3, 3}; }},
        {"plant hover", [](TerrainScene &s) { s.plantHover = TileCoord{3, 3}; }},
        {"footprint", [](TerrainScene &s) { s.footprint = 3; }},
        {"largest footprint", [](TerrainScene &s) { s.largestFootprint = 9; }},
        {"validity", [](TerrainScene &s) { s.hoverValid = true; }},
        {"textures", [](TerrainScene &s) { s.textures.insert(TileBiome::rock, QImage(64, 64, QImage::Format_ARGB32)); }},
        {"terrain", [](TerrainScene &s) { s.terrain->tiles[5][5].biome = TileBiome::rock; }},
    };
    for (const Change &change : changes) {
        TerrainScene next = scene;
        change.apply(next);
        EXPECT_TRUE(TerrainRenderer::shouldRepaint(scene, next)) << change.what;
    }
}

} // namespace
