// The 64 × 64 texture of every terrain biome of the tycoon game, painted at run
// time from fixed seeds so they come out the same on every run. Shapes that
// cross an edge reappear on the opposite one, so the tiles repeat without seams.
#pragma once

#include "domain/tycoon/tycoon_world.h"

#include <QFuture>
#include <QImage>
#include <QMap>
#include <QPointF>

#include <functional>

class QPainter;

namespace hortana::services {

class BiomeTextures final
{
public:
    static constexpr int kTileSize = 64;
    using TextureMap = QMap<domain::tycoon::TileBiome, QImage>;

    // All eight textures, rendered one after another off the UI thread.
    [[nodiscard]] static QFuture<TextureMap> generateAll();
    // The same, on the calling thread.
    [[nodiscard]] static TextureMap renderAll();
    [[nodiscard]] static QImage renderBiomeTile(domain::tycoon::TileBiome biome);

    // Draws `shape` at `at` and at its eight copies one tile away (ox outer,
    // oy inner), so whatever leaves one edge comes back in at the other.
    static void drawWrapped(QPainter &painter, const std::function<void(QPainter &, QPointF)> &shape,
                            QPointF at);
    // One dark band of the deep water, a strip under a wavy top edge at height
    // `c`; bands are not wrapped.
    static void drawDeepWaterBand(QPainter &painter, double c, int index);
};

} // namespace hortana::services
