// Firewood, honey and fruit figures of garden plants, and what their pictograms show.
#include "services/yield/garden_plant_rating_widgets.h"

#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_with_plant.h"
#include "domain/plant/plant.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using hortana::domain::GardenPlant;
using hortana::domain::Plant;
using hortana::domain::PlantArgs;
using hortana::services::GardenPlantRatingWidgets;
using W = GardenPlantRatingWidgets;

namespace {

const qint64 thisYear = QDate::currentDate().year();

PlantArgs treeArgs()
{
    PlantArgs args;
    args.width = 4;
    args.height = 8;
    args.kwh_per_rm = 1500;
    args.nectar = std::nullopt;
    args.fruits_after_years = 3;
    args.harvest_ton_per_ha = std::nullopt;
    return args;
}

GardenPlant gardenPlant(const PlantArgs &args, const std::function<void(GardenPlant::Fields &)> &edit = {})
{
    GardenPlant::Fields f;
    f.gardenId = 1;
    f.plant = Plant(5, QStringLiteral("Baum"), QStringLiteral("Arbor testi"), args);
    if (edit)
        edit(f);
    return GardenPlant(f);
}

// A hedge 1 m wide and `length` long takes exactly `length` m² (not multiplied by copies).
void hedge(GardenPlant::Fields &f, double length, qint64 copies)
{
    f.diameter = 1.0;
    f.isHedge = true;
    f.hedgeLength = length;
    f.copies = copies;
}

} // namespace

TEST(SvcGardenPlantYieldTest, TreeWithOwnHeightEstimatesTheTrunkFromTheCrown)
{
    const GardenPlant tree = gardenPlant(treeArgs(), [](GardenPlant::Fields &f) {
        f.diameter = 4.0;
        f.height = 10;
        f.copies = 3;
    });
    const double trunkCm = 1.6 * std::pow(4.0, 1.15);
    EXPECT_NEAR(trunkCm, 7.88, 0.01);
    const double volume = 10.0 * std::pow(trunkCm / 200.0, 2) * std::numbers::pi;

    EXPECT_NEAR(W::calcTotalTreeAsFirewoodPerCopy(tree), 0.0244, 0.0001);
    EXPECT_NEAR(W::calcTotalTreeAsFirewoodWithCopies(tree), 0.205, 0.001);
    EXPECT_DOUBLE_EQ(W::calcTotalTreeAsFirewoodWithCopies(tree), 2.8 * 3 * W::calcTotalTreeAsFirewoodPerCopy(tree));
    EXPECT_DOUBLE_EQ(W::calcEnergyFromFirewoodPerCopy(tree), volume * 0.5 * 1.5);
    EXPECT_DOUBLE_EQ(W::calcEnergyFromFirewoodWithCopies(tree), volume * 1.4 * 3 * 1.5);
    EXPECT_DOUBLE_EQ(W::calcMoneyFromFirewoodEnergyPerCopy(tree), volume * 0.5 * 1.5 * 70);
    EXPECT_DOUBLE_EQ(W::calcMoneyFromFirewoodEnergyWithCopies(tree), volume * 1.4 * 3 * 1.5 * 70);
}

TEST(SvcGardenPlantYieldTest, OwnTrunkDiameterAndCatalogueHeightEstimate)
{
    // Crown 2 of a catalogue width 4 and height 8: height 4; own trunk 20 cm.
    const GardenPlant tree = gardenPlant(treeArgs(), [](GardenPlant::Fields &f) {
        f.diameter = 2.0;
        f.trunkDiameter = 20;
    });
    EXPECT_DOUBLE_EQ(W::calcTotalTreeAsFirewoodPerCopy(tree), 4.0 * 0.01 * std::numbers::pi * 0.5);
}

TEST(SvcGardenPlantYieldTest, WithoutCrownNoFirewoodButThePictogramShowsAOneMetreCrown)
{
    PlantArgs args = treeArgs();
    args.width = 0.1; // a 1 m crown then stands for a tree 100 m high: a visible figure
    args.height = 10;
    args.kwh_per_rm = 10000;
    const GardenPlant plant = gardenPlant(args, [](GardenPlant::Fields &f) {
        f.height = 10;
        f.trunkDiameter = 50;
    });
    EXPECT_EQ(W::calcTotalTreeAsFirewoodPerCopy(plant), 0.0);
    EXPECT_EQ(W::calcTotalTreeAsFirewoodWithCopies(plant), 0.0);
    EXPECT_EQ(W::calcEnergyFromFirewoodPerCopy(plant), 0.0);
    EXPECT_EQ(W::calcEnergyFromFirewoodWithCopies(plant), 0.0);
    EXPECT_EQ(W::calcMoneyFromFirewoodEnergyPerCopy(plant), 0.0);
    EXPECT_EQ(W::calcMoneyFromFirewoodEnergyWithCopies(plant), 0.0);

    // 100 × (1.6 / 200)² × π × 0.5 × 10 MWh ≈ 0.1, ignoring the own height and trunk.
    const auto icon = W::firewoodIcon(plant);
    EXPECT_EQ(icon.valueText, u"0.1 MWh"_qs);
    EXPECT_EQ(icon.picture, u"assets/images/firewoodicon.png"_qs);
    EXPECT_EQ(icon.tooltipKey, u"tENERGY_VALUE"_qs);
}

