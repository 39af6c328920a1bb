// The planning panels' figures: honey and milk estimates, nutrient sums, the dual bar's
// weights, the money strip's parts, the blossom colours and the pollination split, the
// firewood figures, and catalogue texts that read as NaN.
#include "services/statistics/planning_panel_figures.h"

#include "services/statistics/statistics_fixtures.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>

using namespace hortana;
using namespace hortana::services::planning;
using hortana::test::stats::areaPlant;
using hortana::test::stats::catalogue;
using hortana::test::stats::garden;
using hortana::test::stats::gardenPlant;
using hortana::test::stats::honeyPlant;

namespace {

int thisYear()
{
    return QDate::currentDate().year();
}

domain::GardenPlant withStatus(domain::GardenPlant plant, domain::PlantStatus status)
{
    domain::GardenPlant::Fields f = plant.fields();
    f.plantStatus = status;
    return domain::GardenPlant(f);
}

} // namespace

TEST(PlanningHoneyTest, TheEstimateGrowsWithNectarCubedAreaAndMaturity)
{
    struct Case
    {
        const char *what;
        std::optional<qint64> nectar;
        double area;
        std::optional<qint64> age;
        qint64 fruitsAfter;
        double kg;
    };
    const double full = 64 * 0.00015 * 20;
    for (const Case &c : std::vector<Case>{
             {"a third mature", 4, 20, 3, 3, 0.064},
             {"not yet bearing", 4, 20, 2, 3, 0.0},
             {"full from 2f - 1", 4, 20, 5, 3, full},
             {"no nectar", std::nullopt, 20, 5, 3, 0.0},
             // 0 and -1 stand for a missing value and count as 10 years.
             {"f 0 counts 10", 4, 20, 12, 0, full * 3 / 10},
             {"f -1 counts 10", 4, 20, 12, -1, full * 3 / 10},
             {"f 10 itself", 4, 20, 12, 10, full * 3 / 10},
             // A missing age counts 1: mature from the first year when f is 1.
             {"missing age counts 1", 4, 20, std::nullopt, 1, full},
             {"missing age, f 2", 4, 20, std::nullopt, 2, 0.0},
         }) {
        EXPECT_NEAR(calculateTotalHoneyKg({honeyPlant(c.nectar, c.area, c.age, c.fruitsAfter, thisYear())}), c.kg, 1e-9)
            << c.what;
    }
    // Without a crown the plant occupies nothing and gives no honey.
    const auto noCrown = gardenPlant(catalogue([](domain::PlantArgs &a) { a.nectar = 5; }));
    EXPECT_EQ(calculateTotalHoneyKg({noCrown}), 0.0);
}

TEST(PlanningYieldTest, MilkHoneyAndFruitNutrientsAndTheAreasOfTheYieldPanel)
{
    EXPECT_DOUBLE_EQ(milkLitres(10000), 3650.0);
    EXPECT_EQ(milkNutrients(2), (NutrientSums{1568, 96, 96, 80}));
    EXPECT_EQ(honeyNutrients(2), (NutrientSums{6000, 1600, 0, 8}));

    const domain::Plant apple = catalogue([](domain::PlantArgs &a) {
        a.harvest_ton_per_ha = u"10"_qs;
        a.cal_per_g = u"520"_qs;
        a.carbohydrates = u"12"_qs;
    });
    const auto living = areaPlant(apple, 30, [](domain::GardenPlant::Fields &f) { f.plantStatus = domain::PlantStatus::planted; });
    const auto idea = withStatus(living, domain::PlantStatus::idea);
    const auto figures = YieldFigures::of(garden({living, idea}), 100, 5000);
    ASSERT_TRUE(figures.hasPlants);
    EXPECT_NEAR(figures.fruitKg, *living.yieldByArea(), 1e-9) << "the idea counts nowhere";
    EXPECT_DOUBLE_EQ(figures.milkLitres, 1825.0);
    EXPECT_DOUBLE_EQ(figures.occupiedArea, 30.0);
    EXPECT_DOUBLE_EQ(figures.remainingArea, 70.0);
    EXPECT_EQ(figures.fruit.calories, living.totalCalories());
    EXPECT_EQ(figures.total, figures.fruit + figures.milk + figures.honey);

    // More plants than reference area: the label's remaining area stays at 0.
    EXPECT_EQ(YieldFigures::of(garden({living}), 10, 0).remainingArea, 0.0);
    // Only ideas, dead and transplanted plants: nothing to show, even with meadow.
    const auto none = YieldFigures::of(
        garden({idea, withStatus(living, domain::PlantStatus::dead), withStatus(living, domain::PlantStatus::transplanted)}),
        100, 5000);
    EXPECT_FALSE(none.hasPlants);
}

