// The gardens overview's figures: what an item counts of a garden's plants and what the
// footer totals over the list.
#include "services/statistics/garden_list_figures.h"
#include "statistics_fixtures.h"

#include <gtest/gtest.h>

using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::PlantStatus;
using hortana::services::GardenListFigures;
using hortana::services::GardenOverviewTotals;
namespace stats = hortana::test::stats;

namespace {

GardenPlant plant(qint64 copies, PlantStatus status = PlantStatus::planted, double area = 2.0)
{
    return stats::areaPlant(stats::catalogue([](hortana::domain::PlantArgs &a) {
                                a.harvest_ton_per_ha = u"10"_qs;
                                a.cal_per_g = u"0.5"_qs; // 500 kcal a kilogram
                                a.carbohydrates = u"20"_qs;
                            }),
                            area, [&](GardenPlant::Fields &f) {
                                f.copies = copies;
                                f.plantStatus = status;
                            });
}

} // namespace

TEST(GardenListFiguresTest, CountTextShowsCopiesOnlyWhenTheyDifferFromThePlantCount)
{
    struct Case
    {
        QList<qint64> copies;
        const char *expected;
    };
    const Case cases[] = {
        {{1, 1, 10}, "3 (12) Pflanzen"},
        {{1, 1, 1}, "3 Pflanzen"},
        {{}, "0 Pflanzen"},
    };
    for (const Case &c : cases) {
        QList<GardenPlant> plants;
        for (qint64 n : c.copies)
            plants.append(plant(n));
        EXPECT_EQ(GardenListFigures::of(stats::garden(plants)).countText(u"Pflanzen"_qs), QString::fromUtf8(c.expected))
            << c.expected;
    }
}

// The count is the garden's plants whatever their status, as its page and its plants by type
// count them; area and food come from the living plants alone.
TEST(GardenListFiguresTest, EveryPlantCountsAndOnlyLivingOnesForAreaAndFood)
{
    const Garden garden = stats::garden({plant(2), plant(1, PlantStatus::inpot), plant(1, PlantStatus::idea_of_removal),
                                         plant(5, PlantStatus::dead), plant(5, PlantStatus::transplanted),
                                         plant(5, PlantStatus::idea)});
    const GardenListFigures figures = GardenListFigures::of(garden);
    EXPECT_EQ(figures.plantCount, 6);
    EXPECT_EQ(figures.copies, 19);
    EXPECT_DOUBLE_EQ(figures.aliveArea, 6.0);
    // Each living plant: 2 m² × 10 t/ha = 2 kg a year, 500 per gram, 20 % carbohydrates.
    EXPECT_DOUBLE_EQ(figures.calories, 3 * 2.0 * 500.0);
    EXPECT_DOUBLE_EQ(figures.carbohydrates, 3 * 2.0 * 1000.0 * 0.2);
    EXPECT_DOUBLE_EQ(figures.fat, 0.0);
}

TEST(GardenListFiguresTest, APlantWithoutAreaAddsNothingToTheArea)
{
    const Garden garden = stats::garden({plant(1), stats::gardenPlant(stats::catalogue())});
    const GardenListFigures figures = GardenListFigures::of(garden);
    EXPECT_EQ(figures.plantCount, 2);
    EXPECT_DOUBLE_EQ(figures.aliveArea, 2.0);
}

TEST(GardenListFiguresTest, TheFooterCountsGardensAndPlantRecordsOfAnyStatus)
{
    const Garden three = stats::garden({plant(4), plant(1, PlantStatus::dead), plant(1, PlantStatus::transplanted)});
    const Garden none = stats::garden({});
    const GardenOverviewTotals totals = GardenOverviewTotals::of({three, none});
    EXPECT_EQ(totals.footerText(u"Gärten"_qs, u"Pflanzen"_qs), u"Gärten: 2   |   Pflanzen: 3"_qs);
    EXPECT_EQ(GardenOverviewTotals::of({}).footerText(u"G"_qs, u"P"_qs), u"G: 0   |   P: 0"_qs);
}
