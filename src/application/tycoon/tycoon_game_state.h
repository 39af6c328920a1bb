// The whole state of one tycoon game: phase, map, game record, pointer tile,
// the last refused action's key, the painter options and the round's picks.
#pragma once

#include "domain/plant/plant.h"
#include "domain/tycoon/tycoon_world.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::application {

struct TycoonGameStateChanges
{
    std::optional<domain::tycoon::TycoonPhase> phase;
    std::optional<domain::EnumClimateZone> climateZone;
    std::optional<int> mapSeed;
    std::optional<domain::tycoon::TerrainGrid> terrain;
    std::optional<domain::tycoon::TycoonGame> game;
    std::optional<domain::tycoon::TileCoord> hoverTile;
    std::optional<QString> lastError;
    std::optional<bool> showHillShading;
    std::optional<bool> showContours;
    std::optional<QList<domain::Plant>> availablePool;
    std::optional<QList<qint64>> chosenPlantIds;
    std::optional<int> placingPlantIdx;
    // Each empties its field and wins over a value given for it.
    bool clearHover = false;
    bool clearError = false;
    bool clearPlacingIdx = false;
};

struct TycoonGameState
{
    domain::tycoon::TycoonPhase phase = domain::tycoon::TycoonPhase::pickingClimate;
    domain::EnumClimateZone climateZone = domain::EnumClimateZone::temperate;
    int mapSeed = 42;
    std::optional<domain::tycoon::TerrainGrid> terrain;
    std::optional<domain::tycoon::TycoonGame> game;
    std::optional<domain::tycoon::TileCoord> hoverTile;
    std::optional<QString> lastError;
    bool showHillShading = true;
    bool showContours = false;
    QList<domain::Plant> availablePool;
    QList<qint64> chosenPlantIds;
    std::optional<int> placingPlantIdx;

    friend bool operator==(const TycoonGameState &, const TycoonGameState &) = default;

    [[nodiscard]] TycoonGameState copyWith(TycoonGameStateChanges changes) const;
    // The picked plant at the placing index, looked up in the round's pool.
    [[nodiscard]] std::optional<domain::Plant> currentPlantToPlace() const;
};

} // namespace hortana::application