TEST(PlanningYieldTest, CatalogueTextsThatReadAsNaNCountZero)
{
    const domain::Plant broken = catalogue([](domain::PlantArgs &a) {
        a.harvest_ton_per_ha = u"NaN"_qs;
        a.cal_per_g = u"inf"_qs;
        a.protein = u"nan"_qs;
    });
    const auto plant = areaPlant(broken, 20, [](domain::GardenPlant::Fields &f) { f.plantStatus = domain::PlantStatus::planted; });
    const auto yield = YieldFigures::of(garden({plant}), 100, 0);
    EXPECT_EQ(yield.fruitKg, 0.0);
    EXPECT_TRUE(std::isfinite(yield.fruit.calories) && std::isfinite(yield.fruit.protein));
    EXPECT_TRUE(std::isfinite(yield.total.calories));
    const auto money = MoneyFigures::of(garden({plant}), 0);
    EXPECT_EQ(money.fruit, 0.0);
    for (const MoneySegment &part : money.segments(0))
        EXPECT_TRUE(std::isfinite(part.share) && part.weight >= 1) << part.labelKey.toStdString();
    EXPECT_EQ(fixed(std::nan(""), 2), u"0.00"_qs);
}

TEST(PlanningYieldTest, TheDualBarSplitsOneThousandByFruitAndMilk)
{
    struct Case
    {
        double fruit, milk;
        int fruitWeight, milkWeight;
    };
    for (const Case &c : std::vector<Case>{{1, 3, 250, 750},
                                           {0, 0, 0, 0},
                                           {5, 0, 1000, 0},
                                           // 0.5 and 999.5 of 1000: halves go away from zero.
                                           {1, 1999, 1, 1000},
                                           {-4, 2, 0, 1000}}) {
        EXPECT_EQ(dualBarWeights(c.fruit, c.milk), std::make_pair(c.fruitWeight, c.milkWeight)) << c.fruit << ":" << c.milk;
    }
}

TEST(PlanningBarsTest, FillAndColourAtTheThresholds)
{
    EXPECT_EQ(fillFraction(150, 100), 1.0);
    EXPECT_EQ(fillFraction(20, 0), 0.0);
    EXPECT_EQ(fillFraction(20, -5), 0.0);
    struct Case
    {
        double share;
        quint32 value, occupied;
    };
    for (const Case &c : std::vector<Case>{{0.0, 0xFF66BB6A, 0xFF66BB6A},
                                           {0.29, 0xFF66BB6A, 0xFF66BB6A},
                                           {0.3, 0xFF43A047, 0xFFFFA726},
                                           {0.69, 0xFF43A047, 0xFFFFA726},
                                           {0.7, 0xFF2E7D32, 0xFFEF5350},
                                           {1.0, 0xFF2E7D32, 0xFFEF5350}}) {
        EXPECT_EQ(valueBarColour(c.share), c.value) << c.share;
        EXPECT_EQ(occupiedBarColour(c.share), c.occupied) << c.share;
    }
}

