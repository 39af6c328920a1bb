// One tycoon game from the choice of climate to the harvest: the only writer
// of its state. Every operation checks its phase and ignores calls outside
// it; a refused action only sets the state's lastError key.
#pragma once

#include "application/core/state_holder.h"
#include "application/tycoon/tycoon_game_state.h"
#include "domain/repositories/tycoon_plant_pool_repository.h"
#include "domain/tycoon/terrain_generator.h"
#include "domain/tycoon/tycoon_rules.h"

#include <QCoroTask>

#include <memory>
#include <random>

namespace hortana::application {

class TycoonGameCubit final : public Cubit<TycoonGameState>
{
    Q_OBJECT

public:
    // `random` shuffles each round's pool; the app passes an unseeded one.
    explicit TycoonGameCubit(std::shared_ptr<domain::TycoonPlantPoolRepository> pool,
                             std::mt19937 random = std::mt19937(std::random_device{}()), QObject *parent = nullptr);

    void selectClimate(domain::EnumClimateZone zone);
    void regenerateMap();
    void toggleHillShading();
    void toggleContours();
    // Loads the zone's pool, plants the first vegetation and opens the game.
    QCoro::Task<> startPlacingHouse();
    void hoverTile(domain::tycoon::TileCoord tile);
    void confirmHouseAt(domain::tycoon::TileCoord tile);
    void togglePlantChoice(qint64 plantId);
    void confirmPlantChoices();
    void selectPlantToPlace(int index);
    void confirmPlantAt(domain::tycoon::TileCoord tile);

    static constexpr int kRoundPoolSize = 15;
    static constexpr int kMaxPicks = 10;
    static constexpr int kPlayerPlantAge = 3;

    [[nodiscard]] static QString errorKeyFor(domain::tycoon::PlantMatchFailure failure);

private:
    void regenerate(domain::EnumClimateZone zone, int seed);
    [[nodiscard]] QList<domain::Plant> drawRoundPool();

    std::shared_ptr<domain::TycoonPlantPoolRepository> m_poolRepository;
    std::mt19937 m_random;
    const domain::tycoon::TerrainGenerator m_terrainGenerator{};
    const domain::tycoon::PlaceHouse m_placeHouse{};
    const domain::tycoon::GenerateInitialVegetation m_initialVegetation{};
    QList<domain::Plant> m_climatePool;
    // A start waiting for its pool: a second press meanwhile would open a second game.
    bool m_starting = false;
};

} // namespace hortana::application
