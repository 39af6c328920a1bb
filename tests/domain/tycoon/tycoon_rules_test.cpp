// Where a plant may stand, the size of its square, the first vegetation of a
// map and the house: as tables over small hand-made tiles and over a
// generated map.
#include "domain/tycoon/terrain_generator.h"
#include "domain/tycoon/tycoon_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace hortana::domain;
using namespace hortana::domain::tycoon;

namespace {

TerrainTile tile(TileBiome biome, SoilType soil = SoilType::lehm, double moisture = 0.5)
{
    return {.x = 3, .y = 4, .height = 0.5, .slope = 0.1, .moisture = moisture, .fertility = 0.5, .soil = soil,
            .biome = biome};
}

// A plant that fits every plantable tile unless told otherwise.
PlantArgs anywhere()
{
    PlantArgs args;
    args.moisttolerance_min = 1;
    args.moisttolerance_max = 9;
    args.soiltype = QString();
    args.forest = true;
    args.steppe = true;
    args.openland = true;
    args.coast = true;
    args.wetland = true;
    return args;
}

Plant plantOf(const PlantArgs &args, qint64 id = 1)
{
    return Plant(id, u"Plant"_qs, u"Planta"_qs, args);
}

// A grid of one biome everywhere, with one swamp tile at (sx, sy) when given.
TerrainGrid uniformGrid(TileBiome biome, std::optional<TileCoord> swamp = std::nullopt)
{
    TerrainGrid grid;
    grid.tiles.resize(kMapSize);
    grid.heights.assign(kMapSize, std::vector<double>(kMapSize, 0.5));
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            TerrainTile t = tile(biome);
            t.x = x;
            t.y = y;
            if (swamp && swamp->x == x && swamp->y == y)
                t.biome = TileBiome::swamp;
            grid.tiles[y].push_back(t);
        }
    }
    return grid;
}

// Trees and shrubs of several widths; the growth model's widths at ages 3..25
// spread over the possible square sizes.
QList<Plant> mixedPool(bool withTrees = true)
{
    QList<Plant> pool;
    const double widths[] = {1.5, 4.0, 9.0};
    qint64 id = 100;
    for (const double width : widths) {
        for (const char *type : {"B", "S"}) {
            if (!withTrees && QLatin1String(type) == u"B")
                continue;
            PlantArgs args = anywhere();
            args.growtype = QString::fromLatin1(type);
            args.width = width;
            args.height = width * 1.5;
            args.shadowtolerance = 12;
            pool.append(plantOf(args, id++));
        }
    }
    return pool;
}

} // namespace

TEST(TycoonRulesTest, TheTilesSoilLetterMustBeAmongThePlantsSoils)
{
    struct Case
    {
        QString soiltype;
        SoilType soil;
        bool fits;
    };
    // Joined codes ("LM"), as the catalogue writes them, count letter by letter, like the
    // comma-separated form.
    const Case cases[] = {
        {u"l, m"_qs, SoilType::sand, true},      {u"l, m"_qs, SoilType::schluff, true},
        {u"l, m"_qs, SoilType::lehm, true},      {u"l, m"_qs, SoilType::ton, false},
        {u"l, m"_qs, SoilType::stein, false},    {u"LM"_qs, SoilType::sand, true},
        {u"LM"_qs, SoilType::lehm, true},        {u"LM"_qs, SoilType::ton, false},
        {u"MST"_qs, SoilType::stein, true},      {u"MST"_qs, SoilType::schluff, false},
        {u"T"_qs, SoilType::ton, true},          {u" s "_qs, SoilType::stein, true},
        {QString(), SoilType::ton, true},        {u"X"_qs, SoilType::sand, false},
    };
    for (const Case &c : cases) {
        PlantArgs args = anywhere();
        args.soiltype = c.soiltype;
        const PlantMatchFailure verdict = plantFitsTileWithReason(plantOf(args), tile(TileBiome::richSoil, c.soil));
        EXPECT_EQ(verdict, c.fits ? PlantMatchFailure::ok : PlantMatchFailure::wrongSoilType)
            << c.soiltype.toStdString() << " on " << textOf(c.soil).toStdString();
    }
}

TEST(TycoonRulesTest, MoistureLevelsWidenThePlantsRangeByTwo)
{
    struct Case
    {
        double moisture;
        bool fits;
    };
    // Range 5..6 widened to 3..8; level = round(moisture · 8 + 1), halves away from zero.
    const Case cases[] = {
        {0.2, true},     // 2.6 → 3
        {0.1, false},    // 1.8 → 2
        {0.1875, true},  // 2.5 → 3
        {0.9, true},     // 8.2 → 8
        {0.9375, false}, // 8.5 → 9
        {0.0, false},    // 1
    };
    for (const Case &c : cases) {
        PlantArgs args = anywhere();
        args.moisttolerance_min = 5;
        args.moisttolerance_max = 6;
        EXPECT_EQ(plantFitsTileWithReason(plantOf(args), tile(TileBiome::richSoil, SoilType::lehm, c.moisture)),
                  c.fits ? PlantMatchFailure::ok : PlantMatchFailure::moistureOutOfRange)
            << c.moisture;
    }
}

