// Terrain generation: reproducible to the bit (checked against a stored
// checksum), the zone changing only the shaping, the clamped borders of the
// slope, the flat-field guard, the ranges and the strict thresholds.
#include "domain/tycoon/terrain_generator.h"

#include <QFile>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

using namespace hortana::domain;
using namespace hortana::domain::tycoon;

namespace {

// FNV-1a over the bits of every field of every tile and every height.
class Checksum
{
public:
    void add(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            m_hash ^= (value >> (8 * i)) & 0xFFu;
            m_hash *= 1099511628211ull;
        }
    }
    void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }
    [[nodiscard]] std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

std::uint64_t checksumOf(const TerrainGrid &grid)
{
    Checksum sum;
    for (const auto &row : grid.tiles) {
        for (const TerrainTile &tile : row) {
            sum.add(static_cast<std::uint64_t>(tile.x));
            sum.add(static_cast<std::uint64_t>(tile.y));
            sum.add(tile.height);
            sum.add(tile.slope);
            sum.add(tile.moisture);
            sum.add(tile.fertility);
            sum.add(static_cast<std::uint64_t>(tile.soil));
            sum.add(static_cast<std::uint64_t>(tile.biome));
        }
    }
    for (const auto &row : grid.heights) {
        for (const double h : row)
            sum.add(h);
    }
    return sum.value();
}

QString goldenChecksum()
{
    QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/tycoon/terrain_temperate_42.checksum"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).trimmed();
}

constexpr TerrainGenerator generator{};

} // namespace

TEST(TerrainGeneratorTest, SameZoneAndSeedGiveTheStoredMap)
{
    const TerrainGrid first = generator.generate(EnumClimateZone::temperate, 42);
    const TerrainGrid second = generator.generate(EnumClimateZone::temperate, 42);
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.tiles.size(), 100u);
    ASSERT_EQ(first.tiles[0].size(), 100u);
    EXPECT_EQ(first.at(37, 61).x, 37);
    EXPECT_EQ(first.at(37, 61).y, 61);
    EXPECT_EQ(first.at(37, 61).height, first.heights[61][37]);
    EXPECT_EQ(QString::number(checksumOf(first), 16), goldenChecksum());
    EXPECT_NE(generator.generate(EnumClimateZone::temperate, 43), first);
}

TEST(TerrainGeneratorTest, AnotherZoneKeepsTheNoiseAndChangesTheShaping)
{
    const TerrainGrid temperate = generator.generate(EnumClimateZone::temperate, 42);
    const TerrainGrid cold = generator.generate(EnumClimateZone::coldContinental, 42);
    EXPECT_NE(temperate, cold);
    // The contrast stretches every height around 0.5 the same way, so the
    // order of the heights (the land's shape) is kept where nothing clamps.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const double t = temperate.heights[y][x];
            const double c = cold.heights[y][x];
            if (c > 0.0 && c < 1.0) {
                EXPECT_NEAR(c, (t - 0.5) * 1.2 + 0.5, 1e-12) << x << "," << y;
            }
        }
    }
}

TEST(TerrainGeneratorTest, FieldsStayInTheirRanges)
{
    for (const EnumClimateZone zone : {EnumClimateZone::mediterranean, EnumClimateZone::temperate,
                                       EnumClimateZone::subtropical, EnumClimateZone::coldContinental}) {
        for (const int seed : {0, 42, -7, 2147483647}) {
            const TerrainGrid grid = generator.generate(zone, seed);
            for (const auto &row : grid.tiles) {
                for (const TerrainTile &tile : row) {
                    ASSERT_GE(tile.height, 0.0);
                    ASSERT_LE(tile.height, 1.0);
                    ASSERT_GE(tile.moisture, 0.0);
                    ASSERT_LE(tile.moisture, 1.0);
                    ASSERT_GE(tile.fertility, 0.0);
                    ASSERT_LE(tile.fertility, 1.0);
                    ASSERT_GE(tile.slope, 0.0);
                    ASSERT_LE(tile.slope, std::sqrt(5.0) / 2.0 + 1e-12);
                }
            }
        }
    }
}

TEST(TerrainGeneratorTest, NoiseStaysInTheUnitIntervalAndMeetsTheCornerValues)
{
    for (const int seed : {0, 42, -1, 2147483647, -2147483647 - 1}) {
        for (double x = 0.0; x < 13.0; x += 0.37) {
            const double v = HeightmapGenerator::smoothNoise(seed, x, x * 0.7);
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
        }
        // Between two corners the value moves continuously: at a corner the
        // cell to its left and the cell itself agree.
        EXPECT_NEAR(HeightmapGenerator::smoothNoise(seed, 3.0 - 1e-12, 2.0), HeightmapGenerator::smoothNoise(seed, 3.0, 2.0),
                    1e-9);
    }
}

