#include "services/tycoon/terrain_renderer.h"

#include "domain/tycoon/tycoon_rules.h"
#include "services/tycoon/tycoon_map_geometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace hortana::services {

using domain::tycoon::kHouseSize;
using domain::tycoon::kMapSize;
using domain::tycoon::TileBiome;
using domain::tycoon::TileCoord;
using domain::tycoon::TycoonPhase;
using domain::tycoon::TycoonPlacedPlant;

namespace {

// The sun stands in the south at about 35° above the horizon.
constexpr double kLightY = 0.8192319205190405;
constexpr double kLightZ = 0.5734623443633283;
constexpr double kShadingRelief = 12.0;
const QColor kContour = QColor::fromRgba(0xAA221C0E);
const QColor kValid = QColor::fromRgba(0xFF63B863);
const QColor kInvalid = QColor::fromRgba(0xFFD25555);

QColor withOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

std::array<QBrush, domain::tycoon::kBiomeCount> biomePaints(const BiomeTextures::TextureMap &textures, double tile)
{
    std::array<QBrush, domain::tycoon::kBiomeCount> paints;
    for (int index = 0; index < domain::tycoon::kBiomeCount; ++index) {
        const auto biome = static_cast<TileBiome>(index);
        const QImage image = textures.value(biome);
        if (image.isNull() || image.width() <= 0) {
            paints[index] = QBrush(TerrainRenderer::biomeColour(biome));
            continue;
        }
        QBrush brush(image);
        const double scale = tile / image.width();
        brush.setTransform(QTransform::fromScale(scale, scale));
        paints[index] = brush;
    }
    return paints;
}

// Half a pixel of overlap, so no seam shows between neighbouring tiles.
QRectF tileRect(int x, int y, double tile)
{
    return {x * tile, y * tile, tile + 0.5, tile + 0.5};
}

void drawHillShading(QPainter &painter, const domain::tycoon::TerrainGrid &terrain, double tile)
{
    const auto &h = terrain.heights;
    const int rows = int(h.size());
    for (int y = 0; y < rows; ++y) {
        const int columns = int(h[y].size());
        for (int x = 0; x < columns; ++x) {
            const int left = std::max(x - 1, 0);
            const int right = std::min(x + 1, columns - 1);
            const int up = std::max(y - 1, 0);
            const int down = std::min(y + 1, rows - 1);
            const double dx = (h[y][left] - h[y][right]) * kShadingRelief;
            const double dy = (h[up][x] - h[down][x]) * kShadingRelief;
            const double e = std::sqrt(dx * dx + dy * dy + 1);
            const double f =
                std::clamp(((dx / e) * 0 + (dy / e) * kLightY + (1 / e) * kLightZ) * 0.3 + 0.85, 0.55, 1.15);
            if (std::abs(f - 1) < 0.01)
                continue;
            const QColor shade = f >= 1 ? withOpacity(Qt::white, std::clamp(f - 1, 0.0, 0.5))
                                        : withOpacity(Qt::black, std::clamp(1 - f, 0.0, 0.5));
            // Exactly the tile: overlapping see-through shades would draw a grid of seams.
            painter.fillRect(QRectF(x * tile, y * tile, tile, tile), shade);
        }
    }
}

bool levelCrossed(double a, double b)
{
    for (int step = 1; step <= 9; ++step) {
        const double level = step / 10.0;
        if ((a < level && level <= b) || (b < level && level <= a))
            return true;
    }
    return false;
}

void drawContours(QPainter &painter, const domain::tycoon::TerrainGrid &terrain, double tile)
{
    const auto &h = terrain.heights;
    const int rows = int(h.size());
    QList<QLineF> lines;
    for (int y = 0; y < rows; ++y) {
        const int columns = int(h[y].size());
        for (int x = 0; x < columns; ++x) {
            if (x < columns - 1 && levelCrossed(h[y][x], h[y][x + 1]))
                lines.append(QLineF((x + 1) * tile, y * tile, (x + 1) * tile, (y + 1) * tile));
            if (y < rows - 1 && levelCrossed(h[y][x], h[y + 1][x]))
                lines.append(QLineF(x * tile, (y + 1) * tile, (x + 1) * tile, (y + 1) * tile));
        }
    }
    painter.setPen(QPen(kContour, 1.0));
    painter.drawLines(lines);
}

void drawCircle(QPainter &painter, QPointF centre, double radius, const QColor &colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

void drawPlant(QPainter &painter, const TycoonPlacedPlant &plant, double tile)
{
    const double s = plant.size;
    const QPointF centre((plant.x + s / 2) * tile, (plant.y + s / 2) * tile);
    const double r = s * tile / 2;
    drawCircle(painter, centre + QPointF(0.2 * tile, 0.2 * tile), 0.95 * r, QColor::fromRgba(0x33000000));
    drawCircle(painter, centre, r, TerrainRenderer::crownColour(plant.ageYears));
    drawCircle(painter, centre - QPointF(0.25 * r, 0.25 * r), 0.55 * r, QColor::fromRgba(0x554EA833));
    drawCircle(painter, centre - QPointF(0.15 * r, 0.15 * r), 0.18 * r, QColor::fromRgba(0x88A4D070));
}

QRectF houseRect(TileCoord anchor, double tile)
{
    return {anchor.x * tile, anchor.y * tile, kHouseSize * tile, kHouseSize * tile};
}

void drawHouse(QPainter &painter, TileCoord anchor, double tile)
{
    const QRectF rect = houseRect(anchor, tile);
    painter.setPen(QPen(QColor::fromRgba(0xFFFFD89B), 2.0));
    painter.setBrush(QColor::fromRgba(0xCC2D1B0E));
    painter.drawRect(rect);
    QPainterPath roof;
    roof.moveTo(rect.topLeft());
    roof.lineTo(rect.center().x(), rect.top() - 0.6 * tile);
    roof.lineTo(rect.topRight());
    roof.closeSubpath();
    painter.fillPath(roof, QColor::fromRgba(0xFFB24A1E));
}

void drawHousePreview(QPainter &painter, TileCoord anchor, double tile, const QColor &colour)
{
    painter.setPen(QPen(colour, 2.0));
    painter.setBrush(withOpacity(colour, 0.3));
    painter.drawRect(houseRect(anchor, tile));
}

// 32 dots on the ellipse inscribed in `square`, every second of 64 steps round it.
void drawDottedOval(QPainter &painter, const QRectF &square, const QColor &colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPointF centre = square.center();
    for (int i = 0; i < 64; i += 2) {
        const double angle = 2 * std::numbers::pi * i / 64;
        const QPointF dot(centre.x() + square.width() / 2 * std::cos(angle),
                          centre.y() + square.height() / 2 * std::sin(angle));
        painter.drawEllipse(dot, 1.1, 1.1);
    }
}

void drawPlantPreview(QPainter &painter, TileCoord at, int side, std::optional<int> largest, double tile,
                      const QColor &colour)
{
    const QPointF centre((at.x + side / 2.0) * tile, (at.y + side / 2.0) * tile);
    if (largest && side < *largest) {
        const double diameter = *largest * tile;
        drawDottedOval(painter, QRectF(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter),
                       withOpacity(colour, 0.55));
    }
    painter.setPen(QPen(colour, 2.0));
    painter.setBrush(withOpacity(colour, 0.3));
    painter.drawEllipse(QRectF(at.x * tile, at.y * tile, side * tile, side * tile));
}

QList<qint64> texturesKeyOf(const BiomeTextures::TextureMap &textures)
{
    QList<qint64> key;
    for (const QImage &image : textures)
        key.append(image.cacheKey());
    return key;
}

} // namespace

TerrainScene TerrainScene::of(const application::TycoonGameState &state, BiomeTextures::TextureMap textures)
{
    TerrainScene scene;
    scene.terrain = state.terrain;
    scene.textures = std::move(textures);
    scene.showHillShading = state.showHillShading;
    scene.showContours = state.showContours;
    if (state.game) {
        scene.plants = state.game->plants;
        if (state.game->houseAnchorX && state.game->houseAnchorY)
            scene.house = TileCoord{*state.game->houseAnchorX, *state.game->houseAnchorY};
    }
    if (state.phase == TycoonPhase::placingHouse)
        scene.houseHover = state.hoverTile;
    if (state.phase == TycoonPhase::placingPlants) {
        scene.plantHover = state.hoverTile;
        scene.footprint = TycoonMapGeometry::currentFootprint(state);
        scene.largestFootprint = TycoonMapGeometry::largestFootprint(state);
    }
    scene.hoverValid = TycoonMapGeometry::hoverValid(state);
    return scene;
}

bool TerrainRenderer::shouldRepaint(const TerrainScene &old, const TerrainScene &next)
{
    return old.terrain != next.terrain || old.textures.size() != next.textures.size()
        || old.showHillShading != next.showHillShading || old.showContours != next.showContours
        || old.plants.size() != next.plants.size() || old.house != next.house || old.houseHover != next.houseHover
        || old.plantHover != next.plantHover || old.footprint != next.footprint
        || old.largestFootprint != next.largestFootprint || old.hoverValid != next.hoverValid;
}

QColor TerrainRenderer::biomeColour(TileBiome biome)
{
    switch (biome) {
    case TileBiome::deepWater:
        return QColor::fromRgba(0xFF14305A);
    case TileBiome::shallowWater:
        return QColor::fromRgba(0xFF3D7A92);
    case TileBiome::beach:
        return QColor::fromRgba(0xFFE6D2A0);
    case TileBiome::swamp:
        return QColor::fromRgba(0xFF50603A);
    case TileBiome::richSoil:
        return QColor::fromRgba(0xFF7AB838);
    case TileBiome::drySoil:
        return QColor::fromRgba(0xFFC9A769);
    case TileBiome::stonyGround:
        return QColor::fromRgba(0xFF8E8473);
    case TileBiome::rock:
        return QColor::fromRgba(0xFF6B6E73);
    }
    return Qt::black;
}

QColor TerrainRenderer::crownColour(int ageYears)
{
    const QColor young = QColor::fromRgba(0xFF6FA84A);
    const QColor old = QColor::fromRgba(0xFF1E4A0E);
    const double k = std::clamp(ageYears / 30.0, 0.0, 1.0);
    const auto mix = [k](int a, int b) { return int(std::lround(a + (b - a) * k)); };
    return QColor(mix(young.red(), old.red()), mix(young.green(), old.green()), mix(young.blue(), old.blue()));
}

void TerrainRenderer::paintGround(QPainter &painter, const TerrainScene &scene, double side)
{
    if (!scene.terrain)
        return;
    const double tile = side / kMapSize;
    const auto paints = biomePaints(scene.textures, tile);
    painter.setPen(Qt::NoPen);
    for (int y = 0; y < int(scene.terrain->tiles.size()); ++y) {
        const auto &row = scene.terrain->tiles[y];
        for (int x = 0; x < int(row.size()); ++x)
            painter.fillRect(tileRect(x, y, tile), paints[static_cast<int>(row[x].biome)]);
    }
    if (scene.showHillShading)
        drawHillShading(painter, *scene.terrain, tile);
    if (scene.showContours)
        drawContours(painter, *scene.terrain, tile);
}

const QImage &TerrainRenderer::plantSprite(const TycoonPlacedPlant &plant, double tile, double deviceScale)
{
    if (tile != m_spriteTile || deviceScale != m_spriteScale) {
        m_sprites.clear();
        m_spriteTile = tile;
        m_spriteScale = deviceScale;
    }
    // Beyond thirty years every crown has the same colour.
    const int age = std::clamp(plant.ageYears, 0, 30);
    const qint64 key = qint64(plant.size) << 32 | age;
    auto found = m_sprites.find(key);
    if (found != m_sprites.end())
        return found.value();
    const double extent = plant.size * tile + 0.2 * tile + 1;
    const int pixels = std::max(1, int(std::ceil(extent * deviceScale)));
    QImage sprite(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(deviceScale, deviceScale);
    TycoonPlacedPlant atOrigin = plant;
    atOrigin.x = 0;
    atOrigin.y = 0;
    atOrigin.ageYears = age;
    drawPlant(painter, atOrigin, tile);
    painter.end();
    return m_sprites.insert(key, sprite).value();
}

void TerrainRenderer::paintPieces(QPainter &painter, const TerrainScene &scene, double side)
{
    const double tile = side / kMapSize;
    const double deviceScale = std::max(painter.deviceTransform().m11(), painter.deviceTransform().m22());
    // A plant of a size and age looks the same wherever it stands: each is drawn once and
    // stamped, as hundreds of smooth circles a frame would cost far more than a frame.
    for (const TycoonPlacedPlant &plant : scene.plants) {
        const QImage &sprite = plantSprite(plant, tile, deviceScale);
        painter.drawImage(QRectF(plant.x * tile, plant.y * tile, sprite.width() / deviceScale,
                                 sprite.height() / deviceScale),
                          sprite);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor hover = scene.hoverValid ? kValid : kInvalid;
    if (scene.house)
        drawHouse(painter, *scene.house, tile);
    if (scene.houseHover)
        drawHousePreview(painter, *scene.houseHover, tile, hover);
    if (scene.plantHover && scene.footprint)
        drawPlantPreview(painter, *scene.plantHover, *scene.footprint, scene.largestFootprint, tile, hover);
}

void TerrainRenderer::paint(QPainter &painter, const TerrainScene &scene, double side)
{
    if (side <= 0)
        return;
    const double deviceScale = std::max(painter.deviceTransform().m11(), painter.deviceTransform().m22());
    const int pixels = std::clamp(int(std::ceil(side * deviceScale)), 1, kMaxGroundPixels);
    GroundKey key{scene.terrain, texturesKeyOf(scene.textures), scene.showHillShading, scene.showContours, pixels,
                  side};
    if (m_ground.isNull() || !(key == m_groundKey)) {
        m_ground = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        m_ground.fill(Qt::transparent);
        QPainter ground(&m_ground);
        ground.setRenderHint(QPainter::SmoothPixmapTransform, true);
        ground.scale(pixels / side, pixels / side);
        paintGround(ground, scene, side);
        m_groundKey = std::move(key);
        ++m_groundBuilds;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(0, 0, side, side), m_ground);
    paintPieces(painter, scene, side);
    painter.restore();
}

} // namespace hortana::services