TEST(TycoonRulesTest, BiomesTakeOnlyTheirHabitats)
{
    struct Case
    {
        TileBiome biome;
        bool wetlandPlant; // only the wetland flag
        PlantMatchFailure verdict;
    };
    const Case cases[] = {
        {TileBiome::deepWater, true, PlantMatchFailure::notPlantableBiome},
        {TileBiome::rock, true, PlantMatchFailure::notPlantableBiome},
        {TileBiome::shallowWater, true, PlantMatchFailure::ok},
        {TileBiome::shallowWater, false, PlantMatchFailure::noEcosystemMatch},
        {TileBiome::swamp, true, PlantMatchFailure::ok},
        {TileBiome::swamp, false, PlantMatchFailure::noEcosystemMatch},
        {TileBiome::beach, true, PlantMatchFailure::noEcosystemMatch},
        {TileBiome::beach, false, PlantMatchFailure::ok},
        {TileBiome::richSoil, false, PlantMatchFailure::ok},
        {TileBiome::drySoil, false, PlantMatchFailure::ok},
        {TileBiome::stonyGround, false, PlantMatchFailure::ok},
    };
    for (const Case &c : cases) {
        PlantArgs args;
        args.moisttolerance_min = 1;
        args.moisttolerance_max = 9;
        args.soiltype = QString();
        if (c.wetlandPlant) {
            args.wetland = true;
        } else {
            // Every land habitat but wetland.
            args.coast = true;
            args.edge = true;
        }
        const Plant plant = plantOf(args);
        EXPECT_EQ(plantFitsTileWithReason(plant, tile(c.biome)), c.verdict) << textOf(c.biome).toStdString();
        EXPECT_EQ(plantFitsTile(plant, tile(c.biome)), c.verdict == PlantMatchFailure::ok);
    }
}

TEST(TycoonRulesTest, ChecksComeInOrderBiomeMoistureSoilHabitat)
{
    PlantArgs args;
    args.moisttolerance_min = 8;
    args.moisttolerance_max = 9;
    args.soiltype = u"T"_qs;
    const Plant plant = plantOf(args); // no habitat at all
    EXPECT_EQ(plantFitsTileWithReason(plant, tile(TileBiome::rock, SoilType::lehm, 0.0)),
              PlantMatchFailure::notPlantableBiome);
    EXPECT_EQ(plantFitsTileWithReason(plant, tile(TileBiome::richSoil, SoilType::lehm, 0.0)),
              PlantMatchFailure::moistureOutOfRange);
    EXPECT_EQ(plantFitsTileWithReason(plant, tile(TileBiome::richSoil, SoilType::lehm, 1.0)),
              PlantMatchFailure::wrongSoilType);
    EXPECT_EQ(plantFitsTileWithReason(plant, tile(TileBiome::richSoil, SoilType::ton, 1.0)),
              PlantMatchFailure::noEcosystemMatch);
}

