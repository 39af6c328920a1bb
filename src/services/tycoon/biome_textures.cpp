#include "services/tycoon/biome_textures.h"

#include "domain/core/seeded_random.h"

#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace hortana::services {

using domain::SeededRandom;
using domain::tycoon::TileBiome;

namespace {

constexpr double kSize = BiomeTextures::kTileSize;
constexpr std::uint64_t kSeedBase = 0xC0DE0000ull;

SeededRandom biomeRandom(TileBiome biome)
{
    return SeededRandom(kSeedBase + static_cast<std::uint64_t>(biome));
}

QPointF randomPoint(SeededRandom &rng)
{
    const double x = kSize * rng.nextDouble();
    const double y = kSize * rng.nextDouble();
    return {x, y};
}

void fillBackground(QPainter &p, QRgb colour)
{
    p.fillRect(QRectF(0, 0, kSize, kSize), QColor::fromRgba(colour));
}

QColor argb(QRgb colour) { return QColor::fromRgba(colour); }

void dot(QPainter &p, QPointF at, double radius, QRgb colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(argb(colour));
    p.drawEllipse(at, radius, radius);
}

void oval(QPainter &p, QPointF centre, double width, double height, QRgb colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(argb(colour));
    p.drawEllipse(centre, width / 2.0, height / 2.0);
}

void stroke(QPainter &p, QPointF from, QPointF to, double width, QRgb colour,
            Qt::PenCapStyle cap = Qt::SquareCap)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(argb(colour), width, Qt::SolidLine, cap));
    p.drawLine(from, to);
}

// Wrapped dots of one radius and colour, each on one random point.
void wrappedDots(QPainter &p, SeededRandom &rng, int count, double radius, QRgb colour)
{
    for (int i = 0; i < count; ++i)
        BiomeTextures::drawWrapped(p, [&](QPainter &q, QPointF at) { dot(q, at, radius, colour); },
                                   randomPoint(rng));
}

// Ovals whose size is drawn anew for every copy: width first, then height.
void wrappedRandomOvals(QPainter &p, SeededRandom &rng, int count, double width0, double widthSpan,
                        double height0, double heightSpan, QRgb colour)
{
    for (int i = 0; i < count; ++i)
        BiomeTextures::drawWrapped(p, [&](QPainter &q, QPointF at) {
            const double w = width0 + widthSpan * rng.nextDouble();
            const double h = height0 + heightSpan * rng.nextDouble();
            oval(q, at, w, h, colour);
        }, randomPoint(rng));
}

void wrappedCracks(QPainter &p, SeededRandom &rng, int count, double spread, double width, QRgb colour)
{
    for (int i = 0; i < count; ++i) {
        const QPointF at = randomPoint(rng);
        const double dx = spread * (rng.nextDouble() - 0.5);
        const double dy = spread * (rng.nextDouble() - 0.5);
        BiomeTextures::drawWrapped(p, [&](QPainter &q, QPointF from) {
            stroke(q, from, from + QPointF(dx, dy), width, colour);
        }, at);
    }
}

void drawDeepWater(QPainter &p)
{
    fillBackground(p, 0xFF14305A);
    SeededRandom rng = biomeRandom(TileBiome::deepWater);
    for (int i = 0; i < 4; ++i)
        BiomeTextures::drawDeepWaterBand(p, kSize * rng.nextDouble(), i);
    wrappedDots(p, rng, 6, 0.9, 0x44C0D8F0);
}

void drawShallowWater(QPainter &p)
{
    fillBackground(p, 0xFF3D7A92);
    SeededRandom rng = biomeRandom(TileBiome::shallowWater);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(argb(0x556FBFD6), 1.0));
    for (int i = 0; i < 5; ++i) {
        const double c = 13.0 * i + 4.0 * rng.nextDouble();
        QPainterPath wave(QPointF(0, c));
        for (int d = 0; d <= 64; d += 2)
            wave.lineTo(d, c + 1.5 * std::sin(0.6 * d + 1.7 * i));
        p.drawPath(wave);
    }
    wrappedDots(p, rng, 8, 0.7, 0x40E0CFA0);
}

void drawBeach(QPainter &p)
{
    fillBackground(p, 0xFFE6D2A0);
    SeededRandom rng = biomeRandom(TileBiome::beach);
    wrappedDots(p, rng, 50, 0.6, 0x33B89858);
    wrappedDots(p, rng, 12, 0.9, 0x55FFEFB0);
    for (int i = 0; i < 3; ++i)
        BiomeTextures::drawWrapped(p, [](QPainter &q, QPointF at) { oval(q, at, 3, 2, 0xAA8E7A4E); },
                                   randomPoint(rng));
}

