// The tycoon game's phases and their operations.
#include "application/tycoon/tycoon_game_cubit.h"

#include <QPointer>

#include <algorithm>

namespace hortana::application {

using namespace domain::tycoon;

// Runs a tycoon game through its phases: pickingClimate, placingHouse, choosingPlants,
// placingPlants, harvesting. An operation that belongs to a phase tests it first, then publishes
// phase, game and selection in one emitState, so that they change together. The pool loaded at the
// start stays in m_climatePool; each round's choice is drawn from it, and the player's picks from
// that choice are placed one at a time. The constructor generates a temperate map with seed 42, so
// that terrain is requested before the player does anything.
TycoonGameCubit::TycoonGameCubit(std::shared_ptr<domain::TycoonPlantPoolRepository> pool, std::mt19937 random,
                                 QObject *parent)
    : Cubit<TycoonGameState>(TycoonGameState{}, parent), m_poolRepository(std::move(pool)), m_random(random)
{
    regenerate(domain::EnumClimateZone::temperate, 42);
}

// Climate, seed and terrain go out in one state, because the terrain is generated from the other
// two and must match them.
void TycoonGameCubit::regenerate(domain::EnumClimateZone zone, int seed)
{
    emitState(state().copyWith({.climateZone = zone,
                                .mapSeed = seed,
                                .terrain = m_terrainGenerator.generate(zone, seed),
                                .clearError = true}));
}

void TycoonGameCubit::selectClimate(domain::EnumClimateZone zone)
{
    if (state().phase != TycoonPhase::pickingClimate)
        return;
    regenerate(zone, state().mapSeed);
}

void TycoonGameCubit::regenerateMap()
{
    if (state().phase != TycoonPhase::pickingClimate)
        return;
    // The climate stays and the seed goes up by one, from 42 to 43 on the first call.
    regenerate(state().climateZone, state().mapSeed + 1);
}

void TycoonGameCubit::toggleHillShading()
{
    emitState(state().copyWith({.showHillShading = !state().showHillShading}));
}

void TycoonGameCubit::toggleContours()
{
    emitState(state().copyWith({.showContours = !state().showContours}));
}

QCoro::Task<> TycoonGameCubit::startPlacingHouse()
{
    if (m_starting || state().phase != TycoonPhase::pickingClimate || !state().terrain)
        co_return;
    m_starting = true;
    QPointer<TycoonGameCubit> self(this);
    QList<domain::Plant> pool;
    // Without a repository the game still starts, with an empty pool.
    if (m_poolRepository)
        pool = co_await m_poolRepository->getPool(state().climateZone);
    // The pool is held in the coroutine's own variable until here, because no member may be
    // touched once the cubit has been destroyed during the wait.
    if (!self)
        co_return;
    m_starting = false;
    m_climatePool = std::move(pool);
    // The state as it is now, after the wait.
    const TycoonGameState &current = state();
    if (!current.terrain)
        co_return;
    const QDateTime now = QDateTime::currentDateTime();
    // The vegetation is generated with the map's own seed. The round stays 0 until confirmHouseAt
    // sets it to 1.
    TycoonGame game{
        .id = u"local-"_qs + QString::number(now.toMSecsSinceEpoch()),
        .climateName = domain::EnumClimateZoneExtension::name(current.climateZone),
        .climateZone = current.climateZone,
        .mapSeed = current.mapSeed,
        .plants = m_initialVegetation.call({.terrain = *current.terrain, .pool = m_climatePool, .seed = current.mapSeed}),
        .currentRound = 0,
        .updatedAt = now,
    };
    emitState(current.copyWith(
        {.phase = TycoonPhase::placingHouse, .game = std::move(game), .clearHover = true, .clearError = true}));
}

void TycoonGameCubit::hoverTile(TileCoord tile)
{
    // Only the two placing phases aim at a tile. A new hover also clears the message of the last
    // refusal.
    if (state().phase != TycoonPhase::placingHouse && state().phase != TycoonPhase::placingPlants)
        return;
    emitState(state().copyWith({.hoverTile = tile, .clearError = true}));
}

void TycoonGameCubit::confirmHouseAt(TileCoord tile)
{
    const TycoonGameState &current = state();
    if (current.phase != TycoonPhase::placingHouse || !current.game || !current.terrain)
        return;
    const TycoonResult<TycoonGame> placed =
        m_placeHouse.call({.game = *current.game, .terrain = *current.terrain, .anchorX = tile.x, .anchorY = tile.y});
    // A refusal leaves phase and game as they were, so the player can try another tile.
    if (const auto *error = std::get_if<TycoonErr>(&placed)) {
        emitState(current.copyWith({.lastError = error->errorKey}));
        return;
    }
    TycoonGame game = std::get<TycoonOk<TycoonGame>>(placed).value.copyWith({.currentRound = 1});
    // The picks and the placing index are reset together with the new pool, because they refer to
    // the pool they were chosen from.
    emitState(current.copyWith({.phase = TycoonPhase::choosingPlants,
                                .game = std::move(game),
                                .availablePool = drawRoundPool(),
                                .chosenPlantIds = QList<qint64>{},
                                .clearHover = true,
                                .clearError = true,
                                .clearPlacingIdx = true}));
}

// Shuffles a copy, so m_climatePool keeps its full content for later draws; m_random moves on with
// each draw.
QList<domain::Plant> TycoonGameCubit::drawRoundPool()
{
    QList<domain::Plant> pool = m_climatePool;
    std::shuffle(pool.begin(), pool.end(), m_random);
    // A climate pool of 40 plants is cut to 15, one of 9 is offered whole.
    if (pool.size() > kRoundPoolSize)
        pool = pool.first(kRoundPoolSize);
    return pool;
}

void TycoonGameCubit::togglePlantChoice(qint64 plantId)
{
    if (state().phase != TycoonPhase::choosingPlants)
        return;
    // A plant already chosen is dropped, another is added at the end, which also sets the order of
    // placing. With 10 picks a further plant is not taken, but the error is still cleared.
    QList<qint64> chosen = state().chosenPlantIds;
    if (chosen.contains(plantId))
        chosen.removeAll(plantId);
    else if (chosen.size() < kMaxPicks)
        chosen.append(plantId);
    emitState(state().copyWith({.chosenPlantIds = std::move(chosen), .clearError = true}));
}

void TycoonGameCubit::confirmPlantChoices()
{
    // At least one pick is needed, because placing begins at index 0 of the list.
    if (state().phase != TycoonPhase::choosingPlants || state().chosenPlantIds.isEmpty())
        return;
    emitState(state().copyWith(
        {.phase = TycoonPhase::placingPlants, .placingPlantIdx = 0, .clearHover = true, .clearError = true}));
}

void TycoonGameCubit::selectPlantToPlace(int index)
{
    // The index counts in chosenPlantIds, not in the pool on offer.
    if (state().phase != TycoonPhase::placingPlants || index < 0 || index >= state().chosenPlantIds.size())
        return;
    emitState(state().copyWith({.placingPlantIdx = index, .clearHover = true}));
}

// Tests the map edges, then the ground, then the plants already standing; the first failure sets
// its error key and ends the attempt with the game unchanged. After a success the remaining picks
// decide whether placing goes on or the harvest begins.
void TycoonGameCubit::confirmPlantAt(TileCoord tile)
{
    const TycoonGameState &current = state();
    if (current.phase != TycoonPhase::placingPlants || !current.game || !current.terrain)
        return;
    const std::optional<domain::Plant> plant = current.currentPlantToPlace();
    if (!plant)
        return;
    const domain::GrowthParams params = tycoonGrowthOf(*plant);
    const int size = footprintSizeAt(params, kPlayerPlantAge);

    // Has to come before the ground test, which reads the terrain at each covered tile. The tile
    // is the corner with the smallest x and y: with size 2 the largest x allowed is kMapSize - 2.
    if (tile.x < 0 || tile.y < 0 || tile.x + size > kMapSize || tile.y + size > kMapSize) {
        emitState(current.copyWith({.lastError = u"tTYCOON_PLANT_OUT_OF_BOUNDS"_qs}));
        return;
    }
    // The whole footprint must suit the plant. The tiles are read row by row, and the first
    // unsuitable one decides the message.
    for (int y = tile.y; y < tile.y + size; ++y) {
        for (int x = tile.x; x < tile.x + size; ++x) {
            const PlantMatchFailure verdict = plantFitsTileWithReason(*plant, current.terrain->at(x, y));
            if (verdict != PlantMatchFailure::ok) {
                emitState(current.copyWith({.lastError = errorKeyFor(verdict)}));
                return;
            }
        }
    }
    const TycoonGame &game = *current.game;
    // The id joins the round and the number of plants standing before this one: with 12 plants in
    // round 1 it is usr-1-12, and the next one placed gets usr-1-13.
    TycoonPlacedPlant placed{
        .id = u"usr-%1-%2"_qs.arg(game.currentRound).arg(game.plants.size()),
        .plantId = QString::number(plant->plantId()),
        .x = tile.x,
        .y = tile.y,
        .size = size,
        .height = domain::GrowthModel::heightAtAge(kPlayerPlantAge, params),
        .shadeTolerance = tycoonShadeTolerance(*plant),
        .vitality = 3,
        .ageYears = kPlayerPlantAge,
        .plantedRound = game.currentRound,
    };
    const QSet<int> footprint = placed.footprintIndices();
    // The generated vegetation is in this list too, so wild plants block tiles just as the
    // player's own do.
    for (const TycoonPlacedPlant &standing : game.plants) {
        if (standing.footprintIndices().intersects(footprint)) {
            emitState(current.copyWith({.lastError = u"tTYCOON_PLANT_OCCUPIED"_qs}));
            return;
        }
    }

    // The plant is added to a copy; the published game stays untouched until emitState.
    std::vector<TycoonPlacedPlant> plants = game.plants;
    plants.push_back(std::move(placed));
    TycoonGame next = game.copyWith({.plants = std::move(plants), .updatedAt = QDateTime::currentDateTime()});

    // Only this round's plants count as picks placed, never the wild ones.
    QSet<QString> placedNow;
    for (const TycoonPlacedPlant &standing : next.plants) {
        if (standing.plantedRound == next.currentRound)
            placedNow.insert(standing.plantId);
    }
    std::optional<int> firstRemaining;
    // Starts from the first pick and not after the current one, so that picks passed over come
    // back: with picks 7, 3 and 9 and only 3 placed, index 0 is next.
    for (int i = 0; i < current.chosenPlantIds.size(); ++i) {
        if (!placedNow.contains(QString::number(current.chosenPlantIds[i]))) {
            firstRemaining = i;
            break;
        }
    }
    if (firstRemaining) {
        emitState(current.copyWith(
            {.game = std::move(next), .placingPlantIdx = firstRemaining, .clearHover = true, .clearError = true}));
    } else {
        // No pick is left to place, so the index is cleared along with the change to harvesting.
        emitState(current.copyWith({.phase = TycoonPhase::harvesting,
                                    .game = std::move(next),
                                    .clearHover = true,
                                    .clearError = true,
                                    .clearPlacingIdx = true}));
    }
}

QString TycoonGameCubit::errorKeyFor(PlantMatchFailure failure)
{
    // Having no default branch lets the compiler warn when a new failure has no text key. For ok
    // the result is an empty string; confirmPlantAt asks only about real failures.
    switch (failure) {
    case PlantMatchFailure::notPlantableBiome:
        return u"tTYCOON_PLANT_INVALID_GROUND"_qs;
    case PlantMatchFailure::moistureOutOfRange:
        return u"tTYCOON_PLANT_WRONG_MOISTURE"_qs;
    case PlantMatchFailure::wrongSoilType:
        return u"tTYCOON_PLANT_WRONG_SOIL"_qs;
    case PlantMatchFailure::noEcosystemMatch:
        return u"tTYCOON_PLANT_WRONG_ECOSYSTEM"_qs;
    case PlantMatchFailure::ok:
        break;
    }
    return {};
}

} // namespace hortana::application
