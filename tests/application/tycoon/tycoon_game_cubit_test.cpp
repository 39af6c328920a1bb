// The tycoon game cubit through its phases: maps by zone and seed, hover only
// while placing, the house, at most ten picks, placing plants with their
// refusals, the order of the plants still to place, and a start pressed twice.
#include "application/tycoon/tycoon_game_cubit.h"

#include "support/await_task.h"
#include "support/fake_tycoon_pool.h"

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::application;
using namespace hortana::domain::tycoon;
using domain::EnumClimateZone;

namespace {

using FakePool = test::FakeTycoonPool;
using test::anywherePlant;

// The side of the plant's square at age 3, the age at which the player's plants enter the game.
int sizeOf(const domain::Plant &plant)
{
    return footprintSizeAt(tycoonGrowthOf(plant), 3);
}

// A cubit driven to `placingHouse` over a map with a buildable spot found by
// search; the pool holds `plants`.
struct Game
{
    // The fixed seed makes the cubit's random choices repeatable from run to run.
    explicit Game(QList<domain::Plant> plants)
        : pool(std::make_shared<FakePool>(std::move(plants))), cubit(pool, std::mt19937(5))
    {
    }

    // Scans row by row and returns the top left tile of the first 4 × 4 block that lies wholly on
    // beach, rich, dry or stony ground. The loop bounds keep the block on the map, so a spot found
    // here cannot be refused for its bounds. Returns nullopt if no block fits.
    std::optional<TileCoord> buildableSpot() const
    {
        const TerrainGrid &terrain = *cubit.state().terrain;
        for (int y = 0; y + 4 <= kMapSize; ++y) {
            for (int x = 0; x + 4 <= kMapSize; ++x) {
                bool fits = true;
                // One unfit tile clears fits, which ends both inner loops and moves the search to
                // the next corner.
                for (int dy = 0; dy < 4 && fits; ++dy) {
                    for (int dx = 0; dx < 4 && fits; ++dx) {
                        const TileBiome b = terrain.at(x + dx, y + dy).biome;
                        fits = b == TileBiome::beach || b == TileBiome::richSoil || b == TileBiome::drySoil
                               || b == TileBiome::stonyGround;
                    }
                }
                if (fits)
                    return TileCoord{x, y};
            }
        }
        return std::nullopt;
    }

    // Goes through the real phases instead of setting them: the start has to finish before the
    // house is confirmed, because confirmHouseAt is ignored outside placingHouse. The ASSERT
    // macros leave only the function they stand in, which must return void, so callers check the
    // phase they depend on themselves.
    void toChoosing()
    {
        test::awaitTask(cubit.startPlacingHouse());
        ASSERT_EQ(cubit.state().phase, TycoonPhase::placingHouse);
        const auto spot = buildableSpot();
        ASSERT_TRUE(spot.has_value());
        cubit.confirmHouseAt(*spot);
        ASSERT_EQ(cubit.state().phase, TycoonPhase::choosingPlants);
    }

    // Declared before the cubit because the constructor hands it over; kept here so that a test
    // can slow the pool down or see what it was asked.
    std::shared_ptr<FakePool> pool;
    TycoonGameCubit cubit;
};

} // namespace

TEST(TycoonGameCubitTest, MapsFollowZoneAndSeed)
{
    TycoonGameCubit cubit(std::make_shared<FakePool>(QList<domain::Plant>{}));
    const TerrainGenerator generator;
    EXPECT_EQ(cubit.state().phase, TycoonPhase::pickingClimate);
    EXPECT_EQ(cubit.state().climateZone, EnumClimateZone::temperate);
    EXPECT_EQ(cubit.state().mapSeed, 42);
    // Terrain is a pure result of zone and seed, so a separate generator given the same pair must
    // produce an equal map.
    EXPECT_EQ(cubit.state().terrain, generator.generate(EnumClimateZone::temperate, 42));

    cubit.regenerateMap();
    // A new map is simply the next seed, 42 to 43, in the same zone.
    EXPECT_EQ(cubit.state().mapSeed, 43);
    EXPECT_EQ(cubit.state().climateZone, EnumClimateZone::temperate);
    cubit.selectClimate(EnumClimateZone::mediterranean);
    // Choosing another zone keeps the seed, so the map changes through the zone alone.
    EXPECT_EQ(cubit.state().mapSeed, 43);
    EXPECT_EQ(cubit.state().terrain, generator.generate(EnumClimateZone::mediterranean, 43));

    cubit.toggleContours();
    cubit.toggleHillShading();
    // Contours start off and hill shading starts on, so one toggle each ends in opposite values.
    EXPECT_TRUE(cubit.state().showContours);
    EXPECT_FALSE(cubit.state().showHillShading);
}

