// Deterministic terrain of the tycoon game: four octaves of value noise shaped
// for a climate zone, then slope, moisture, fertility, soil and biome per tile.
// The same zone and seed give the same grid on every machine: the noise hash
// is computed in unsigned 32-bit arithmetic and nothing else goes in.
#pragma once

#include "domain/tycoon/tycoon_world.h"

#include <cstdint>

namespace hortana::domain::tycoon {

class HeightmapGenerator final
{
public:
    constexpr HeightmapGenerator(int width = kMapSize, int height = kMapSize) : m_width(width), m_height(height) {}

    // Rows of shaped heights in 0..1, [y][x].
    [[nodiscard]] Field generate(EnumClimateZone zone, int seed) const;

    // Value noise in [0, 1) at a real point (x, y ≥ 0), smoothstepped between
    // the hashed values of the four integer corners.
    [[nodiscard]] static double smoothNoise(int seed, double x, double y);
    // The raw octave sum normalised to its own range (a range below 1e-9
    // counts as 1), smoothstepped, stretched around 0.5 by the contrast and
    // clamped to 0..1.
    [[nodiscard]] static Field shape(const Field &raw, double heightContrast);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

private:
    int m_width;
    int m_height;
};

// Sobel gradient magnitude / 4 with neighbours clamped into the grid; the
// size is taken from the input (rows, length of the first row).
[[nodiscard]] Field computeSlope(const Field &heights);

class TerrainGenerator final
{
public:
    constexpr TerrainGenerator() = default;

    [[nodiscard]] TerrainGrid generate(EnumClimateZone zone, int seed) const;

    // No neighbour inside the grid is strictly lower.
    [[nodiscard]] static bool isLocalMinimum(const Field &heights, int x, int y);
    [[nodiscard]] static Field computeMoisture(const Field &heights, const Field &slope, const ClimateBias &bias);
    [[nodiscard]] static Field computeFertility(const Field &heights, const Field &slope, const Field &moisture);
    [[nodiscard]] static SoilType soilFor(double height, double slope, double moisture, const ClimateBias &bias);
    [[nodiscard]] static TileBiome biomeFor(double height, double slope, double moisture, double fertility,
                                            SoilType soil);

    [[nodiscard]] const HeightmapGenerator &heightmap() const { return m_heightmap; }

private:
    HeightmapGenerator m_heightmap{};
};

} // namespace hortana::domain::tycoon