TEST(TerrainGeneratorTest, SlopeUsesClampedNeighboursAtTheBorder)
{
    // A ramp rising to the right: inside gx = 8·step, at the left border the
    // missing column is column 0 itself, halving the difference.
    Field ramp(3, std::vector<double>(3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            ramp[y][x] = 0.1 * x;
    }
    const Field slope = computeSlope(ramp);
    EXPECT_NEAR(slope[1][1], 0.8 / 4.0, 1e-12);
    EXPECT_NEAR(slope[0][0], 0.4 / 4.0, 1e-12); // column 1 against column 0
    EXPECT_NEAR(slope[2][2], 0.4 / 4.0, 1e-12);

    Field single{{0.3, 0.9}, {0.3, 0.3}};
    // Top-left corner: gx = (0.9 + 2·0.9 + 0.3) − 4·0.3, gy = (0.3 + 2·0.3 + 0.3) − (0.3 + 2·0.3 + 0.9).
    const Field corner = computeSlope(single);
    const double gx = (0.9 + 1.8 + 0.3) - 1.2;
    const double gy = 1.2 - 1.8;
    EXPECT_NEAR(corner[0][0], std::sqrt(gx * gx + gy * gy) / 4.0, 1e-12);
}

TEST(TerrainGeneratorTest, LocalMinimumLooksOnlyInsideTheGrid)
{
    const Field heights{{0.2, 0.5, 0.5}, {0.5, 0.4, 0.5}, {0.5, 0.5, 0.4}};
    EXPECT_TRUE(TerrainGenerator::isLocalMinimum(heights, 0, 0));
    EXPECT_FALSE(TerrainGenerator::isLocalMinimum(heights, 1, 1)); // (0, 0) is lower
    EXPECT_TRUE(TerrainGenerator::isLocalMinimum(heights, 2, 2));  // equal neighbour (1, 1) is no spoiler
    const Field flat(3, std::vector<double>(3, 0.5));
    EXPECT_TRUE(TerrainGenerator::isLocalMinimum(flat, 1, 1));

    // A basin gets exactly 0.15 more moisture than the formula alone.
    const Field slope(3, std::vector<double>(3, 0.0));
    const Field moisture = TerrainGenerator::computeMoisture(heights, slope, {0.0, 1.0, 1.0});
    EXPECT_NEAR(moisture[0][0], (1.0 - 0.2) * 0.55 + 0.15, 1e-12);
    EXPECT_NEAR(moisture[1][1], (1.0 - 0.4) * 0.55, 1e-12);
}

TEST(TerrainGeneratorTest, FlatRawFieldShapesToTheContrastFloor)
{
    const Field flat(4, std::vector<double>(4, 0.37));
    for (const double contrast : {0.85, 1.0, 1.2}) {
        const Field heights = HeightmapGenerator::shape(flat, contrast);
        for (const auto &row : heights) {
            for (const double h : row)
                EXPECT_DOUBLE_EQ(h, std::clamp(0.5 - 0.5 * contrast, 0.0, 1.0));
        }
    }
}

TEST(TerrainGeneratorTest, ThresholdsAreStrict)
{
    const ClimateBias neutral{0.0, 1.0, 1.0};
    const ClimateBias rocky{0.0, 1.0, 1.2};
    struct SoilCase
    {
        double height, slope, moisture;
        ClimateBias bias;
        SoilType soil;
    };
    const SoilCase soils[] = {
        {0.5, 0.56, 0.5, neutral, SoilType::stein},
        {0.5, 0.55, 0.5, neutral, SoilType::lehm},
        {0.86, 0.1, 0.5, rocky, SoilType::stein},
        {0.86, 0.1, 0.5, neutral, SoilType::lehm},
        {0.85, 0.1, 0.5, rocky, SoilType::lehm},
        {0.5, 0.1, 0.76, neutral, SoilType::ton},
        {0.5, 0.1, 0.75, neutral, SoilType::lehm},
        {0.5, 0.2, 0.8, neutral, SoilType::lehm},
        {0.29, 0.1, 0.29, neutral, SoilType::sand},
        {0.3, 0.1, 0.29, neutral, SoilType::schluff},
        {0.5, 0.1, 0.4, neutral, SoilType::lehm},
    };
    for (const SoilCase &c : soils)
        EXPECT_EQ(TerrainGenerator::soilFor(c.height, c.slope, c.moisture, c.bias), c.soil)
            << c.height << " " << c.slope << " " << c.moisture;

    struct BiomeCase
    {
        double height, slope, moisture, fertility;
        SoilType soil;
        TileBiome biome;
    };
    const BiomeCase biomes[] = {
        {0.049, 0.0, 0.5, 0.5, SoilType::lehm, TileBiome::deepWater},
        {0.05, 0.0, 0.5, 0.5, SoilType::lehm, TileBiome::shallowWater},
        {0.12, 0.0, 0.49, 0.5, SoilType::lehm, TileBiome::beach},
        {0.12, 0.0, 0.5, 0.5, SoilType::lehm, TileBiome::richSoil},
        {0.3, 0.1, 0.79, 0.5, SoilType::ton, TileBiome::swamp},
        {0.3, 0.18, 0.79, 0.5, SoilType::ton, TileBiome::richSoil},
        {0.3, 0.61, 0.5, 0.5, SoilType::stein, TileBiome::rock},
        {0.93, 0.1, 0.5, 0.5, SoilType::lehm, TileBiome::rock},
        {0.92, 0.1, 0.5, 0.5, SoilType::lehm, TileBiome::richSoil},
        {0.5, 0.41, 0.5, 0.5, SoilType::lehm, TileBiome::stonyGround},
        {0.5, 0.1, 0.5, 0.9, SoilType::stein, TileBiome::stonyGround},
        {0.5, 0.1, 0.5, 0.45, SoilType::lehm, TileBiome::drySoil},
    };
    for (const BiomeCase &c : biomes)
        EXPECT_EQ(TerrainGenerator::biomeFor(c.height, c.slope, c.moisture, c.fertility, c.soil), c.biome)
            << c.height << " " << c.slope << " " << c.moisture << " " << c.fertility;
}
