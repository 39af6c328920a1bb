// The biome textures: one per biome, the same pixels on every run, shapes that
// leave one edge come back at the other, and the unwrapped water bands stay cut.
#include "services/tycoon/biome_textures.h"

#include <QPainter>

#include <gtest/gtest.h>

using hortana::domain::tycoon::TileBiome;
using hortana::services::BiomeTextures;

namespace {

QImage blankTile()
{
    QImage image(BiomeTextures::kTileSize, BiomeTextures::kTileSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

int inkInRow(const QImage &image, int y)
{
    int ink = 0;
    for (int x = 0; x < image.width(); ++x)
        ink += qAlpha(image.pixel(x, y));
    return ink;
}

TEST(SvcBiomeTexturesTest, GivesOneOpaqueTileForEachBiomeAndTheSamePixelsEveryRun)
{
    const BiomeTextures::TextureMap first = BiomeTextures::generateAll().result();
    const BiomeTextures::TextureMap second = BiomeTextures::generateAll().result();
    ASSERT_EQ(first.size(), hortana::domain::tycoon::kBiomeCount);
    for (int i = 0; i < hortana::domain::tycoon::kBiomeCount; ++i) {
        const auto biome = static_cast<TileBiome>(i);
        ASSERT_TRUE(first.contains(biome)) << i;
        const QImage &image = first.value(biome);
        EXPECT_EQ(image.size(), QSize(64, 64)) << i;
        EXPECT_TRUE(image.hasAlphaChannel()) << i;
        // The background covers the whole tile, so no pixel is left see-through.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255) << i;
        EXPECT_EQ(qAlpha(image.pixel(63, 63)), 255) << i;
        EXPECT_EQ(image, second.value(biome)) << "texture " << i << " changed between runs";
    }
    // Each biome paints its own picture.
    EXPECT_NE(first.value(TileBiome::deepWater), first.value(TileBiome::shallowWater));
    EXPECT_NE(first.value(TileBiome::drySoil), first.value(TileBiome::rock));
}

TEST(SvcBiomeTexturesTest, ADotAcrossTheRightEdgeReappearsAtTheLeft)
{
    QImage image = blankTile();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        BiomeTextures::drawWrapped(painter, [](QPainter &p, QPointF at) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(at, 0.9, 0.9);
        }, QPointF(63.5, 10));
    }
    EXPECT_GT(qAlpha(image.pixel(63, 10)), 0);
    EXPECT_GT(qAlpha(image.pixel(0, 10)), 0) << "the copy at (-0.5, 10) is missing";
    // Nothing else of the dot shows far from the seam.
    EXPECT_EQ(qAlpha(image.pixel(32, 10)), 0);
    EXPECT_EQ(inkInRow(image, 40), 0);
}

TEST(SvcBiomeTexturesTest, ALowWaterBandIsCutAtTheBottomAndNotWrappedToTheTop)
{
    QImage image = blankTile();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        BiomeTextures::drawDeepWaterBand(painter, 60.0, 0);
    }
    EXPECT_GT(inkInRow(image, 63), 0) << "the band should reach the bottom row";
    for (int y = 0; y < 50; ++y)
        EXPECT_EQ(inkInRow(image, y), 0) << "row " << y;
}

} // namespace