TEST(TycoonRulesTest, FootprintSizesAreOddAndClamped)
{
    struct Case
    {
        double width;
        int size;
    };
    const Case cases[] = {{2.4, 3}, {0.3, 1}, {14.0, 13}, {2.5, 3}, {3.49, 3}, {11.6, 13}, {5.0, 5}, {0.0, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(footprintSizeForWidth(c.width), c.size) << c.width;
    EXPECT_EQ(footprintSizeForWidth(std::nan("")), 1);
}

TEST(TycoonRulesTest, HousePlacementBoundsAndGround)
{
    const TerrainGrid land = uniformGrid(TileBiome::richSoil);
    const TycoonGame game{.id = u"local-1"_qs, .climateName = u"temperate"_qs, .mapSeed = 42};
    const PlaceHouse placeHouse;

    struct Case
    {
        int x, y;
        QString error; // empty when the house stands
    };
    const Case cases[] = {
        {96, 96, {}},
        {0, 0, {}},
        {97, 96, u"tTYCOON_HOUSE_OUT_OF_BOUNDS"_qs},
        {96, 97, u"tTYCOON_HOUSE_OUT_OF_BOUNDS"_qs},
        {-1, 10, u"tTYCOON_HOUSE_OUT_OF_BOUNDS"_qs},
        {10, -1, u"tTYCOON_HOUSE_OUT_OF_BOUNDS"_qs},
    };
    for (const Case &c : cases) {
        const auto result = placeHouse.call({.game = game, .terrain = land, .anchorX = c.x, .anchorY = c.y});
        if (c.error.isEmpty()) {
            const auto *ok = std::get_if<TycoonOk<TycoonGame>>(&result);
            ASSERT_NE(ok, nullptr) << c.x << "," << c.y;
            EXPECT_EQ(ok->value.houseAnchorX, c.x);
            EXPECT_EQ(ok->value.houseAnchorY, c.y);
            EXPECT_EQ(ok->value.id, game.id);
        } else {
            EXPECT_EQ(result, (TycoonResult<TycoonGame>{TycoonErr{c.error}})) << c.x << "," << c.y;
        }
    }

    // One swamp tile in the block's last corner spoils it; next to it the house stands.
    const TerrainGrid withSwamp = uniformGrid(TileBiome::richSoil, TileCoord{23, 33});
    EXPECT_EQ(placeHouse.call({.game = game, .terrain = withSwamp, .anchorX = 20, .anchorY = 30}),
              (TycoonResult<TycoonGame>{TycoonErr{u"tTYCOON_HOUSE_INVALID_GROUND"_qs}}));
    EXPECT_TRUE(std::holds_alternative<TycoonOk<TycoonGame>>(
        placeHouse.call({.game = game, .terrain = withSwamp, .anchorX = 24, .anchorY = 30})));

    struct GroundCase
    {
        TileBiome biome;
        bool carries;
    };
    const GroundCase grounds[] = {
        {TileBiome::deepWater, false}, {TileBiome::shallowWater, false}, {TileBiome::beach, true},
        {TileBiome::swamp, false},     {TileBiome::richSoil, true},      {TileBiome::drySoil, true},
        {TileBiome::stonyGround, true}, {TileBiome::rock, false},
    };
    for (const GroundCase &g : grounds) {
        const auto result = placeHouse.call({.game = game, .terrain = uniformGrid(g.biome), .anchorX = 50, .anchorY = 50});
        EXPECT_EQ(std::holds_alternative<TycoonOk<TycoonGame>>(result), g.carries) << textOf(g.biome).toStdString();
    }
}

TEST(TycoonRulesTest, FirstVegetationIsReproducibleAndKeepsItsRules)
{
    const TerrainGrid terrain = TerrainGenerator{}.generate(EnumClimateZone::temperate, 42);
    const QList<Plant> pool = mixedPool();
    const GenerateInitialVegetation vegetation;
    const auto first = vegetation.call({.terrain = terrain, .pool = pool, .seed = 42});
    const auto second = vegetation.call({.terrain = terrain, .pool = pool, .seed = 42});
    EXPECT_EQ(first, second);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(vegetation.call({.terrain = terrain, .pool = pool, .seed = 43}), first);

    QSet<int> covered;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const TycoonPlacedPlant &plant = first[i];
        EXPECT_EQ(plant.id, u"nat-"_qs + QString::number(i));
        EXPECT_EQ(plant.size % 2, 1);
        EXPECT_GE(plant.size, 1);
        EXPECT_LE(plant.size, 13);
        EXPECT_GE(plant.x, 0);
        EXPECT_GE(plant.y, 0);
        EXPECT_LE(plant.x + plant.size, kMapSize);
        EXPECT_LE(plant.y + plant.size, kMapSize);
        EXPECT_EQ(plant.shadeTolerance, 9);
        EXPECT_EQ(plant.vitality, 3);
        EXPECT_EQ(plant.plantedRound, 0);
        // The drawn tile is the square's middle and carries the plant.
        const TerrainTile &middle = terrain.at(plant.x + plant.size / 2, plant.y + plant.size / 2);
        EXPECT_NE(middle.biome, TileBiome::deepWater);
        EXPECT_NE(middle.biome, TileBiome::rock);
        const QSet<int> footprint = plant.footprintIndices();
        EXPECT_FALSE(covered.intersects(footprint)) << plant.id.toStdString();
        covered.unite(footprint);
    }
}

TEST(TycoonRulesTest, PoolWithoutTreesGivesOnlyScatteredShrubs)
{
    const TerrainGrid terrain = uniformGrid(TileBiome::richSoil);
    const QList<Plant> shrubs = mixedPool(false);
    const auto plants = GenerateInitialVegetation{}.call({.terrain = terrain, .pool = shrubs, .seed = 7});
    ASSERT_FALSE(plants.empty());
    // Scattered shrubs number 20..40 at most; clusters would add up to 30 more each.
    EXPECT_LE(plants.size(), 40u);
    for (const TycoonPlacedPlant &plant : plants) {
        EXPECT_GE(plant.ageYears, 3);
        EXPECT_LE(plant.ageYears, 10);
        const bool isShrub = std::any_of(shrubs.begin(), shrubs.end(), [&](const Plant &p) {
            return QString::number(p.plantId()) == plant.plantId;
        });
        EXPECT_TRUE(isShrub) << plant.plantId.toStdString();
    }

    PlantArgs herb = anywhere();
    herb.growtype = u"K"_qs;
    EXPECT_TRUE(GenerateInitialVegetation{}.call({.terrain = terrain, .pool = {plantOf(herb)}, .seed = 7}).empty());
    EXPECT_TRUE(GenerateInitialVegetation{}.call({.terrain = terrain, .pool = {}, .seed = 7}).empty());
    // Nothing grows on water.
    EXPECT_TRUE(GenerateInitialVegetation{}
                    .call({.terrain = uniformGrid(TileBiome::deepWater), .pool = mixedPool(), .seed = 7})
                    .empty());
}
