// Where a catalogue plant may stand on the tycoon map, the size of its square,
// the wild first vegetation of a new map and the placing of the house.
#pragma once

#include "domain/plant/growth_model.h"
#include "domain/plant/plant.h"
#include "domain/tycoon/tycoon_world.h"

#include <QList>

namespace hortana::domain::tycoon {

// The first failing check of biome, moisture level, soil letter and habitat.
[[nodiscard]] PlantMatchFailure plantFitsTileWithReason(const Plant &plant, const TerrainTile &tile);
// The same verdict as a yes or no; a refusal is noted in the debug log.
[[nodiscard]] bool plantFitsTile(const Plant &plant, const TerrainTile &tile);

// Growth parameters from growrate, growtype, height, age_max and width.
[[nodiscard]] GrowthParams tycoonGrowthOf(const Plant &plant);
// Side of the square a plant covers at an age: the crown width rounded,
// clamped to 1..12 and made odd, so 1, 3, ..., 13 tiles.
[[nodiscard]] int footprintSizeAt(const GrowthParams &params, int age);
// The same for a width in metres, clamped to 1..`largest` before it is made odd.
[[nodiscard]] int footprintSizeForWidth(double width, int largest = 12);
// The shadow tolerance clamped to the 1..9 the map uses.
[[nodiscard]] int tycoonShadeTolerance(const Plant &plant);

// The wild trees and shrubs of a new map, in clusters and scattered; the same
// terrain, pool (plants and order) and seed give the same plants.
class GenerateInitialVegetation final
{
public:
    struct Args
    {
        const TerrainGrid &terrain;
        const QList<Plant> &pool;
        int seed;
    };
    [[nodiscard]] std::vector<TycoonPlacedPlant> call(const Args &args) const;
};

// The 4 × 4 house from its top-left tile, on ground that carries it; the wild
// plants are not consulted.
class PlaceHouse final
{
public:
    struct Args
    {
        const TycoonGame &game;
        const TerrainGrid &terrain;
        int anchorX;
        int anchorY;
    };
    [[nodiscard]] TycoonResult<TycoonGame> call(const Args &args) const;
};

inline constexpr int kHouseSize = 4;

} // namespace hortana::domain::tycoon
