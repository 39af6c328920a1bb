// Height field, slope, moisture, fertility, soil and biome of a generated map.
#include "domain/tycoon/terrain_generator.h"

#include <algorithm>
#include <cmath>

namespace hortana::domain::tycoon {

namespace {

constexpr int kOctaves = 4;
constexpr int kOctaveSeedStep = 7919;

double cornerValue(std::uint32_t seed, int cx, int cy)
{
    // All products wrap around in 32 bits, as the noise is defined.
    std::uint32_t h = static_cast<std::uint32_t>(cx) * 374761393u + static_cast<std::uint32_t>(cy) * 668265263u
                      + seed * 1274126177u;
    h &= 0x7FFFFFFFu;
    h ^= h >> 13;
    h = (h * 1274126177u) & 0x7FFFFFFFu;
    return static_cast<double>(h & 0xFFFFFFu) / 16777216.0;
}

double smoothstep(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

Field fieldOf(int rows, int columns)
{
    return Field(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(columns), 0.0));
}

} // namespace

double HeightmapGenerator::smoothNoise(int seed, double x, double y)
{
    const double fx0 = std::floor(x);
    const double fy0 = std::floor(y);
    const int ix = static_cast<int>(fx0);
    const int iy = static_cast<int>(fy0);
    const double sx = smoothstep(x - fx0);
    const double sy = smoothstep(y - fy0);
    const auto s = static_cast<std::uint32_t>(seed);
    const double v00 = cornerValue(s, ix, iy);
    const double v10 = cornerValue(s, ix + 1, iy);
    const double v01 = cornerValue(s, ix, iy + 1);
    const double v11 = cornerValue(s, ix + 1, iy + 1);
    const double top = v00 + (v10 - v00) * sx;
    const double bottom = v01 + (v11 - v01) * sx;
    return top + (bottom - top) * sy;
}

Field HeightmapGenerator::shape(const Field &raw, double heightContrast)
{
    double smallest = 0.0;
    double largest = 0.0;
    bool first = true;
    for (const auto &row : raw) {
        for (const double value : row) {
            if (first) {
                smallest = largest = value;
                first = false;
            } else {
                smallest = std::min(smallest, value);
                largest = std::max(largest, value);
            }
        }
    }
    double range = largest - smallest;
    if (std::abs(range) < 1e-9)
        range = 1.0;
    Field heights = raw;
    for (auto &row : heights) {
        for (double &value : row) {
            const double v = (value - smallest) / range;
            value = std::clamp((smoothstep(v) - 0.5) * heightContrast + 0.5, 0.0, 1.0);
        }
    }
    return heights;
}

Field HeightmapGenerator::generate(EnumClimateZone zone, int seed) const
{
    double frequencies[kOctaves];
    double amplitudes[kOctaves];
    double amplitudeSum = 0.0;
    double amplitude = 1.0;
    double frequency = 1.5;
    for (int k = 0; k < kOctaves; ++k) {
        frequencies[k] = frequency;
        amplitudes[k] = amplitude;
        amplitudeSum += amplitude;
        frequency *= 2.0;
        amplitude *= 0.55;
    }
    Field raw = fieldOf(m_height, m_width);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            double sum = 0.0;
            for (int k = 0; k < kOctaves; ++k) {
                const int octaveSeed = static_cast<int>(static_cast<std::uint32_t>(seed)
                                                        + static_cast<std::uint32_t>(kOctaveSeedStep * k));
                sum += amplitudes[k]
                       * smoothNoise(octaveSeed, (x / 100.0) * frequencies[k], (y / 100.0) * frequencies[k]);
            }
            raw[y][x] = sum / amplitudeSum;
        }
    }
    return shape(raw, EnumClimateZoneX::bias(zone).heightContrast);
}

Field computeSlope(const Field &heights)
{
    const int rows = static_cast<int>(heights.size());
    const int columns = rows > 0 ? static_cast<int>(heights.front().size()) : 0;
    Field slope = fieldOf(rows, columns);
    const auto h = [&](int y, int x) {
        return heights[std::clamp(y, 0, rows - 1)][std::clamp(x, 0, columns - 1)];
    };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const double gx = (h(y - 1, x + 1) + 2.0 * h(y, x + 1) + h(y + 1, x + 1))
                              - (h(y - 1, x - 1) + 2.0 * h(y, x - 1) + h(y + 1, x - 1));
            const double gy = (h(y + 1, x - 1) + 2.0 * h(y + 1, x) + h(y + 1, x + 1))
                              - (h(y - 1, x - 1) + 2.0 * h(y - 1, x) + h(y - 1, x + 1));
            slope[y][x] = std::sqrt(gx * gx + gy * gy) / 4.0;
        }
    }
    return slope;
}