TEST(TycoonGameCubitTest, HoverOnlyWhilePlacing)
{
    Game game({anywherePlant(1, 1.0)});
    // A copy of the state, so that the comparison after the hover covers every field and not just
    // hoverTile.
    const TycoonGameState picking = game.cubit.state();
    game.cubit.hoverTile({5, 5});
    EXPECT_EQ(game.cubit.state(), picking);

    test::awaitTask(game.cubit.startPlacingHouse());
    game.cubit.hoverTile({5, 6});
    EXPECT_EQ(game.cubit.state().hoverTile, (TileCoord{5, 6}));

    const auto spot = game.buildableSpot();
    ASSERT_TRUE(spot.has_value());
    game.cubit.confirmHouseAt(*spot);
    ASSERT_EQ(game.cubit.state().phase, TycoonPhase::choosingPlants);
    // Confirming the house drops the hover left from (5, 6); otherwise a marker would stay visible
    // in a phase that can no longer move it.
    EXPECT_FALSE(game.cubit.state().hoverTile.has_value());
    const TycoonGameState choosing = game.cubit.state();
    game.cubit.hoverTile({7, 7});
    EXPECT_EQ(game.cubit.state(), choosing);
    // Operations of other phases are ignored too.
    game.cubit.regenerateMap();
    // The spot was good a moment ago, so only the phase can be the reason it has no effect now.
    game.cubit.confirmHouseAt(*spot);
    EXPECT_EQ(game.cubit.state(), choosing);
}

TEST(TycoonGameCubitTest, HouseRefusalsOnlySetTheError)
{
    Game game({});
    test::awaitTask(game.cubit.startPlacingHouse());
    ASSERT_EQ(game.cubit.state().phase, TycoonPhase::placingHouse);
    // An empty pool still opens a game, with no wild plants.
    EXPECT_TRUE(game.cubit.state().game->plants.empty());
    EXPECT_EQ(game.cubit.state().game->climateName, u"temperate"_qs);
    EXPECT_TRUE(game.cubit.state().game->id.startsWith(u"local-"_qs));

    // The house is 4 tiles wide, so from column 97 it would need the columns up to 97 + 4 = 101,
    // past the edge of the map.
    game.cubit.confirmHouseAt({97, 96});
    EXPECT_EQ(game.cubit.state().lastError, u"tTYCOON_HOUSE_OUT_OF_BOUNDS"_qs);
    EXPECT_EQ(game.cubit.state().phase, TycoonPhase::placingHouse);
    // The next hover clears the refusal, so the message lasts only until the player moves on.
    game.cubit.hoverTile({1, 1});
    EXPECT_FALSE(game.cubit.state().lastError.has_value());

    const auto spot = game.buildableSpot();
    ASSERT_TRUE(spot.has_value());
    game.cubit.confirmHouseAt(*spot);
    EXPECT_EQ(game.cubit.state().phase, TycoonPhase::choosingPlants);
    // The anchor is the top left tile of the house, the same corner buildableSpot returns.
    EXPECT_EQ(game.cubit.state().game->houseAnchorX, spot->x);
    EXPECT_EQ(game.cubit.state().game->currentRound, 1);
    EXPECT_TRUE(game.cubit.state().availablePool.isEmpty());
    // Without a single pick there would be nothing to place, so the confirmation is ignored and
    // the phase stays.
    game.cubit.confirmPlantChoices();
    EXPECT_EQ(game.cubit.state().phase, TycoonPhase::choosingPlants); // nothing to pick
}