TEST(PlanningMoneyTest, TheFruitPriceIsThePlantsOwnElseTheSpeciesElseFour)
{
    const auto priced = [](std::optional<double> own, std::optional<double> species) {
        const domain::Plant plant = catalogue([&](domain::PlantArgs &a) {
            a.harvest_ton_per_ha = u"10"_qs;
            if (species)
                a.price_per_kg = domain::Number(*species);
            else
                a.price_per_kg = std::nullopt;
        });
        return areaPlant(plant, 10, [&](domain::GardenPlant::Fields &f) {
            if (own)
                f.harvestPricePerKg = domain::Number(*own);
        });
    };
    const double kg = *priced(std::nullopt, std::nullopt).yieldByArea();
    ASSERT_GT(kg, 0.0);
    EXPECT_NEAR(fruitMoney({priced(2.5, 9)}), kg * 2.5, 1e-9);
    EXPECT_NEAR(fruitMoney({priced(std::nullopt, 9)}), kg * 9, 1e-9);
    EXPECT_EQ(fruitMoney({priced(std::nullopt, 0)}), 0.0) << "a species price of 0 is a price";
    EXPECT_NEAR(fruitMoney({priced(std::nullopt, std::nullopt)}), kg * 4.0, 1e-9);
}

TEST(PlanningMoneyTest, TheStripHasFourPartsEvenWhenAllIsZeroAndTheAnimalsOnlyAboveZero)
{
    MoneyFigures zero;
    zero.hasPlants = true;
    const auto four = zero.segments(0);
    ASSERT_EQ(four.size(), 4);
    for (const MoneySegment &part : four) {
        EXPECT_EQ(part.share, 0.0);
        EXPECT_EQ(part.weight, 1) << "equally wide";
    }
    EXPECT_EQ(zero.total(0), 0.0);

    MoneyFigures some;
    some.fruit = 999.5;
    some.milk = 0.5;
    const auto parts = some.segments(300);
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts.back().labelKey, u"tANIMALS"_qs);
    EXPECT_EQ(parts[0].weight, 768) << "trunc(999.5 / 1300 × 1000)";
    EXPECT_EQ(parts[1].weight, 1) << "a share below 0.001 keeps a stripe";
    EXPECT_EQ(parts[2].weight, 1);
    EXPECT_DOUBLE_EQ(some.total(300), 1300.0);
    EXPECT_EQ(some.segments(-20).size(), 4);
}

TEST(PlanningFirewoodTest, MoneyAndFirewoodPanelsMeasureGrowthTheirOwnWays)
{
    const domain::Plant tree = catalogue([](domain::PlantArgs &a) {
        a.growtype = u"B"_qs;
        a.width = domain::Number(8.0);
        a.height = domain::Number(12.0);
        a.age_max = 100;
        a.kwh_per_rm = 1500;
    });
    // Recorded far below its modelled crown: the money panel's growth (recorded now, simulated
    // next year) is large, the firewood panel's (modelled now and next year) a year's step.
    const auto young = gardenPlant(tree, 1.0, [](domain::GardenPlant::Fields &f) {
        f.germYear = thisYear() - 20;
        f.plantStatus = domain::PlantStatus::planted;
    });
    const auto g = garden({young});
    const double moneyGrowth = moneyMwhGrowth(g);
    const auto firewood = FirewoodFigures::of(g, 100);
    EXPECT_GT(moneyGrowth, 0.0);
    EXPECT_GT(firewood.growthMwh, 0.0);
    EXPECT_GT(moneyGrowth, firewood.growthMwh * 2) << moneyGrowth << " vs " << firewood.growthMwh;
    EXPECT_NEAR(MoneyFigures::of(g, 0).wood, moneyGrowth * 70.0, 1e-9);

    // A dead tree lowers the money panel's growth: it stands now, not a year ahead.
    const auto dead = withStatus(gardenPlant(tree, 6.0, [](domain::GardenPlant::Fields &f) { f.germYear = thisYear() - 30; }),
                                 domain::PlantStatus::dead);
    EXPECT_LT(moneyMwhGrowth(garden({young, dead})), moneyGrowth);
}