TEST(SvcGardenPlantYieldTest, HoneyFollowsNectarAreaCopiesAndMaturity)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> nectar;
        std::optional<qint64> germYear;
        double expectedKg;
        std::optional<QString> valueText; // none: no pictogram
    };
    const Case cases[] = {
        // 2³ × 0.00015 × (10 m² ÷ 2 copies) × 1: shown without a figure (not above 0.01).
        {"mature", 2, thisYear - 10, 0.006, u""_qs},
        // Germinated this year, first fruit after 3 years: (0 − 3 + 1) ÷ 3 clamps to 0.
        {"young", 2, thisYear, 0.0, std::nullopt},
        // No germination year: age 1, (1 − 3 + 1) ÷ 3 < 0.
        {"no germ year", 2, std::nullopt, 0.0, std::nullopt},
        // 5³ × 0.00015 × 5 × (8 − 3 + 1 ÷ 3 → 1) = 0.09375.
        {"rich nectar", 5, thisYear - 8, 0.09375, u"0.09"_qs},
        {"no nectar", std::nullopt, thisYear - 10, 0.0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantArgs args = treeArgs();
        args.nectar = c.nectar;
        const GardenPlant plant = gardenPlant(args, [&](GardenPlant::Fields &f) {
            hedge(f, 10.0, 2);
            f.germYear = c.germYear;
        });
        EXPECT_NEAR(W::calculateHoneyKgPerCopy(plant), c.expectedKg, 1e-12);
        const auto icon = W::honeyIcon(plant);
        ASSERT_EQ(icon.has_value(), c.valueText.has_value());
        if (icon) {
            EXPECT_EQ(icon->valueText, *c.valueText);
            EXPECT_EQ(icon->tooltipKey, u"tHONEY"_qs);
        }
    }
}

TEST(SvcGardenPlantYieldTest, JoinedAgeWinsOverTheGermYear)
{
    PlantArgs args = treeArgs();
    args.nectar = 2;
    GardenPlant::Fields f;
    f.gardenId = 1;
    f.plant = Plant(5, QStringLiteral("Baum"), QStringLiteral("Arbor testi"), args);
    hedge(f, 10.0, 2);
    f.germYear = thisYear; // would give no honey
    const hortana::domain::GardenPlantWithPlant joined(f, 10);
    EXPECT_NEAR(W::calculateHoneyKgPerCopy(joined), 0.006, 1e-12);
}

TEST(SvcGardenPlantYieldTest, MoneyAndEdibleYieldPictograms)
{
    struct Case
    {
        const char *name;
        const char *tonnesPerHectare;
        std::optional<hortana::domain::Number> cataloguePrice;
        std::optional<hortana::domain::Number> ownPrice;
        qint64 copies;
        std::optional<QString> money;
        std::optional<QString> edible;
    };
    // A hedge of 10 m² yields t/ha × 0.1 × 10 kg; no nectar and no firewood energy.
    const Case cases[] = {
        {"default price", "4", std::nullopt, std::nullopt, 1, u"16€"_qs, u"4kg"_qs},
        {"catalogue price", "4", 3, std::nullopt, 1, u"12€"_qs, u"4kg"_qs},
        {"own price first", "4", 3, 2, 1, u"8€"_qs, u"4kg"_qs},
        {"per copy", "4", std::nullopt, std::nullopt, 3, u"5€"_qs, u"1kg"_qs},
        {"under a euro", "0.1", std::nullopt, std::nullopt, 1, u"0€"_qs, std::nullopt},
        {"under a kilo", "0.9", std::nullopt, std::nullopt, 1, u"4€"_qs, std::nullopt},
        {"nothing", "0", std::nullopt, std::nullopt, 1, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantArgs args = treeArgs();
        args.kwh_per_rm = 0;
        args.harvest_ton_per_ha = QString::fromLatin1(c.tonnesPerHectare);
        args.price_per_kg = c.cataloguePrice;
        const GardenPlant plant = gardenPlant(args, [&](GardenPlant::Fields &f) {
            hedge(f, 10.0, c.copies);
            f.harvestPricePerKg = c.ownPrice;
        });
        const auto money = W::moneyIcon(plant);
        ASSERT_EQ(money.has_value(), c.money.has_value());
        if (money) {
            EXPECT_EQ(money->valueText, *c.money);
            EXPECT_EQ(money->tooltipKey, u"tECONOMIC_VALUE"_qs);
        }
        const auto edible = W::edibleYieldIcon(plant);
        ASSERT_EQ(edible.has_value(), c.edible.has_value());
        if (edible) {
            EXPECT_EQ(edible->valueText, *c.edible);
        }
    }
}

TEST(SvcGardenPlantYieldTest, NoCopiesOrNoWidthGiveZeroNotNaN)
{
    PlantArgs args = treeArgs();
    args.width = 0;
    args.nectar = 3;
    args.harvest_ton_per_ha = QStringLiteral("4");
    const GardenPlant plant = gardenPlant(args, [](GardenPlant::Fields &f) {
        hedge(f, 10.0, 0);
        f.germYear = thisYear - 10;
    });
    for (const double value : {W::calcTotalTreeAsFirewoodPerCopy(plant), W::calcEnergyFromFirewoodWithCopies(plant),
                               W::calculateHoneyKgPerCopy(plant)})
        EXPECT_TRUE(std::isfinite(value)) << value;
    EXPECT_EQ(W::firewoodIcon(plant).valueText, u"0.0 MWh"_qs);
    EXPECT_FALSE(W::moneyIcon(plant).has_value());
    const auto edible = W::edibleYieldIcon(plant);
    ASSERT_TRUE(edible.has_value());
    EXPECT_EQ(edible->valueText, u"0kg"_qs);
}
