// The plant-on-tile rule, footprint sizes, the first vegetation and the house.
#include "domain/tycoon/tycoon_rules.h"

#include "domain/core/logger.h"
#include "domain/core/seeded_random.h"
#include "domain/plant/soil_letters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hortana::domain::tycoon {

namespace {

// The garden soil letter each terrain soil counts as, by soil index.
constexpr std::array<char16_t, 5> kSoilLetters{u'L', u'L', u'M', u'T', u'S'};

enum class Habitat { forest, steppe, montan, openland, wetland, edge, urban, culture, coast };

struct BiomeRule
{
    bool plants;
    bool house;
    std::vector<Habitat> habitats;
};

// By biome index: whether plants and the house may stand there, and the
// habitats of which a plant needs at least one.
const std::array<BiomeRule, kBiomeCount> &biomeRules()
{
    static const std::array<BiomeRule, kBiomeCount> rules{{
        {false, false, {}},
        {true, false, {Habitat::wetland}},
        {true, true, {Habitat::coast, Habitat::openland}},
        {true, false, {Habitat::wetland}},
        {true, true, {Habitat::forest, Habitat::openland, Habitat::edge, Habitat::culture}},
        {true, true, {Habitat::steppe, Habitat::openland, Habitat::edge}},
        {true, true, {Habitat::steppe, Habitat::montan, Habitat::edge}},
        {false, false, {}},
    }};
    return rules;
}

const BiomeRule &ruleOf(TileBiome biome)
{
    return biomeRules()[static_cast<std::size_t>(biome)];
}

bool hasHabitat(const Plant &plant, Habitat habitat)
{
    switch (habitat) {
    case Habitat::forest:
        return plant.forest();
    case Habitat::steppe:
        return plant.steppe();
    case Habitat::montan:
        return plant.montan();
    case Habitat::openland:
        return plant.openland();
    case Habitat::wetland:
        return plant.wetland();
    case Habitat::edge:
        return plant.edge();
    case Habitat::urban:
        return plant.urban();
    case Habitat::culture:
        return plant.culture();
    case Habitat::coast:
        return plant.coast();
    }
    return false;
}

struct AgeRange
{
    int minimum;
    int maximum;
};

// One generation of the first vegetation: the random source, the occupied
// tiles and the plants placed so far.
class VegetationRun
{
public:
    VegetationRun(const TerrainGrid &terrain, int seed)
        : m_terrain(terrain), m_random(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)))
    {
    }

    SeededRandom &random() { return m_random; }
    std::vector<TycoonPlacedPlant> take() { return std::move(m_placed); }

    TileCoord pickClusterCenter()
    {
        TileCoord best{};
        double bestScore = -1.0;
        for (int candidate = 0; candidate < 60; ++candidate) {
            const int x = m_random.nextInt(76) + 12;
            const int y = m_random.nextInt(76) + 12;
            const TerrainTile &tile = m_terrain.at(x, y);
            const double score = (tile.biome == TileBiome::richSoil ? 1.0 : 0.0) + 0.5 * (1.0 - tile.slope)
                                 + 0.5 * tile.fertility;
            if (score > bestScore) {
                bestScore = score;
                best = {x, y};
            }
        }
        return best;
    }

    void spawnCluster(TileCoord centre, const QList<Plant> &species, AgeRange ages, int radius, int count)
    {
        int placed = 0;
        for (int attempt = 0; attempt < 6 * count && placed < count; ++attempt) {
            const int dx = offset(radius);
            const int dy = offset(radius);
            if (tryPlace(centre.x + dx, centre.y + dy, species, ages))
                ++placed;
        }
    }

    void scatter(const QList<Plant> &species, AgeRange ages, int count)
    {
        int placed = 0;
        for (int attempt = 0; attempt < 12 * count && placed < count; ++attempt) {
            const int x = m_random.nextInt(kMapSize);
            const int y = m_random.nextInt(kMapSize);
            if (tryPlace(x, y, species, ages))
                ++placed;
        }
    }

private:
    // Triangular between −radius and +radius, densest at the centre.
    int offset(int radius)
    {
        const double a = m_random.nextDouble();
        const double b = m_random.nextDouble();
        return static_cast<int>(std::round((a + b - 1.0) * radius));
    }

    bool tryPlace(int x, int y, const QList<Plant> &species, AgeRange ages)
    {
        if (x < 0 || y < 0 || x >= kMapSize || y >= kMapSize)
            return false;
        const TerrainTile &tile = m_terrain.at(x, y);
        for (int attempt = 0; attempt < 5; ++attempt) {
            const Plant &plant = species[m_random.nextInt(static_cast<int>(species.size()))];
            if (!plantFitsTile(plant, tile))
                continue;
            const int age = m_random.nextInt(ages.maximum - ages.minimum + 1) + ages.minimum;
            const GrowthParams params = tycoonGrowthOf(plant);
            const int size = footprintSizeAt(params, age);
            const int left = x - size / 2;
            const int top = y - size / 2;
            // A square crossing the edge is not moved inward: the try is spent.
            if (left < 0 || top < 0 || left + size > kMapSize || top + size > kMapSize)
                continue;
            if (occupied(left, top, size))
                continue;
            for (int row = top; row < top + size; ++row)
                std::fill_n(m_occupied.begin() + row * kMapSize + left, size, true);
            m_placed.push_back({
                .id = u"nat-"_qs + QString::number(m_placed.size()),
                .plantId = QString::number(plant.plantId()),
                .x = left,
                .y = top,
                .size = size,
                .height = GrowthModel::heightAtAge(age, params),
                .shadeTolerance = tycoonShadeTolerance(plant),
                .vitality = 3,
                .ageYears = age,
                .plantedRound = 0,
            });
            return true;
        }
        return false;
    }

    [[nodiscard]] bool occupied(int left, int top, int size) const
    {
        for (int row = top; row < top + size; ++row) {
            const auto begin = m_occupied.begin() + row * kMapSize + left;
            if (std::find(begin, begin + size, true) != begin + size)
                return true;
        }
        return false;
    }

    const TerrainGrid &m_terrain;
    SeededRandom m_random;
    std::array<bool, kMapSize * kMapSize> m_occupied{};
    std::vector<TycoonPlacedPlant> m_placed;
};

} // namespace

