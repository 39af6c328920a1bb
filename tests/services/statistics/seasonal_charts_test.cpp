// Figures of the blossom area, pollinator and seasonal nutrient charts.
#include "services/statistics/seasonal_charts.h"

#include "statistics_fixtures.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace stats;
using domain::GardenPlant;
using domain::PlantArgs;
using services::BlossomAreaChart;
using services::MacroCalorieChart;
using services::NectarPollenHoneyChart;

GardenPlant blossom(const char *colour, const char *slotText, std::optional<double> diameter, qint64 copies = 1)
{
    return gardenPlant(catalogue([&](PlantArgs &a) {
        a.blossom_color = QString::fromUtf8(colour);
        a.blossom_months = QString::fromLatin1(slotText);
    }), diameter, [=](auto &f) { f.copies = copies; });
}

TEST(StatsBlossomAreaChartTest, AreaPerColourAndSlot)
{
    const auto chart = BlossomAreaChart::compute({
        blossom("Weiß  ", "2,3", std::nullopt, 3), // 1 m² per specimen without a diameter
        blossom("weiß", "3,3", 2.0, 3),            // π × 1² × 3 = 9.42 m², slot 3 twice
        blossom("rot", "x, 12, 4", std::nullopt, 0),
        blossom("Unbekannt", "9", std::nullopt),
    });
    ASSERT_EQ(chart.values.size(), 3);
    EXPECT_EQ(chart.values[0].first, 0xFFFFFFFFU);
    EXPECT_DOUBLE_EQ(chart.values[0].second[2], 3.0);
    EXPECT_DOUBLE_EQ(chart.values[0].second[3], 3.0 + 2 * 9.42);
    EXPECT_DOUBLE_EQ(chart.values[1].second[4], 1.0);
    EXPECT_EQ(chart.values[2].first, 0xFF9E9E9EU);
    EXPECT_DOUBLE_EQ(chart.yMax, 21.84);
    const auto stacked = chart.stackingOrder();
    EXPECT_EQ(stacked[0].first, 0xFF9E9E9EU);
    EXPECT_EQ(stacked[2].first, 0xFFFFFFFFU);
}

TEST(StatsBlossomAreaChartTest, EmptyChartAndSquareShortRods)
{
    const auto empty = BlossomAreaChart::compute({blossom("rot", "", 1.0), gardenPlant(catalogue())});
    EXPECT_TRUE(empty.values.isEmpty());
    EXPECT_EQ(empty.yMax, 1.0);

    // Slot 0 is 16 units high in a 240-unit chart: 16 ÷ 240 × 1.05 × 100.
    BlossomAreaChart chart;
    chart.values.append({0xFFF44336, {7.0, 100.0}});
    chart.yMax = 100.0;
    EXPECT_DOUBLE_EQ(chart.rodHeight(0), 16.0);
    EXPECT_FALSE(chart.roundedRodTop(0));
    EXPECT_TRUE(chart.roundedRodTop(1));
}

TEST(StatsNectarPollenHoneyChartTest, AveragesAndHoneyPerSlot)
{
    const int year = QDate::currentDate().year();
    const auto bees = [&](std::optional<qint64> nectar, qint64 pollen, qint64 age, const char *slotText) {
        return areaPlant(catalogue([&](PlantArgs &a) {
            a.nectar = nectar;
            a.pollen = pollen;
            a.fruits_after_years = 3;
            a.blossom_months = QString::fromLatin1(slotText);
        }), 10.0, [=](auto &f) { f.germYear = year - age; });
    };
    const auto chart = NectarPollenHoneyChart::compute({bees(4, 2, 5, "1,2"), bees(std::nullopt, 3, 5, "5"),
                                                        bees(4, 2, 2, "2")});
    EXPECT_DOUBLE_EQ(chart.nectar[1], 4.0);
    EXPECT_NEAR(chart.honey[1], 0.096, 1e-12);
    EXPECT_NEAR(chart.honey[2], 0.096, 1e-12); // the second plant of slot 2 is not yet mature
    EXPECT_DOUBLE_EQ(chart.nectar[5], 0.0);
    EXPECT_DOUBLE_EQ(chart.pollen[5], 3.0);
    EXPECT_DOUBLE_EQ(chart.honey[5], 0.0);
    EXPECT_DOUBLE_EQ(chart.yMax, 4.8);
    EXPECT_DOUBLE_EQ(NectarPollenHoneyChart::compute({}).yMax, 1.2);
}

// 100 kg yield a year with the given percentages of carbohydrates and fat.
GardenPlant harvest(const char *carbsPercent, const char *fatPercent, const char *fruitSlots)
{
    return areaPlant(catalogue([&](PlantArgs &a) {
        a.harvest_ton_per_ha = u"10"_qs;
        a.carbohydrates = QString::fromLatin1(carbsPercent);
        a.fat = QString::fromLatin1(fatPercent);
        a.harvestmonth_fruit = QString::fromLatin1(fruitSlots);
    }), 100.0);
}

GardenPlant fatty(const char *fruitSlots) { return harvest("0", "0.9", fruitSlots); } // 900 g of fat

TEST(StatsMacroCalorieChartTest, YearlyNutrientsSpreadOverHarvestSlots)
{
    const auto chart = MacroCalorieChart::compute({fatty("7,8,9"), fatty("8,8"), fatty(""),
                                                   gardenPlant(catalogue([](PlantArgs &a) { a.harvestmonth_fruit = u"1"_qs; }))});
    EXPECT_DOUBLE_EQ(chart.fatKcal[7], 2700.0);
    EXPECT_DOUBLE_EQ(chart.fatKcal[8], 2700.0 + 8100.0);
    EXPECT_DOUBLE_EQ(chart.slotTotal(1), 0.0);
    EXPECT_DOUBLE_EQ(chart.yMax, 60000.0);
}

TEST(StatsMacroCalorieChartTest, YMaximumIsAWholeMultipleOfSixtyThousand)
{
    // 15000.1 g of carbohydrates are 60000.4 kcal: just above one grid step.
    EXPECT_DOUBLE_EQ(MacroCalorieChart::compute({harvest("15.0001", "0", "3")}).yMax, 120000.0);
    EXPECT_DOUBLE_EQ(MacroCalorieChart::compute({harvest("15", "0", "3")}).yMax, 60000.0);
    EXPECT_DOUBLE_EQ(MacroCalorieChart::compute({harvest("10", "0", "3"), harvest("5", "0", "3,4")}).yMax, 60000.0);
    EXPECT_DOUBLE_EQ(MacroCalorieChart::compute({}).yMax, 60000.0);
}

TEST(StatsMacroCalorieChartTest, KcalNumbersGroupThousands)
{
    struct Case
    {
        double kcal;
        const char *text;
    };
    const Case cases[] = {{60000, "60.000"}, {999, "999"}, {1499.5, "1.500"}, {0, "0"}, {1234567.4, "1.234.567"}};
    for (const Case &c : cases)
        EXPECT_EQ(services::formatKcal(c.kcal), QString::fromLatin1(c.text)) << c.kcal;
}

} // namespace
} // namespace hortana::test
