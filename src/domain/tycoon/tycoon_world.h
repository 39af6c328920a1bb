// The values a tycoon game passes around: biomes and terrain soils, phases,
// the plant-on-tile verdict, the climate bias of a zone, the generated terrain,
// the game record with its placed plants, and the result of a use case.
// The map is always 100 × 100 tiles; x is the column, y the row, and a tile's
// single index is x + 100 · y.
#pragma once

#include "domain/enums/climate_zone.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace hortana::domain::tycoon {

inline constexpr int kMapSize = 100;

enum class TileBiome { deepWater, shallowWater, beach, swamp, richSoil, drySoil, stonyGround, rock };
inline constexpr int kBiomeCount = 8;

// The terrain soil of the game, not the garden soil letters of a plant.
enum class SoilType { sand, schluff, lehm, ton, stein };

enum class TycoonPhase { pickingClimate, placingHouse, choosingPlants, placingPlants, harvesting };

enum class PlantMatchFailure { ok, notPlantableBiome, moistureOutOfRange, wrongSoilType, noEcosystemMatch };

// "TileBiome.richSoil" and the like: the enum's name, a point and the value's name.
[[nodiscard]] QString textOf(TileBiome value);
[[nodiscard]] QString textOf(SoilType value);
[[nodiscard]] QString textOf(TycoonPhase value);
[[nodiscard]] QString textOf(PlantMatchFailure value);

struct ClimateBias
{
    double moistureShift = 0.0;  // added to every tile's moisture
    double heightContrast = 1.0; // stretches (> 1) or flattens (< 1) heights around 0.5
    double rockFactor = 1.0;     // above 1 the highest ground turns to stone
    bool operator==(const ClimateBias &) const = default;
};

struct EnumClimateZoneX final
{
    [[nodiscard]] static ClimateBias bias(EnumClimateZone zone);
};

struct TerrainTile
{
    int x = 0;
    int y = 0;
    double height = 0.0;
    double slope = 0.0;
    double moisture = 0.0;
    double fertility = 0.0;
    SoilType soil = SoilType::sand;
    TileBiome biome = TileBiome::deepWater;
    bool operator==(const TerrainTile &) const = default;
};

using Field = std::vector<std::vector<double>>;

struct TerrainGrid
{
    int width = kMapSize;
    int height = kMapSize;
    std::vector<std::vector<TerrainTile>> tiles; // [y][x]
    Field heights;                               // [y][x]
    bool operator==(const TerrainGrid &) const = default;

    // Callers keep x and y inside the map; nothing is checked here.
    [[nodiscard]] const TerrainTile &at(int x, int y) const { return tiles[y][x]; }
};

struct TycoonPlacedPlant
{
    QString id;
    QString plantId;
    int x = 0;
    int y = 0;
    int size = 1;
    double height = 0.0;
    int shadeTolerance = 1;
    int vitality = 3;
    int ageYears = 0;
    int plantedRound = 0;
    bool operator==(const TycoonPlacedPlant &) const = default;

    // Indices of the size × size tiles from (x, y).
    [[nodiscard]] QSet<int> footprintIndices() const;
};

struct TycoonGameChanges
{
    std::optional<int> currentRound;
    std::optional<int> houseAnchorX;
    std::optional<int> houseAnchorY;
    std::optional<std::vector<TycoonPlacedPlant>> plants;
    std::optional<QDateTime> updatedAt;
};

struct TycoonGame
{
    QString id;
    QString climateName;
    EnumClimateZone climateZone = EnumClimateZone::temperate;
    int mapSeed = 0;
    std::optional<int> houseAnchorX;
    std::optional<int> houseAnchorY;
    std::vector<TycoonPlacedPlant> plants;
    int currentRound = 0;
    QDateTime updatedAt;
    bool operator==(const TycoonGame &) const = default;

    // Replaces what is given; an absent value keeps the old one, so a house
    // that stands cannot be taken away, and the identity never changes.
    [[nodiscard]] TycoonGame copyWith(TycoonGameChanges changes) const;
};

template <typename T>
struct TycoonOk
{
    T value;
    bool operator==(const TycoonOk &) const = default;
};

struct TycoonErr
{
    QString errorKey; // translation key of the reason
    bool operator==(const TycoonErr &) const = default;
};

template <typename T>
using TycoonResult = std::variant<TycoonOk<T>, TycoonErr>;

struct TileCoord
{
    int x = 0;
    int y = 0;
    bool operator==(const TileCoord &) const = default;
};

} // namespace hortana::domain::tycoon
