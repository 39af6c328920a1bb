// The split of a garden's ground into blocked, planted and meadow area, and the area cache.
#include "services/statistics/garden_area_cache.h"
#include "services/statistics/garden_area_summary.h"

#include "statistics_fixtures.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace stats;
using domain::DrawModeType;
using domain::GardenLayer;
using services::GardenAreaCache;
using services::GardenAreaSummary;
using services::LayerAreaEntry;

LayerAreaEntry entry(DrawModeType type, double area)
{
    return {type, std::nullopt, area, type == DrawModeType::structures || type == DrawModeType::sealed};
}

GardenLayer layer(const QString &type, const QString &geodata, std::optional<QString> title = std::nullopt)
{
    GardenLayer::Fields f;
    f.gardenId = 1;
    f.type = type;
    f.geodata = geodata;
    f.title = std::move(title);
    return GardenLayer(f);
}

// A square of about 11 × 11 m near 48° N, written as a GeoJSON polygon.
const QString square = uR"({"type":"Polygon","coordinates":[[[11.0,48.0],[11.00015,48.0],[11.00015,48.0001],[11.0,48.0001],[11.0,48.0]]]})"_qs;

TEST(StatsGardenAreaSummaryTest, WorkedExampleLeavesAMeadowOf820)
{
    const auto tree = gardenPlant(catalogue(), 0.0, [](auto &f) {
        f.isHedge = true;
        f.diameter = 1.0;
        f.hedgeLength = 60.0;
        f.sublayerPossible = false;
    });
    const auto shrubs = areaPlant(catalogue(), 40.0, [](auto &f) { f.sublayerPossible = true; });
    const auto summary = GardenAreaSummary::from({tree, shrubs}, 1000,
                                                 {entry(DrawModeType::sealed, 100), entry(DrawModeType::waterareas, 50)});
    EXPECT_DOUBLE_EQ(summary.blockedArea(), 100.0);
    EXPECT_DOUBLE_EQ(summary.plantableArea(), 900.0);
    EXPECT_DOUBLE_EQ(summary.plantsTotalArea(), 100.0);
    EXPECT_DOUBLE_EQ(summary.plantsGroundArea(), 60.0);
    EXPECT_DOUBLE_EQ(summary.remainingMeadow(), 820.0);
    EXPECT_FALSE(summary.isEmpty());
}

TEST(StatsGardenAreaSummaryTest, NothingGoesBelowZero)
{
    const auto big = areaPlant(catalogue(), 500.0);
    const auto blocked = GardenAreaSummary::from({}, 100, {entry(DrawModeType::structures, 150)});
    EXPECT_DOUBLE_EQ(blocked.plantableArea(), 0.0);
    EXPECT_DOUBLE_EQ(blocked.remainingMeadow(), 0.0);
    EXPECT_DOUBLE_EQ(GardenAreaSummary::from({big}, 100, {}).remainingMeadow(), 0.0);
    const auto noSize = GardenAreaSummary::from({}, std::nullopt, {});
    EXPECT_DOUBLE_EQ(noSize.plantableArea(), 0.0);
    EXPECT_TRUE(noSize.isEmpty());
}

TEST(StatsGardenAreaSummaryTest, EveryStatusCountsAndAHedgeIgnoresCopies)
{
    const auto deadIdea = areaPlant(catalogue(), 10.0, [](auto &f) { f.plantStatus = domain::PlantStatus::dead; });
    const auto hedge = areaPlant(catalogue(), 20.0, [](auto &f) { f.copies = 7; });
    const auto noDiameter = gardenPlant(catalogue());
    const auto summary = GardenAreaSummary::from({deadIdea, hedge, noDiameter}, 1000, {});
    EXPECT_DOUBLE_EQ(summary.plantsTotalArea(), 30.0);
}

TEST(StatsGardenAreaSummaryTest, OnlyAreaLayersWithAnAreaAreListedLargestFirst)
{
    const QString line = uR"({"type":"Polygon","coordinates":[[[11.0,48.0],[11.0001,48.0],[11.0002,48.0],[11.0,48.0]]]})"_qs;
    const QString twoPoints = uR"({"type":"LineString","coordinates":[[11.0,48.0],[11.0001,48.0]]})"_qs;
    const QString triangle = uR"({"type":"Polygon","coordinates":[[[11.0,48.0],[11.0003,48.0],[11.0,48.0003],[11.0,48.0]]]})"_qs;
    const auto entries = GardenAreaSummary::computeLayerEntries({
        layer(u"zones"_qs, square, u""_qs),
        layer(u"sealed"_qs, triangle, u"Terrasse"_qs),
        layer(u"pathes"_qs, square),
        layer(u"view"_qs, line),
        layer(u"spaces"_qs, twoPoints),
        layer(u"nonsense"_qs, square),
    });
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].type, DrawModeType::sealed);
    EXPECT_EQ(entries[0].title, u"Terrasse"_qs);
    EXPECT_TRUE(entries[0].blocksPlanting);
    EXPECT_EQ(entries[1].type, DrawModeType::zones);
    EXPECT_FALSE(entries[1].title);
    EXPECT_FALSE(entries[1].blocksPlanting);
    // The area comes from the garden maps' polygon area: about 11.2 m × 11.1 m.
    EXPECT_NEAR(entries[1].area, 124.0, 2.0);
    EXPECT_GT(entries[0].area, entries[1].area);
}

TEST(StatsGardenAreaCacheTest, CachedSummaryWinsOverTheGardensOwnFigures)
{
    GardenAreaCache cache;
    const auto shrubs = areaPlant(catalogue(), 40.0, [](auto &f) { f.sublayerPossible = true; });
    const auto g = garden({shrubs}, [](auto &f) { f.size = 500; });
    // Not opened yet: size and plants only.
    EXPECT_FALSE(cache.plantableAreaOf(1));
    EXPECT_DOUBLE_EQ(cache.referenceArea(g), 500.0);
    EXPECT_DOUBLE_EQ(cache.remainingMeadowFor(g), 480.0);

    cache.put(1, GardenAreaSummary::from(g.gardenPlants(), 500, {entry(DrawModeType::structures, 100)}));
    EXPECT_EQ(cache.plantableAreaOf(1), 400.0);
    EXPECT_DOUBLE_EQ(cache.referenceArea(g), 400.0);
    EXPECT_DOUBLE_EQ(cache.remainingMeadowFor(g), 380.0);

    const auto noId = garden({}, [](auto &f) {
        f.id = std::nullopt;
        f.size = std::nullopt;
    });
    EXPECT_DOUBLE_EQ(cache.referenceArea(noId), 0.0);
}

} // namespace
} // namespace hortana::test