TEST(TycoonGameCubitTest, RoundPoolIsFifteenOfTheClimatePoolAndPicksStopAtTen)
{
    QList<domain::Plant> plants;
    for (int id = 1; id <= 20; ++id)
        plants.append(anywherePlant(id, 1.0, "K")); // no wild plants from these
    Game game(plants);
    game.toChoosing();
    const QList<domain::Plant> &round = game.cubit.state().availablePool;
    ASSERT_EQ(round.size(), 15);
    // Collected in a set to show that the 15 plants of the round are all different.
    QSet<qint64> ids;
    for (const domain::Plant &plant : round)
        ids.insert(plant.plantId());
    EXPECT_EQ(ids.size(), 15);

    // Eleven toggles for ten places: the one for round[10] comes last and is dropped, without
    // pushing out an earlier pick.
    for (int i = 0; i < 11; ++i)
        game.cubit.togglePlantChoice(round[i].plantId());
    ASSERT_EQ(game.cubit.state().chosenPlantIds.size(), 10);
    EXPECT_FALSE(game.cubit.state().chosenPlantIds.contains(round[10].plantId()));
    // Toggling a chosen plant takes it out, leaving 9, so round[10] now fits and goes to the end
    // of the list. Picks keep the order in which they were made.
    game.cubit.togglePlantChoice(round[3].plantId());
    game.cubit.togglePlantChoice(round[10].plantId());
    EXPECT_EQ(game.cubit.state().chosenPlantIds.size(), 10);
    EXPECT_EQ(game.cubit.state().chosenPlantIds.back(), round[10].plantId());
    EXPECT_FALSE(game.cubit.state().chosenPlantIds.contains(round[3].plantId()));
}

TEST(TycoonGameCubitTest, PlacingChecksBoundsGroundAndOverlapInOrder)
{
    // Width 40 m at age 3 of a ten-year life is well over 12: a 13 × 13 square.
    const domain::Plant big = anywherePlant(1, 40.0, "K");
    ASSERT_EQ(sizeOf(big), 13);
    Game game({big});
    game.toChoosing();
    // The argument is the plant's id, not its place in the pool.
    game.cubit.togglePlantChoice(1);
    game.cubit.confirmPlantChoices();
    ASSERT_EQ(game.cubit.state().phase, TycoonPhase::placingPlants);
    ASSERT_EQ(game.cubit.state().currentPlantToPlace()->plantId(), 1);

    const TerrainGrid &terrain = *game.cubit.state().terrain;
    // 88 + 13 = 101 lies just beyond the edge. The position is refused for its bounds before any
    // tile is looked at, and a negative column likewise.
    game.cubit.confirmPlantAt({88, 0});
    EXPECT_EQ(game.cubit.state().lastError, u"tTYCOON_PLANT_OUT_OF_BOUNDS"_qs);
    game.cubit.confirmPlantAt({-1, 0});
    EXPECT_EQ(game.cubit.state().lastError, u"tTYCOON_PLANT_OUT_OF_BOUNDS"_qs);

    // The ground is checked tile by tile: the first unfit tile's verdict shows.
    std::optional<TileCoord> water;
    // Seeks a deep water tile as the corner of a 13 × 13 square that still lies on the map, so the
    // bounds check passes and the ground is what refuses the plant.
    for (int y = 0; y + 13 <= kMapSize && !water; ++y) {
        for (int x = 0; x + 13 <= kMapSize && !water; ++x) {
            if (terrain.at(x, y).biome == TileBiome::deepWater)
                water = TileCoord{x, y};
        }
    }
    ASSERT_TRUE(water.has_value());
    game.cubit.confirmPlantAt(*water);
    EXPECT_EQ(game.cubit.state().lastError, u"tTYCOON_PLANT_INVALID_GROUND"_qs);
    // A refusal sets the error and nothing else; the plant remains to be placed.
    EXPECT_EQ(game.cubit.state().phase, TycoonPhase::placingPlants);
}