bool TerrainGenerator::isLocalMinimum(const Field &heights, int x, int y)
{
    const int rows = static_cast<int>(heights.size());
    const int columns = rows > 0 ? static_cast<int>(heights.front().size()) : 0;
    const double here = heights[y][x];
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= columns || ny >= rows)
                continue;
            if (heights[ny][nx] < here)
                return false;
        }
    }
    return true;
}

Field TerrainGenerator::computeMoisture(const Field &heights, const Field &slope, const ClimateBias &bias)
{
    Field moisture = heights;
    for (std::size_t y = 0; y < heights.size(); ++y) {
        for (std::size_t x = 0; x < heights[y].size(); ++x) {
            double m = (1.0 - heights[y][x]) * 0.55 - slope[y][x] * 0.3 + bias.moistureShift;
            if (isLocalMinimum(heights, static_cast<int>(x), static_cast<int>(y)))
                m += 0.15;
            moisture[y][x] = std::clamp(m, 0.0, 1.0);
        }
    }
    return moisture;
}

Field TerrainGenerator::computeFertility(const Field &heights, const Field &slope, const Field &moisture)
{
    Field fertility = heights;
    for (std::size_t y = 0; y < heights.size(); ++y) {
        for (std::size_t x = 0; x < heights[y].size(); ++x) {
            const double height = heights[y][x];
            const double d = std::clamp(std::abs(moisture[y][x] - 0.55) * 2.0, 0.0, 1.0);
            const double s = std::clamp(1.0 - slope[y][x] * 1.4, 0.0, 1.0);
            // The highest ground fades to nothing.
            const double a = height > 0.8 ? (1.0 - height) * 5.0 : 1.0;
            fertility[y][x] = std::clamp((1.0 - d) * s * a, 0.0, 1.0);
        }
    }
    return fertility;
}

SoilType TerrainGenerator::soilFor(double height, double slope, double moisture, const ClimateBias &bias)
{
    if (slope > 0.55 || (height > 0.85 && bias.rockFactor > 1.0))
        return SoilType::stein;
    if (moisture > 0.75 && slope < 0.2)
        return SoilType::ton;
    if (moisture < 0.3 && height < 0.3)
        return SoilType::sand;
    if (moisture < 0.4)
        return SoilType::schluff;
    return SoilType::lehm;
}

TileBiome TerrainGenerator::biomeFor(double height, double slope, double moisture, double fertility, SoilType soil)
{
    if (height < 0.05)
        return TileBiome::deepWater;
    if (height < 0.12)
        return TileBiome::shallowWater;
    if (height < 0.18 && moisture < 0.5)
        return TileBiome::beach;
    if (moisture > 0.78 && slope < 0.18)
        return TileBiome::swamp;
    if (slope > 0.6 || height > 0.92)
        return TileBiome::rock;
    if (slope > 0.4 || soil == SoilType::stein)
        return TileBiome::stonyGround;
    if (fertility > 0.45)
        return TileBiome::richSoil;
    return TileBiome::drySoil;
}

TerrainGrid TerrainGenerator::generate(EnumClimateZone zone, int seed) const
{
    const ClimateBias bias = EnumClimateZoneX::bias(zone);
    Field heights = m_heightmap.generate(zone, seed);
    const Field slope = computeSlope(heights);
    const Field moisture = computeMoisture(heights, slope, bias);
    const Field fertility = computeFertility(heights, slope, moisture);
    TerrainGrid grid;
    grid.width = kMapSize;
    grid.height = kMapSize;
    grid.tiles.resize(heights.size());
    for (std::size_t y = 0; y < heights.size(); ++y) {
        auto &row = grid.tiles[y];
        row.reserve(heights[y].size());
        for (std::size_t x = 0; x < heights[y].size(); ++x) {
            const double h = heights[y][x];
            const SoilType soil = soilFor(h, slope[y][x], moisture[y][x], bias);
            row.push_back({static_cast<int>(x), static_cast<int>(y), h, slope[y][x], moisture[y][x],
                           fertility[y][x], soil, biomeFor(h, slope[y][x], moisture[y][x], fertility[y][x], soil)});
        }
    }
    grid.heights = std::move(heights);
    return grid;
}

} // namespace hortana::domain::tycoon
