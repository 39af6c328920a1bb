// Copies of the tycoon state and the plant being placed.
#include "application/tycoon/tycoon_game_state.h"

namespace hortana::application {

// Builds the next tycoon state from a copy of the current one and a set of changes, and finds the
// plant about to be placed. A change without a value keeps its field, so it cannot express
// emptying one; hover tile, error and placing index have clear flags for that. The flags are
// applied last and win over a value given in the same call.
TycoonGameState TycoonGameState::copyWith(TycoonGameStateChanges changes) const
{
    TycoonGameState next = *this;
    if (changes.phase)
        next.phase = *changes.phase;
    if (changes.climateZone)
        next.climateZone = *changes.climateZone;
    if (changes.mapSeed)
        next.mapSeed = *changes.mapSeed;
    if (changes.terrain)
        next.terrain = std::move(changes.terrain);
    if (changes.game)
        next.game = std::move(changes.game);
    if (changes.hoverTile)
        next.hoverTile = changes.hoverTile;
    if (changes.lastError)
        next.lastError = std::move(changes.lastError);
    if (changes.showHillShading)
        next.showHillShading = *changes.showHillShading;
    if (changes.showContours)
        next.showContours = *changes.showContours;
    if (changes.availablePool)
        next.availablePool = std::move(*changes.availablePool);
    if (changes.chosenPlantIds)
        next.chosenPlantIds = std::move(*changes.chosenPlantIds);
    if (changes.placingPlantIdx)
        next.placingPlantIdx = changes.placingPlantIdx;
    if (changes.clearHover)
        next.hoverTile.reset();
    if (changes.clearError)
        next.lastError.reset();
    if (changes.clearPlacingIdx)
        next.placingPlantIdx.reset();
    return next;
}

// The index selects an id in chosenPlantIds, which is then looked up in availablePool: index 1
// with picks 7, 3 and 9 looks for plant 3. The result is empty without an index, with one out of
// range, or when the pool lacks the id.
std::optional<domain::Plant> TycoonGameState::currentPlantToPlace() const
{
    if (!placingPlantIdx || *placingPlantIdx < 0 || *placingPlantIdx >= chosenPlantIds.size())
        return std::nullopt;
    const qint64 id = chosenPlantIds[*placingPlantIdx];
    for (const domain::Plant &plant : availablePool) {
        if (plant.plantId() == id)
            return plant;
    }
    return std::nullopt;
}

} // namespace hortana::application
