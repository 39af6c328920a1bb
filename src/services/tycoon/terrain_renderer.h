// Draws the tycoon map: the biome tiles (textured or in plain colours), hill shading and
// step contours, the placed plants, the house and the previews of what is about to be
// placed. The ground (tiles, shading, contours) is kept in an image and drawn again only
// when the terrain, the textures, a display flag or the pixel size change.
#pragma once

#include "application/tycoon/tycoon_game_state.h"
#include "services/tycoon/biome_textures.h"

#include <QColor>
#include <QHash>
#include <QImage>

#include <optional>
#include <vector>

class QPainter;

namespace hortana::services {

struct TerrainScene
{
    std::optional<domain::tycoon::TerrainGrid> terrain;
    BiomeTextures::TextureMap textures;
    bool showHillShading = true;
    bool showContours = false;
    std::vector<domain::tycoon::TycoonPlacedPlant> plants;
    std::optional<domain::tycoon::TileCoord> house;
    std::optional<domain::tycoon::TileCoord> houseHover;
    std::optional<domain::tycoon::TileCoord> plantHover;
    std::optional<int> footprint;
    std::optional<int> largestFootprint;
    bool hoverValid = false;

    // What the map of a game state shows.
    [[nodiscard]] static TerrainScene of(const application::TycoonGameState &state,
                                         BiomeTextures::TextureMap textures);
};

class TerrainRenderer final
{
public:
    // Plants are compared by their number only: a change that keeps it (and every hover
    // value) keeps the old picture.
    [[nodiscard]] static bool shouldRepaint(const TerrainScene &old, const TerrainScene &next);

    // The map of side `side` (in the painter's units) at the painter's origin.
    void paint(QPainter &painter, const TerrainScene &scene, double side);
    // How often the ground image was drawn anew.
    [[nodiscard]] int groundBuilds() const { return m_groundBuilds; }
    void dropGround() { m_ground = QImage(); }

    [[nodiscard]] static QColor biomeColour(domain::tycoon::TileBiome biome);
    // From young light green to old dark green by age / 30.
    [[nodiscard]] static QColor crownColour(int ageYears);
    // The largest side of the ground image, in device pixels.
    static constexpr int kMaxGroundPixels = 4096;

    static void paintGround(QPainter &painter, const TerrainScene &scene, double side);
    // The plants, the house and the previews over the ground.
    void paintPieces(QPainter &painter, const TerrainScene &scene, double side);

private:
    struct GroundKey
    {
        std::optional<domain::tycoon::TerrainGrid> terrain;
        QList<qint64> textures;
        bool showHillShading = false;
        bool showContours = false;
        int pixels = 0;
        double side = 0;
        bool operator==(const GroundKey &) const = default;
    };

    [[nodiscard]] const QImage &plantSprite(const domain::tycoon::TycoonPlacedPlant &plant, double tile,
                                            double deviceScale);

    QImage m_ground;
    // Drawn plants by size and age, for the tile side and device scale they were drawn at.
    QHash<qint64, QImage> m_sprites;
    double m_spriteTile = 0;
    double m_spriteScale = 0;
    GroundKey m_groundKey;
    int m_groundBuilds = 0;
};

} // namespace hortana::services