PlantMatchFailure plantFitsTileWithReason(const Plant &plant, const TerrainTile &tile)
{
    const BiomeRule &rule = ruleOf(tile.biome);
    if (!rule.plants)
        return PlantMatchFailure::notPlantableBiome;

    // std::round takes halves away from zero.
    const auto level = static_cast<qint64>(std::round(tile.moisture * 8.0 + 1.0));
    if (level < plant.moisttolerance_min() - 2 || level > plant.moisttolerance_max() + 2)
        return PlantMatchFailure::moistureOutOfRange;

    if (!SoilLetters::of(plant.soiltype()).accepts(QChar(kSoilLetters[static_cast<std::size_t>(tile.soil)])))
        return PlantMatchFailure::wrongSoilType;

    for (const Habitat habitat : rule.habitats) {
        if (hasHabitat(plant, habitat))
            return PlantMatchFailure::ok;
    }
    return PlantMatchFailure::noEcosystemMatch;
}

bool plantFitsTile(const Plant &plant, const TerrainTile &tile)
{
    const PlantMatchFailure verdict = plantFitsTileWithReason(plant, tile);
    if (verdict != PlantMatchFailure::ok) {
        qCDebug(logTycoon).noquote() << "plant" << plant.plantId() << u"fails on tile (%1,%2):"_qs.arg(tile.x).arg(tile.y)
                                     << textOf(verdict);
    }
    return verdict == PlantMatchFailure::ok;
}

GrowthParams tycoonGrowthOf(const Plant &plant)
{
    return GrowthModel::fromPlant(plant.growrate(), plant.growtype(), plant.height().toDouble(), plant.age_max(),
                                  plant.width().toDouble());
}

int footprintSizeForWidth(double width, int largest)
{
    // A missing width (NaN) counts as the smallest square.
    const double rounded = std::isnan(width) ? 1.0 : std::round(width);
    int size = static_cast<int>(std::clamp(rounded, 1.0, double(largest)));
    if (size % 2 == 0)
        ++size;
    return size;
}

int footprintSizeAt(const GrowthParams &params, int age)
{
    return footprintSizeForWidth(GrowthModel::widthAtAge(age, params));
}

int tycoonShadeTolerance(const Plant &plant)
{
    return static_cast<int>(std::clamp<qint64>(plant.shadowtolerance(), 1, 9));
}

std::vector<TycoonPlacedPlant> GenerateInitialVegetation::call(const Args &args) const
{
    if (args.pool.isEmpty())
        return {};
    QList<Plant> trees;
    QList<Plant> shrubs;
    for (const Plant &plant : args.pool) {
        if (plant.growtype() == u"B")
            trees.append(plant);
        else if (plant.growtype() == u"S")
            shrubs.append(plant);
    }
    if (trees.isEmpty() && shrubs.isEmpty())
        return {};

    VegetationRun run(args.terrain, args.seed);
    SeededRandom &random = run.random();
    if (!trees.isEmpty()) {
        const int clusters = random.nextInt(3) + 1;
        for (int cluster = 0; cluster < clusters; ++cluster) {
            const TileCoord centre = run.pickClusterCenter();
            run.spawnCluster(centre, trees, {8, 25}, 18, random.nextInt(41) + 30);
            if (!shrubs.isEmpty())
                run.spawnCluster(centre, shrubs, {3, 12}, 22, random.nextInt(16) + 15);
        }
        run.scatter(trees, {6, 20}, random.nextInt(11) + 10);
    }
    if (!shrubs.isEmpty())
        run.scatter(shrubs, {3, 10}, random.nextInt(21) + 20);
    return run.take();
}

TycoonResult<TycoonGame> PlaceHouse::call(const Args &args) const
{
    if (args.anchorX < 0 || args.anchorY < 0 || args.anchorX + kHouseSize > kMapSize
        || args.anchorY + kHouseSize > kMapSize)
        return TycoonErr{u"tTYCOON_HOUSE_OUT_OF_BOUNDS"_qs};
    for (int y = args.anchorY; y < args.anchorY + kHouseSize; ++y) {
        for (int x = args.anchorX; x < args.anchorX + kHouseSize; ++x) {
            if (!ruleOf(args.terrain.at(x, y).biome).house)
                return TycoonErr{u"tTYCOON_HOUSE_INVALID_GROUND"_qs};
        }
    }
    return TycoonOk<TycoonGame>{args.game.copyWith(
        {.houseAnchorX = args.anchorX, .houseAnchorY = args.anchorY, .updatedAt = QDateTime::currentDateTime()})};
}

} // namespace hortana::domain::tycoon