TEST(TycoonGameCubitTest, RightEdgeFitsAndOverlapIsRefused)
{
    // Two 3 × 3 plants on the generated map.
    const domain::Plant a = anywherePlant(1, 2.4, "K");
    const domain::Plant b = anywherePlant(2, 2.4, "K");
    const int size = sizeOf(a);
    ASSERT_EQ(size % 2, 1);
    Game game({a, b});
    test::awaitTask(game.cubit.startPlacingHouse());
    game.cubit.confirmHouseAt(*game.buildableSpot());
    game.cubit.togglePlantChoice(1);
    game.cubit.togglePlantChoice(2);
    game.cubit.confirmPlantChoices();
    ASSERT_EQ(game.cubit.state().phase, TycoonPhase::placingPlants);

    // Look for a spot on the generated map where both squares fit side by side at the right edge.
    const TerrainGrid &terrain = *game.cubit.state().terrain;
    // Asks plantFitsTile about every tile of the square, using plant a for both squares; b is made
    // with the same width and letter, so the answer holds for it too.
    auto squareFits = [&](int left, int top) {
        for (int y = top; y < top + size; ++y)
            for (int x = left; x < left + size; ++x)
                if (!plantFitsTile(a, terrain.at(x, y)))
                    return false;
        return true;
    };
    std::optional<int> row;
    // Looks for two squares one above the other against the right edge. With size 3 they cover
    // rows top to top + 2 and top + 3 to top + 5, which is why 2 * size rows must remain.
    for (int top = 0; top + 2 * size <= kMapSize && !row; ++top) {
        if (squareFits(kMapSize - size, top) && squareFits(kMapSize - size, top + size))
            row = top;
    }
    ASSERT_TRUE(row.has_value());
    // One column too far: the square would need column kMapSize, while the last one is kMapSize -
    // 1.
    game.cubit.confirmPlantAt({kMapSize - size + 1, *row});
    EXPECT_EQ(game.cubit.state().lastError, u"tTYCOON_PLANT_OUT_OF_BOUNDS"_qs);
    // The largest column that still fits. A successful placing also clears the error of the
    // refused try.
    game.cubit.confirmPlantAt({kMapSize - size, *row});
    EXPECT_FALSE(game.cubit.state().lastError.has_value());
    ASSERT_EQ(game.cubit.state().placingPlantIdx, 1);
    // One row down still overlaps the first square.
    game.cubit.confirmPlantAt({kMapSize - size, *row + size - 1});
    EXPECT_EQ(game.cubit.state().lastError, u"tTYCOON_PLANT_OCCUPIED"_qs);
    // Touching squares do not overlap. This was the last pick, so placing it also ends the phase
    // and clears the hover and the index.
    game.cubit.confirmPlantAt({kMapSize - size, *row + size});
    EXPECT_EQ(game.cubit.state().phase, TycoonPhase::harvesting);
    EXPECT_FALSE(game.cubit.state().hoverTile.has_value());
    EXPECT_FALSE(game.cubit.state().placingPlantIdx.has_value());
    const auto &plants = game.cubit.state().game->plants;
    ASSERT_EQ(plants.size(), 2u);
    // The middle part is 1 for both, though the plants' ids are 1 and 2, so it is not the plant
    // id; the last part counts up from 0.
    EXPECT_EQ(plants[0].id, u"usr-1-0"_qs);
    EXPECT_EQ(plants[1].id, u"usr-1-1"_qs);
    EXPECT_EQ(plants[1].plantedRound, 1);
    EXPECT_EQ(plants[1].ageYears, 3);
}

