// The tycoon plant pool: the catalogue query it asks for each zone, the first
// hundred plants in the catalogue's order, and an empty pool when the
// catalogue cannot be read.
#include "infrastructure/repositories/tycoon/tycoon_plant_pool_repository_impl.h"

#include "support/await_task.h"
#include "support/fake_plant_catalogue.h"

#include <gtest/gtest.h>

using namespace hortana;
using domain::EnumClimateZone;

namespace {

// A fake catalogue stands in for the plant search: it serves a prepared list, can be told to fail,
// and remembers the last filter it was asked with. The pool is built on it and its answer awaited,
// so one call shows both which plants come out and which query went in. Plant ids count up from 1,
// which makes a plant's place in the catalogue readable from its id.
QList<domain::Plant> catalogueOf(int count)
{
    QList<domain::Plant> plants;
    for (int i = 1; i <= count; ++i)
        plants.append(domain::Plant(i, u"Plant %1"_qs.arg(i), u"Planta %1"_qs.arg(i)));
    return plants;
}

} // namespace

TEST(TycoonPlantPoolTest, KeepsTheFirstHundredInTheCatalogueOrder)
{
    test::FakePlantCatalogue catalogue(catalogueOf(130));
    infrastructure::TycoonPlantPoolRepositoryImpl pool(catalogue);
    const QList<domain::Plant> plants = test::awaitTask(pool.getPool(EnumClimateZone::temperate));
    ASSERT_EQ(plants.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(plants[i].plantId(), i + 1);

    // A catalogue below the limit is passed on whole, without filling up or failing.
    test::FakePlantCatalogue small(catalogueOf(7));
    infrastructure::TycoonPlantPoolRepositoryImpl smallPool(small);
    EXPECT_EQ(test::awaitTask(smallPool.getPool(EnumClimateZone::subtropical)).size(), 7);
}

TEST(TycoonPlantPoolTest, FailedQueryGivesAnEmptyPool)
{
    test::FakePlantCatalogue catalogue(catalogueOf(20));
    catalogue.failSearch = true;
    infrastructure::TycoonPlantPoolRepositoryImpl pool(catalogue);
    EXPECT_TRUE(test::awaitTask(pool.getPool(EnumClimateZone::temperate)).isEmpty());
    // The query did go out, so the empty pool comes from the failed search and not from a skipped
    // one.
    EXPECT_TRUE(catalogue.lastFilter.has_value());
}

TEST(TycoonPlantPoolTest, AsksForTreesAndShrubsOfTheZonesRanges)
{
    struct Case
    {
        EnumClimateZone zone;
        double climateLow, climateHigh, frostLow, frostHigh;
    };
    // Mediterranean and temperate share the climate range 2 to 3; only the frost ranges, 7 to 11
    // and 5 to 9, tell them apart.
    const Case cases[] = {
        {EnumClimateZone::mediterranean, 2.0, 3.0, 7.0, 11.0},
        {EnumClimateZone::temperate, 2.0, 3.0, 5.0, 9.0},
        {EnumClimateZone::subtropical, 3.0, 5.0, 9.0, 12.0},
        {EnumClimateZone::coldContinental, 1.0, 3.0, 2.0, 6.0},
    };
    for (const Case &c : cases) {
        test::FakePlantCatalogue catalogue;
        infrastructure::TycoonPlantPoolRepositoryImpl pool(catalogue);
        (void)test::awaitTask(pool.getPool(c.zone));
        ASSERT_TRUE(catalogue.lastFilter.has_value());
        // The expected filter starts from the defaults and sets three fields, so an extra
        // condition in the pool's query breaks the comparison.
        domain::SearchFilterPlants expected;
        expected.appearanceList = domain::AppearanceList{.tree = true, .bush = true};
        expected.climateZoneRange = domain::ClimatezoneRange(c.climateLow, c.climateHigh);
        expected.frostResistanceRange = domain::RangeObject(c.frostLow, c.frostHigh);
        const std::string zone = domain::EnumClimateZoneExtension::name(c.zone).toStdString();
        // Everything else stays at the search's defaults.
        EXPECT_TRUE(*catalogue.lastFilter == expected) << zone;
        // The expected filter never sets this field, so the comparison alone would still pass if
        // its default changed.
        EXPECT_TRUE(catalogue.lastFilter->onlyFullProfiles) << zone;
    }
}