void drawSwamp(QPainter &p)
{
    fillBackground(p, 0xFF50603A);
    SeededRandom rng = biomeRandom(TileBiome::swamp);
    wrappedRandomOvals(p, rng, 5, 8, 6, 4, 3, 0xAA2A4738);
    wrappedDots(p, rng, 18, 1.2, 0xAA7AAB48);
}

void drawRichSoil(QPainter &p)
{
    fillBackground(p, 0xFF7AB838);
    SeededRandom rng = biomeRandom(TileBiome::richSoil);
    wrappedRandomOvals(p, rng, 6, 9, 5, 5, 3, 0x445A9018);
    for (int i = 0; i < 40; ++i)
        BiomeTextures::drawWrapped(p, [](QPainter &q, QPointF at) {
            stroke(q, at, at + QPointF(0.2, -2.5), 0.8, 0xAA5A8C1A, Qt::RoundCap);
        }, randomPoint(rng));
}

void drawDrySoil(QPainter &p)
{
    fillBackground(p, 0xFFC9A769);
    SeededRandom rng = biomeRandom(TileBiome::drySoil);
    wrappedCracks(p, rng, 12, 8, 0.6, 0x80785430);
    wrappedDots(p, rng, 30, 0.5, 0x55785430);
}

void drawStonyGround(QPainter &p)
{
    static constexpr QRgb kStoneColours[] = {0xCC5D5547, 0xCCB3A98F, 0xCC847A66};
    fillBackground(p, 0xFF8E8473);
    SeededRandom rng = biomeRandom(TileBiome::stonyGround);
    for (int j = 0; j < 25; ++j) {
        const QPointF at = randomPoint(rng);
        const double s = 1.5 + 2.5 * rng.nextDouble();
        BiomeTextures::drawWrapped(p, [&](QPainter &q, QPointF c) { oval(q, c, 1.6 * s, s, kStoneColours[j % 3]); },
                                   at);
    }
}

void drawRock(QPainter &p)
{
    fillBackground(p, 0xFF6B6E73);
    SeededRandom rng = biomeRandom(TileBiome::rock);
    for (int k = -2; k <= 15; ++k) {
        const double x0 = 5.0 * k + 1.5 * rng.nextDouble();
        stroke(p, QPointF(x0, 0), QPointF(x0 + kSize, kSize), 0.6, 0x404A4D52);
    }
    wrappedCracks(p, rng, 3, 15, 1.0, 0xAA3A3C40);
    wrappedDots(p, rng, 8, 1.0, 0x40A6A8AA);
}

void drawBiome(QPainter &p, TileBiome biome)
{
    switch (biome) {
    case TileBiome::deepWater: return drawDeepWater(p);
    case TileBiome::shallowWater: return drawShallowWater(p);
    case TileBiome::beach: return drawBeach(p);
    case TileBiome::swamp: return drawSwamp(p);
    case TileBiome::richSoil: return drawRichSoil(p);
    case TileBiome::drySoil: return drawDrySoil(p);
    case TileBiome::stonyGround: return drawStonyGround(p);
    case TileBiome::rock: return drawRock(p);
    }
}

} // namespace

void BiomeTextures::drawWrapped(QPainter &painter, const std::function<void(QPainter &, QPointF)> &shape,
                                QPointF at)
{
    for (const double ox : {-kSize, 0.0, kSize})
        for (const double oy : {-kSize, 0.0, kSize})
            shape(painter, at + QPointF(ox, oy));
}

void BiomeTextures::drawDeepWaterBand(QPainter &painter, double c, int index)
{
    QPainterPath band(QPointF(0, c));
    for (int d = 0; d <= 64; d += 4)
        band.lineTo(d, c + 2.2 * std::sin(0.45 * d + index));
    band.lineTo(kSize, c + 6);
    band.lineTo(0, c + 6);
    band.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(argb(0x300A1F40));
    painter.drawPath(band);
}

QImage BiomeTextures::renderBiomeTile(TileBiome biome)
{
    QImage image(kTileSize, kTileSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBiome(painter, biome);
    return image;
}

BiomeTextures::TextureMap BiomeTextures::renderAll()
{
    TextureMap textures;
    for (int i = 0; i < domain::tycoon::kBiomeCount; ++i) {
        const auto biome = static_cast<TileBiome>(i);
        textures.insert(biome, renderBiomeTile(biome));
    }
    return textures;
}

QFuture<BiomeTextures::TextureMap> BiomeTextures::generateAll()
{
    return QtConcurrent::run(&BiomeTextures::renderAll);
}

} // namespace hortana::services
