// Food self-sufficiency of a garden and the firewood, heating and honey figures of its plants.
#include "services/statistics/firewood_heating.h"
#include "services/statistics/food_self_sufficiency.h"
#include "services/statistics/tree_yield.h"

#include "statistics_fixtures.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace stats;
using domain::GardenPlant;
using domain::PlantArgs;
using domain::PlantStatus;
using services::FirewoodHeating;
using services::FoodSelfSufficiency;
using services::FoodSelfSufficiencyOptions;
using services::TreeYield;

TEST(StatsCalorieCoverageTest, DurationsOfFoodSupply)
{
    struct Case
    {
        double kcal;
        const char *text;
    };
    const Case cases[] = {
        {1, "tCOVERS_PERCENT_OF_DAILY_NEED(percent=0)"},
        {1999, "tCOVERS_PERCENT_OF_DAILY_NEED(percent=100)"},
        {2000, "tCOVERS_DURATION(duration=1 tDAY)"},
        {14 * 2000, "tCOVERS_DURATION(duration=14 tDAYS)"},
        {15 * 2000, "tCOVERS_DURATION(duration=2 tWEEKS 1 tDAY)"},
        {60 * 2000, "tCOVERS_DURATION(duration=8 tWEEKS 4 tDAYS)"},
        {61 * 2000, "tCOVERS_DURATION(duration=2 tMONTHS 1 tDAY)"},
        {365 * 2000, "tCOVERS_DURATION(duration=12 tMONTHS 5 tDAYS)"},
        {366 * 2000, "tCOVERS_DURATION(duration=1 tYEAR 1 tDAY)"},
        {730 * 2000, "tCOVERS_DURATION(duration=2 tYEARS)"},
        {1000000, "tCOVERS_DURATION(duration=1 tYEAR 4 tMONTHS 2 tWEEKS 1 tDAY)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(services::getCalorieCoverageText(c.kcal, echoTexts()), QString::fromLatin1(c.text)) << c.kcal;
}

// 100 m² at 10 t/ha: 100 kg a year, `kcalPerKg` × 100 kcal.
GardenPlant food(const std::function<void(GardenPlant::Fields &)> &set = {})
{
    return areaPlant(catalogue([](PlantArgs &a) {
        a.harvest_ton_per_ha = u"10"_qs;
        a.cal_per_g = u"10"_qs;
        a.protein = u"1"_qs;
    }), 100.0, set);
}

TEST(StatsFoodSelfSufficiencyTest, SwitchesChooseTheCountedPlants)
{
    const QList<GardenPlant> plants{
        food(),
        food([](auto &f) { f.plantStatus = PlantStatus::dead; }),
        food([](auto &f) { f.plantStatus = PlantStatus::transplanted; }),
        food([](auto &f) { f.plantStatus = PlantStatus::idea; }),
        food([](auto &f) { f.layer = domain::PlantLayer::G; }),
        food([](auto &f) { f.isPlanted = false; }),
        food([](auto &f) { f.plantStatus = PlantStatus::inpot; }),
    };
    const auto off = FoodSelfSufficiency::compute(plants, {});
    EXPECT_EQ(off.plantCount, 2);
    EXPECT_DOUBLE_EQ(off.food.kcal, 2000.0);
    EXPECT_DOUBLE_EQ(off.food.protein, 2000.0);
    EXPECT_DOUBLE_EQ(off.fruitWeightKg, 200.0);
    EXPECT_EQ(FoodSelfSufficiency::compute(plants, {true, false, false}).plantCount, 3);
    EXPECT_EQ(FoodSelfSufficiency::compute(plants, {false, true, false}).plantCount, 3);
    EXPECT_EQ(FoodSelfSufficiency::compute(plants, {true, true, false}).plantCount, 4);
}

TEST(StatsFoodSelfSufficiencyTest, AnimalsAddFoodOnlyWhenSwitchedOnAndNeverFruitWeight)
{
    const services::YearlyFood hens{50000, 0, 3000, 4000};
    const auto without = FoodSelfSufficiency::compute({food()}, {false, false, false}, {hens});
    EXPECT_DOUBLE_EQ(without.food.kcal, 1000.0);
    const auto with = FoodSelfSufficiency::compute({food()}, {false, false, true}, {hens, {}});
    EXPECT_DOUBLE_EQ(with.food.kcal, 51000.0);
    EXPECT_DOUBLE_EQ(with.food.fat, 3000.0);
    EXPECT_DOUBLE_EQ(with.food.protein, 5000.0);
    EXPECT_DOUBLE_EQ(with.fruitWeightKg, 100.0);
}

// Crown 4 m, own height 10 m, no own trunk diameter.
GardenPlant tree(qint64 copies, const std::function<void(PlantArgs &)> &set = {})
{
    return gardenPlant(catalogue(set), 4.0, [copies](auto &f) {
        f.copies = copies;
        f.height = 10;
    });
}

TEST(StatsTreeYieldTest, FirewoodOfOneSpecimenAndOfAllCopies)
{
    const auto t = tree(3, [](PlantArgs &a) { a.kwh_per_rm = 1500; });
    EXPECT_NEAR(TreeYield::calcTotalTreeAsFirewoodPerCopy(t), 0.0244, 0.0001);
    EXPECT_NEAR(TreeYield::calcTotalTreeAsFirewoodWithCopies(t), 0.205, 0.001);
    EXPECT_NEAR(TreeYield::calcTotalTreeAsFirewoodWithCopies(t), 2.8 * 3 * TreeYield::calcTotalTreeAsFirewoodPerCopy(t), 1e-12);
    EXPECT_NEAR(TreeYield::calcEnergyFromFirewoodWithCopies(t), TreeYield::calcTotalTreeAsFirewoodWithCopies(t) * 1.5, 1e-12);
    EXPECT_NEAR(TreeYield::calcMoneyFromFirewoodEnergyPerCopy(t), TreeYield::calcEnergyFromFirewoodPerCopy(t) * 70, 1e-12);

    const auto noCrown = gardenPlant(catalogue());
    EXPECT_EQ(TreeYield::calcTotalTreeAsFirewoodWithCopies(noCrown), 0.0);
    // Without an own height the crown scales the catalogue height; a catalogue width of 0 gives 0, not infinity.
    const auto noWidth = gardenPlant(catalogue([](PlantArgs &a) { a.width = 0; }), 4.0);
    EXPECT_EQ(TreeYield::calcTotalTreeAsFirewoodPerCopy(noWidth), 0.0);
}

TEST(StatsTreeYieldTest, HoneyGrowsWithNectarCubedAndMaturity)
{
    const int year = QDate::currentDate().year();
    const auto bees = [&](qint64 copies, qint64 germYear) {
        return areaPlant(catalogue([](PlantArgs &a) {
            a.nectar = 2;
            a.fruits_after_years = 3;
        }), 10.0, [=](auto &f) {
            f.copies = copies;
            f.germYear = germYear;
        });
    };
    EXPECT_NEAR(TreeYield::calculateHoneyKgPerCopy(bees(2, year - 5)), 0.006, 1e-12);
    EXPECT_EQ(TreeYield::calculateHoneyKgPerCopy(bees(2, year)), 0.0);
    // No copies: no share per copy instead of a division by zero.
    EXPECT_EQ(TreeYield::calculateHoneyKgPerCopy(bees(0, year - 5)), 0.0);
    EXPECT_EQ(TreeYield::moneyFromFruitsPerCopy(bees(0, year - 5)), 0.0);
}

TEST(StatsFirewoodHeatingTest, StockYearsAndGrowthShare)
{
    const auto living = tree(3, [](PlantArgs &a) { a.kwh_per_rm = 1500; });
    const auto heating = FirewoodHeating::compute(garden({living}), 20000);
    EXPECT_TRUE(heating.hasLivingPlants);
    EXPECT_NEAR(heating.woodVolume, 0.205, 0.001);
    EXPECT_NEAR(heating.totalKwh, heating.woodVolume * 1500, 1e-9);
    EXPECT_DOUBLE_EQ(heating.yearsIfCut, heating.totalKwh / 20000);
    EXPECT_GE(heating.growthKwh, 0.0);
    EXPECT_FALSE(heating.showsGrowth());

    const auto zeroDemand = FirewoodHeating::compute(garden({living}), 0);
    EXPECT_EQ(zeroDemand.yearsIfCut, 0.0);
    EXPECT_EQ(zeroDemand.growthShare, 0.0);
    EXPECT_EQ(zeroDemand.growthVolume(), 0.0);

    const auto planned = tree(1, [](PlantArgs &a) { a.kwh_per_rm = 1500; });
    const auto ideas = FirewoodHeating::compute(
        garden({planned.copyWith({.plantStatus = domain::PlantStatus::idea})}), 20000);
    EXPECT_FALSE(ideas.hasLivingPlants);
    EXPECT_EQ(ideas.totalKwh, 0.0);
}

TEST(StatsFirewoodHeatingTest, BarColoursFollowTheUnclampedValue)
{
    EXPECT_EQ(FirewoodHeating::barColor(0.29), 0xFFF44336U);
    EXPECT_EQ(FirewoodHeating::barColor(0.3), 0xFFFF9800U);
    EXPECT_EQ(FirewoodHeating::barColor(1.5), 0xFF4CAF50U);
    EXPECT_EQ(FirewoodHeating::barFraction(1.5), 1.0);
    EXPECT_EQ(FirewoodHeating::barFraction(-1), 0.0);
}

} // namespace
} // namespace hortana::test
