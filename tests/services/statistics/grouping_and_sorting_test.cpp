// The plant groupings by grow type and by plant type, and a catalogue plant's value for
// every catalogue sort category.
#include "services/statistics/grouping_and_sorting.h"
#include "statistics_fixtures.h"

#include <gtest/gtest.h>

using hortana::domain::Plant;
using hortana::domain::PlantArgs;
using hortana::services::PlantSortCategory;
namespace stats = hortana::test::stats;

namespace {

Plant ofGrowType(const char *growtype, qint64 id)
{
    return stats::catalogue([&](PlantArgs &a) { a.growtype = QString::fromLatin1(growtype); }, id);
}

} // namespace

TEST(SortValueForPlant, EachCategoryReadsItsFigureAndMissingOrUnreadableValuesAreZero)
{
    const Plant full = stats::catalogue([](PlantArgs &a) {
        a.overall_rating_zd = 4.5;
        a.edibility_rating_zd = 3;
        a.medicine_rating_zd = 2;
        a.otheruse_rating_zd = 1.5;
        a.height = 7.5;
        a.width = 4;
        a.growrate = 3;
        a.age_max = 80;
        a.soilfertility = 2;
        a.nectar = 4;
        a.pollen = 3;
        a.cal_per_g = u"0.52"_qs;
        a.kcal_per_m2 = u"850"_qs;
        a.kwh_per_rm = 1900;
    });
    const Plant bare = stats::catalogue([](PlantArgs &a) {
        a.cal_per_g = u"0,5"_qs;
        a.kcal_per_m2 = u"viel"_qs;
    });
    const struct
    {
        PlantSortCategory category;
        double full;
        double bare;
    } cases[] = {
        {PlantSortCategory::overall, 4.5, 0},      {PlantSortCategory::edible, 3, 0},
        {PlantSortCategory::medicinal, 2, 0},      {PlantSortCategory::other, 1.5, 0},
        {PlantSortCategory::height, 7.5, 11},      {PlantSortCategory::width, 4, 11},
        {PlantSortCategory::growrate, 3, 7},       {PlantSortCategory::max_age, 80, 111},
        {PlantSortCategory::soilfertility, 2, 1},  {PlantSortCategory::nectar, 4, 0},
        {PlantSortCategory::pollen, 3, 0},         {PlantSortCategory::cal_pro_g, 0.52, 0},
        {PlantSortCategory::cal_pro_m2, 850, 0},   {PlantSortCategory::kwh_pro_rm, 1900, 1111},
    };
    ASSERT_EQ(std::size(cases), hortana::services::allPlantSortCategories().size());
    for (const auto &c : cases) {
        SCOPED_TRACE(hortana::services::plantSortCategoryName(c.category).toStdString());
        EXPECT_DOUBLE_EQ(hortana::services::sortValueForPlant(full, c.category), c.full);
        EXPECT_DOUBLE_EQ(hortana::services::sortValueForPlant(bare, c.category), c.bare);
    }
    // Without any calorie text the figure is "0".
    EXPECT_EQ(hortana::services::sortValueForPlant(stats::catalogue(), PlantSortCategory::cal_pro_g), 0.0);
}

TEST(PlantGroupings, HerbCodesFoldIntoOneTypeButStayApartByGrowType)
{
    const QList<Plant> plants{ofGrowType("pa", 1), ofGrowType("PB", 2), ofGrowType("B", 3), ofGrowType("PA", 4),
                              ofGrowType("W", 5), ofGrowType("P", 6)};

    const auto byGrowType = hortana::services::groupPlantsByGrowType(plants);
    ASSERT_EQ(byGrowType.size(), 5);
    EXPECT_EQ(byGrowType[0].first, u"PA");
    EXPECT_EQ(byGrowType[0].second.size(), 2) << "\"pa\" and \"PA\" share their key";
    EXPECT_EQ(byGrowType[0].second[1].plantId(), 4);
    EXPECT_EQ(byGrowType[1].first, u"PB") << "\"PB\" keeps a key of its own";
    EXPECT_EQ(byGrowType[2].first, u"B");
    EXPECT_EQ(byGrowType[3].first, u"W");
    EXPECT_EQ(byGrowType[4].first, u"P");

    QList<hortana::domain::GardenPlant> gardenPlants;
    for (const Plant &plant : plants)
        gardenPlants.append(stats::gardenPlant(plant, 1.0));
    const auto byType = hortana::services::groupByPlantType(gardenPlants);
    ASSERT_EQ(byType.size(), 3);
    EXPECT_EQ(byType[0].first->name, u"herb");
    EXPECT_EQ(byType[0].second.size(), 3) << "pa, PB and PA are herbs";
    EXPECT_EQ(byType[1].first->name, u"tree");
    EXPECT_EQ(byType[2].first->name, u"perennial");
    EXPECT_EQ(byType[2].second.size(), 2) << "a water plant counts as perennial, as P does";
    EXPECT_EQ(byType[2].second[0].plant().plantId(), 5);
    EXPECT_EQ(byType[2].first->labelKey(), u"tPLANT_TYPE_STAUDE");
}

TEST(PlantGroupings, NoPlantsGiveNoGroups)
{
    EXPECT_TRUE(hortana::services::groupPlantsByGrowType({}).isEmpty());
    EXPECT_TRUE(hortana::services::groupByPlantType({}).isEmpty());
}