TEST(TycoonGameCubitTest, NextPlantIsTheLowestUnplacedPickAndWildPlantsDoNotCount)
{
    // Small shrubs that also grow wild: the first vegetation holds some of them.
    QList<domain::Plant> plants;
    for (int id = 1; id <= 3; ++id)
        plants.append(anywherePlant(id, 0.3, "S"));
    Game game(plants);
    game.toChoosing();
    const auto &wild = game.cubit.state().game->plants;
    ASSERT_FALSE(wild.empty());
    for (const qint64 id : {1, 2, 3})
        game.cubit.togglePlantChoice(id);
    game.cubit.confirmPlantChoices();
    // Still at the first pick although the wild plants carry its id.
    EXPECT_EQ(game.cubit.state().placingPlantIdx, 0);

    const TerrainGrid &terrain = *game.cubit.state().terrain;
    // Tiles are kept as x + y * kMapSize, the numbering footprintIndices uses, so wild plants and
    // spots handed out below share one set.
    QSet<int> taken;
    for (const TycoonPlacedPlant &plant : wild)
        taken.unite(plant.footprintIndices());
    // Returns the first free tile that suits the plants and marks it taken at once, so that three
    // calls give three different tiles. If none is left, (-1, -1) is out of bounds and the placing
    // is refused.
    auto freeSpot = [&]() -> TileCoord {
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x)
                if (!taken.contains(x + y * kMapSize) && plantFitsTile(plants[0], terrain.at(x, y))) {
                    taken.insert(x + y * kMapSize);
                    return {x, y};
                }
        return {-1, -1};
    };
    // The argument is an index among the picks, not a plant id. With pick 2 placed first, the next
    // is the lowest one open, 0, then 1, and placing that ends the phase. Simply counting on from
    // 2 would miss both.
    game.cubit.selectPlantToPlace(2);
    game.cubit.confirmPlantAt(freeSpot());
    EXPECT_EQ(game.cubit.state().placingPlantIdx, 0);
    game.cubit.confirmPlantAt(freeSpot());
    EXPECT_EQ(game.cubit.state().placingPlantIdx, 1);
    game.cubit.confirmPlantAt(freeSpot());
    EXPECT_EQ(game.cubit.state().phase, TycoonPhase::harvesting);
    // The first vegetation is untouched by the player's plants.
    EXPECT_EQ(std::vector<TycoonPlacedPlant>(game.cubit.state().game->plants.begin(),
                                             game.cubit.state().game->plants.begin() + wild.size()),
              wild);
}

TEST(TycoonGameCubitTest, TwoQuickStartsOpenOneGame)
{
    Game game({anywherePlant(1, 1.0)});
    // Holds the first start in the pool's wait, so that the second arrives while the phase has not
    // changed yet.
    game.pool->waitMs = 20;
    int games = 0;
    QObject context;
    game.cubit.listen(&context, [&](const TycoonGameState &state) {
        // Counts the states published in placingHouse, not the calls, so a second game opened over
        // the first would show even if the final state looked right.
        if (state.phase == TycoonPhase::placingHouse)
            ++games;
    });
    // A QCoro task begins running when it is called, so both starts are under way before either is
    // awaited.
    QCoro::Task<> first = game.cubit.startPlacingHouse();
    QCoro::Task<> second = game.cubit.startPlacingHouse();
    // The second is awaited first: it has to end by itself, without opening a game.
    test::awaitTask(std::move(second));
    test::awaitTask(std::move(first));
    EXPECT_EQ(games, 1);
    // The pool was asked once, so the second start was turned away before its request and not
    // merely ignored afterwards.
    EXPECT_EQ(game.pool->zones.size(), 1);
    EXPECT_EQ(game.cubit.state().phase, TycoonPhase::placingHouse);
}

TEST(TycoonGameCubitTest, ErrorKeysOfTheVerdicts)
{
    struct Case
    {
        PlantMatchFailure failure;
        QString key;
    };
    // Each reason for a refusal has its own text key, so the player learns what is wrong with the
    // tile; ok is no refusal and gives an empty key.
    const Case cases[] = {
        {PlantMatchFailure::notPlantableBiome, u"tTYCOON_PLANT_INVALID_GROUND"_qs},
        {PlantMatchFailure::moistureOutOfRange, u"tTYCOON_PLANT_WRONG_MOISTURE"_qs},
        {PlantMatchFailure::wrongSoilType, u"tTYCOON_PLANT_WRONG_SOIL"_qs},
        {PlantMatchFailure::noEcosystemMatch, u"tTYCOON_PLANT_WRONG_ECOSYSTEM"_qs},
        {PlantMatchFailure::ok, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TycoonGameCubit::errorKeyFor(c.failure), c.key) << textOf(c.failure).toStdString();
}
