// Food self-sufficiency of a garden and the firewood, heating and honey figures of its plants.
#include "services/statistics/firewood_heating.h"
#include "services/statistics/food_self_sufficiency.h"
#include "services/statistics/tree_yield.h"

#include "statistics_fixtures.h"

#include <QDate>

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
        a.cal_per_g = u"0.01"_qs; // kcal per gram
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

// What a reader can check by hand: the crown's ground × the catalogue's tonnes per hectare gives
// the kilograms, and the kilograms × 1000 × the kcal per gram the food energy.
TEST(StatsFoodSelfSufficiencyTest, FoodEnergyIsTheYieldInGramsTimesTheKcalPerGram)
{
    struct Case
    {
        const char *what;
        double crown;
        qint64 copies;
        const char *tonnesPerHectare; // none: the yield by age counts
        const char *kcalPerGram;
        double kilograms;
        double kcal;
    };
    const Case cases[] = {
        // π × 3² = 28.27 m² at 2 kg a square metre.
        {"an apple tree", 6.0, 1, "20", "0.52", 56.54, 29400.8},
        // π × 0.75² × 3 = 5.30 m².
        {"three currants", 1.5, 3, "10", "0,56", 5.30, 2968.0},
        // Nuts hold ten times an apple's energy a gram.
        {"a hazel", 4.0, 1, "2.5", "6.28", 3.1425, 19734.9},
        {"a crop without food figures", 6.0, 1, "20", nullptr, 56.54, 0.0},
        // No yield a hectare: the first harvest level's 12 kg.
        {"a young tree by its age", 6.0, 1, nullptr, "0.5", 12.0, 6000.0},
    };
    const int thisYear = QDate::currentDate().year();
    QList<GardenPlant> all;
    double kilograms = 0.0, kcal = 0.0;
    for (const Case &c : cases) {
        const GardenPlant plant = gardenPlant(catalogue([&](PlantArgs &a) {
            if (c.tonnesPerHectare)
                a.harvest_ton_per_ha = QString::fromLatin1(c.tonnesPerHectare);
            if (c.kcalPerGram)
                a.cal_per_g = QString::fromLatin1(c.kcalPerGram);
            a.fruits_after_years = 4;
            a.harvest_level1 = domain::Number(12);
        }), c.crown, [&](auto &f) {
            f.copies = c.copies;
            f.germYear = thisYear - 2;
            f.plantStatus = PlantStatus::planted;
            f.isPlanted = true;
        });
        const auto figures = FoodSelfSufficiency::compute({plant}, {}, {});
        EXPECT_NEAR(figures.fruitWeightKg, c.tonnesPerHectare ? c.kilograms : 0.0, 1e-9) << c.what;
        EXPECT_NEAR(figures.food.kcal, c.kcal, 1e-6) << c.what;
        all.append(plant);
        kilograms += c.tonnesPerHectare ? c.kilograms : 0.0;
        kcal += c.kcal;
    }
    // The garden adds its plants up.
    const auto garden = FoodSelfSufficiency::compute(all, {}, {});
    EXPECT_NEAR(garden.fruitWeightKg, kilograms, 1e-9);
    EXPECT_NEAR(garden.food.kcal, kcal, 1e-6);
    EXPECT_EQ(services::getCalorieCoverageText(garden.food.kcal, echoTexts()),
              u"tCOVERS_DURATION(duration=4 tWEEKS 1 tDAY)"_qs);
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
