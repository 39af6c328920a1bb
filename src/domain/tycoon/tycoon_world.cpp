// Text forms, climate biases and footprints of the tycoon values.
#include "domain/tycoon/tycoon_world.h"

#include "domain/enums/enum_names.h"

namespace hortana::domain::tycoon {

namespace {

constexpr EnumNames<TileBiome, 8> kBiomeNames{
    {"deepWater", "shallowWater", "beach", "swamp", "richSoil", "drySoil", "stonyGround", "rock"}};
constexpr EnumNames<SoilType, 5> kSoilNames{{"sand", "schluff", "lehm", "ton", "stein"}};
constexpr EnumNames<TycoonPhase, 5> kPhaseNames{
    {"pickingClimate", "placingHouse", "choosingPlants", "placingPlants", "harvesting"}};
constexpr EnumNames<PlantMatchFailure, 5> kFailureNames{
    {"ok", "notPlantableBiome", "moistureOutOfRange", "wrongSoilType", "noEcosystemMatch"}};

} // namespace

QString textOf(TileBiome value)
{
    return kBiomeNames.text("TileBiome", value);
}

QString textOf(SoilType value)
{
    return kSoilNames.text("SoilType", value);
}

QString textOf(TycoonPhase value)
{
    return kPhaseNames.text("TycoonPhase", value);
}

QString textOf(PlantMatchFailure value)
{
    return kFailureNames.text("PlantMatchFailure", value);
}

ClimateBias EnumClimateZoneX::bias(EnumClimateZone zone)
{
    switch (zone) {
    case EnumClimateZone::mediterranean:
        return {-0.2, 0.85, 1.2};
    case EnumClimateZone::temperate:
        return {0.0, 1.0, 1.0};
    case EnumClimateZone::subtropical:
        return {0.1, 0.9, 0.85};
    case EnumClimateZone::coldContinental:
        return {-0.05, 1.2, 1.3};
    }
    return {};
}

QSet<int> TycoonPlacedPlant::footprintIndices() const
{
    QSet<int> indices;
    indices.reserve(size * size);
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j)
            indices.insert((x + j) + (y + i) * kMapSize);
    }
    return indices;
}

TycoonGame TycoonGame::copyWith(TycoonGameChanges changes) const
{
    TycoonGame next = *this;
    if (changes.currentRound)
        next.currentRound = *changes.currentRound;
    if (changes.houseAnchorX)
        next.houseAnchorX = changes.houseAnchorX;
    if (changes.houseAnchorY)
        next.houseAnchorY = changes.houseAnchorY;
    if (changes.plants)
        next.plants = std::move(*changes.plants);
    if (changes.updatedAt)
        next.updatedAt = *changes.updatedAt;
    return next;
}

} // namespace hortana::domain::tycoon