TEST(PlanningFirewoodTest, StockAndEnergyCountTheLivingGrowthCountsEveryPlant)
{
    const auto treeOf = [](qint64 kwh) {
        return catalogue([kwh](domain::PlantArgs &a) {
            a.width = domain::Number(8.0);
            a.height = domain::Number(12.0);
            a.age_max = 100;
            a.kwh_per_rm = kwh;
        });
    };
    const auto planted = gardenPlant(treeOf(1500), 4.0, [](domain::GardenPlant::Fields &f) {
        f.germYear = thisYear() - 10;
        f.plantStatus = domain::PlantStatus::planted;
    });
    const auto idea = withStatus(planted, domain::PlantStatus::idea);
    const auto alone = FirewoodFigures::of(garden({planted}), 100);
    const auto withIdea = FirewoodFigures::of(garden({planted, idea}), 100);
    EXPECT_GT(alone.stockRm, 0.0);
    EXPECT_EQ(withIdea.stockRm, alone.stockRm);
    EXPECT_EQ(withIdea.energyMwh, alone.energyMwh);
    EXPECT_EQ(withIdea.occupiedArea, alone.occupiedArea);
    EXPECT_GT(withIdea.growthMwh, alone.growthMwh) << "the idea grows too";

    const auto noEnergy = FirewoodFigures::of(garden({gardenPlant(treeOf(0), 4.0, [](domain::GardenPlant::Fields &f) {
                                                  f.germYear = thisYear() - 10;
                                                  f.plantStatus = domain::PlantStatus::planted;
                                              })}),
                                              100);
    EXPECT_GT(noEnergy.stockRm, 0.0);
    EXPECT_EQ(noEnergy.energyMwh, 0.0);
    EXPECT_EQ(noEnergy.growthMwh, 0.0);

    // At its modelled maximum a tree does not grow: "+0 KWh/y".
    const auto old = gardenPlant(treeOf(1500), 8.0, [](domain::GardenPlant::Fields &f) {
        f.germYear = thisYear() - 90;
        f.plantStatus = domain::PlantStatus::planted;
    });
    EXPECT_EQ(fixed(FirewoodFigures::of(garden({old}), 100).growthMwh * 1000, 0), u"0"_qs);
    EXPECT_FALSE(FirewoodFigures::of(garden({idea}), 100).hasPlants);
}

TEST(PlanningFlowerTest, PetalsColoursAndThePollinationSplit)
{
    for (const auto &[share, petals] : std::vector<std::pair<double, int>>{{0.5, 10}, {1.0, 20}, {0.02, 1}, {0.0, 1}, {0.025, 1}, {0.075, 2}})
        EXPECT_EQ(petalCount(share), petals) << share;

    const auto blossom = [](const char *colour, const char *pollination, double area) {
        const domain::Plant plant = catalogue([&](domain::PlantArgs &a) {
            if (colour)
                a.blossom_color = QString::fromUtf8(colour);
            a.pollination = QString::fromUtf8(pollination);
        });
        return areaPlant(plant, area, [](domain::GardenPlant::Fields &f) { f.plantStatus = domain::PlantStatus::planted; });
    };
    const auto figures = FlowerHoneyFigures::of(
        garden({blossom("weiß", "W", 10), blossom("rot", "WB", 20), blossom("weiss", "", 30), blossom(nullptr, "I", 40)}), 200);
    // White first, where "weiß" stood, with the share of the later "weiss".
    ASSERT_EQ(figures.colours.size(), 2);
    EXPECT_EQ(figures.colours[0], (ColourShare{0xFFFFFFFF, 0.3}));
    EXPECT_EQ(figures.colours[1], (ColourShare{0xFFF44336, 0.2}));
    EXPECT_DOUBLE_EQ(figures.windShare, 0.1) << "only \"W\" is wind";
    EXPECT_DOUBLE_EQ(figures.insectShare, 0.9);
    EXPECT_DOUBLE_EQ(figures.occupiedArea, 100.0);

    // Without any area there are no shares; a colour without area among others has share 0.
    EXPECT_TRUE(FlowerHoneyFigures::of(garden({blossom("rot", "W", 0)}), 0).colours.isEmpty());
    const auto zeroShare = FlowerHoneyFigures::of(garden({blossom("rot", "W", 10), blossom("blau", "W", 0)}), 0);
    ASSERT_EQ(zeroShare.colours.size(), 2);
    EXPECT_EQ(zeroShare.colours[1].share, 0.0);
    const auto empty = FlowerHoneyFigures::of(garden({}), 100);
    EXPECT_TRUE(empty.colours.isEmpty());
    EXPECT_EQ(empty.windShare + empty.insectShare, 0.0);
    EXPECT_EQ(fixed(empty.honeyKg, 2), u"0.00"_qs);
}
