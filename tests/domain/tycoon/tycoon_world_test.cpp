// The tycoon values: footprints, the game record's copy rules, equality over
// every field, the soil order and the climate biases.
#include "domain/tycoon/tycoon_world.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using namespace hortana::domain::tycoon;

namespace {

TycoonGame sampleGame()
{
    TycoonGame game;
    game.id = u"local-1"_qs;
    game.climateName = u"temperate"_qs;
    game.climateZone = EnumClimateZone::temperate;
    game.mapSeed = 42;
    game.houseAnchorX = 10;
    game.houseAnchorY = 20;
    game.currentRound = 1;
    game.updatedAt = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    return game;
}

} // namespace

TEST(TycoonWorldTest, FootprintCoversTheSquareFromTheTopLeftTile)
{
    EXPECT_EQ((TycoonPlacedPlant{.x = 99, .y = 99, .size = 1}.footprintIndices()), QSet<int>({9999}));
    EXPECT_EQ((TycoonPlacedPlant{.x = 0, .y = 0, .size = 3}.footprintIndices()),
              QSet<int>({0, 1, 2, 100, 101, 102, 200, 201, 202}));
    EXPECT_EQ((TycoonPlacedPlant{.x = 40, .y = 7, .size = 13}.footprintIndices().size()), 169);
}

TEST(TycoonWorldTest, CopyWithKeepsWhatIsNotGivenAndCannotClearTheHouse)
{
    const TycoonGame game = sampleGame();
    EXPECT_EQ(game.copyWith({}), game);

    const std::vector<TycoonPlacedPlant> plants{{.id = u"usr-1-0"_qs, .plantId = u"7"_qs, .size = 3}};
    const TycoonGame withPlants = game.copyWith({.plants = plants});
    EXPECT_EQ(withPlants.plants, plants);
    EXPECT_EQ(withPlants.houseAnchorX, 10);
    EXPECT_EQ(withPlants.houseAnchorY, 20);
    EXPECT_EQ(withPlants.currentRound, 1);
    EXPECT_EQ(withPlants.updatedAt, game.updatedAt);

    const TycoonGame unchangedHouse = game.copyWith({.houseAnchorX = std::nullopt, .houseAnchorY = std::nullopt});
    EXPECT_EQ(unchangedHouse.houseAnchorX, 10);
    EXPECT_EQ(unchangedHouse.houseAnchorY, 20);
}

TEST(TycoonWorldTest, EqualityComparesEveryField)
{
    const TycoonGame game = sampleGame();
    EXPECT_NE(game, game.copyWith({.updatedAt = game.updatedAt.addMSecs(1)}));
    EXPECT_NE(game, game.copyWith({.currentRound = 0}));

    TerrainGrid grid;
    grid.tiles = {{TerrainTile{.x = 0, .y = 0, .height = 0.5}}};
    grid.heights = {{0.5}};
    TerrainGrid otherHeights = grid;
    otherHeights.heights[0][0] = 0.6;
    TerrainGrid otherTile = grid;
    otherTile.tiles[0][0].biome = TileBiome::rock;
    EXPECT_EQ(grid, TerrainGrid(grid));
    EXPECT_NE(grid, otherHeights);
    EXPECT_NE(grid, otherTile);
}

TEST(TycoonWorldTest, EnumOrderAndTextForms)
{
    EXPECT_EQ(static_cast<int>(SoilType::sand), 0);
    EXPECT_EQ(static_cast<int>(SoilType::stein), 4);
    EXPECT_EQ(static_cast<int>(TileBiome::rock), kBiomeCount - 1);
    EXPECT_EQ(textOf(TileBiome::richSoil), u"TileBiome.richSoil"_qs);
    EXPECT_EQ(textOf(TycoonPhase::placingHouse), u"TycoonPhase.placingHouse"_qs);
    EXPECT_EQ(textOf(PlantMatchFailure::wrongSoilType), u"PlantMatchFailure.wrongSoilType"_qs);
    EXPECT_EQ(textOf(SoilType::schluff), u"SoilType.schluff"_qs);
}

TEST(TycoonWorldTest, ClimateBiasOfEachZone)
{
    struct Case
    {
        EnumClimateZone zone;
        ClimateBias bias;
    };
    const Case cases[] = {
        {EnumClimateZone::mediterranean, {-0.2, 0.85, 1.2}},
        {EnumClimateZone::temperate, {0.0, 1.0, 1.0}},
        {EnumClimateZone::subtropical, {0.1, 0.9, 0.85}},
        {EnumClimateZone::coldContinental, {-0.05, 1.2, 1.3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EnumClimateZoneX::bias(c.zone), c.bias) << EnumClimateZoneExtension::name(c.zone).toStdString();
}
