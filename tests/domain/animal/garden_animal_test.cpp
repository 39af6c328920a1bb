// Garden animals: overrides, row map and the yearly economics.
#include "domain/animal/garden_animal.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

TextLookup lookupOf(QHash<QString, QString> texts)
{
    return [texts](const QString &key, const QVariantMap &) { return texts.value(key, key); };
}

const TextLookup labels = lookupOf({{QStringLiteral("tPRODUCT_EGGS"), QStringLiteral("eggs")},
                                    {QStringLiteral("tPRODUCT_MILK"), QStringLiteral("milk")}});

AnimalProduct product(const char *json)
{
    return AnimalProduct::fromMap(Json::parse(json));
}

GardenAnimal keeping(qint64 count, QList<AnimalProduct> products)
{
    return GardenAnimal{.animalId = 1, .animal = Animal{.nameCommon = QStringLiteral("Hen"), .products = products},
                        .count = count};
}

} // namespace

TEST(GardenAnimalTest, EggsForThreeHens)
{
    const GardenAnimal hens =
        keeping(3, {product(R"({"type": "eggs", "amount_per_year": 300, "unit": "pieces", "gram_per_unit": 60,
                                "cal_per_g": 1.4, "protein": 12.5, "fat": 10, "value_per_unit": 0.4})")});
    EXPECT_DOUBLE_EQ(hens.totalKcalPerYear(), 75600.0);
    EXPECT_DOUBLE_EQ(hens.totalProteinGramPerYear(), 300 * 60 * 12.5 / 100 * 3);
    EXPECT_DOUBLE_EQ(hens.totalFatGramPerYear(), 300 * 60 * 10.0 / 100 * 3);
    EXPECT_DOUBLE_EQ(hens.totalCarbsGramPerYear(), 0.0);
    EXPECT_DOUBLE_EQ(hens.totalRevenuePerYear(), 360.0);
    EXPECT_EQ(hens.edibleProductLabels(labels), QStringList{"900 eggs"});
}

TEST(GardenAnimalTest, MilkCountsAsLitresOf1030Grams)
{
    const GardenAnimal cow =
        keeping(1, {product(R"({"type": "milk", "amount_per_year": 700, "unit": "liter", "cal_per_g": 0.64})")});
    EXPECT_DOUBLE_EQ(cow.totalKcalPerYear(), 700 * 1030 * 0.64);
    EXPECT_EQ(cow.edibleProductLabels(labels), QStringList{"700 l milk"});

    const GardenAnimal goats =
        keeping(2, {product(R"({"type": "cheese", "amount_per_year": 2.25, "unit": "kg", "cal_per_g": 3})")});
    EXPECT_EQ(goats.edibleProductLabels(labels), QStringList{"4.5 kg cheese"});
}

TEST(GardenAnimalTest, ProductsLeftOutOfEnergyButCountedInRevenue)
{
    const GardenAnimal sheep = keeping(2, {
        // pieces without grams per unit: no energy, still revenue
        product(R"({"type": "eggs", "amount_per_year": 10, "unit": "pieces", "cal_per_g": 1.4, "value_per_unit": 1})"),
        // not edible: revenue only
        product(R"({"type": "wool", "amount_per_year": 4, "unit": "kg", "cal_per_g": 5, "protein": 90,
                    "edible": false, "value_per_unit": 10})"),
        // no price: nothing to revenue
        product(R"({"type": "manure", "amount_per_year": 500, "unit": "kg"})"),
    });
    EXPECT_DOUBLE_EQ(sheep.totalKcalPerYear(), 0.0);
    EXPECT_DOUBLE_EQ(sheep.totalProteinGramPerYear(), 0.0);
    EXPECT_DOUBLE_EQ(sheep.totalRevenuePerYear(), 10 * 1 * 2 + 4 * 10 * 2);
    EXPECT_EQ(sheep.edibleProductLabels(labels), QStringList{"20 eggs"});
}

TEST(GardenAnimalTest, OverridesReplaceAmountAndPriceSeparately)
{
    GardenAnimal bees = keeping(1, {product(R"({"type": "honey", "amount_per_year": 20, "value_per_unit": 8})")});
    bees.productOverrides = {GardenAnimalProductOverride::fromMap(Json::parse(R"({"type": "honey", "amount_per_year": "15"})")),
                             GardenAnimalProductOverride{.type = QStringLiteral("honey"), .amountPerYear = 99}};
    const AnimalProduct &honey = bees.animal->products.front();
    EXPECT_EQ(bees.effectiveAmount(honey), 15.0);
    EXPECT_EQ(bees.effectivePrice(honey), 8.0);
    EXPECT_DOUBLE_EQ(bees.totalRevenuePerYear(), 120.0);
    EXPECT_FALSE(bees.overrideFor(QStringLiteral("Honey")));
}

TEST(GardenAnimalTest, CostPerYear)
{
    GardenAnimal pigs = keeping(4, {});
    pigs.animal->feedCostPerYear = Number(120);
    EXPECT_DOUBLE_EQ(pigs.totalCostPerYear(), 480.0);
    pigs.ownCostPerYear = Number(50);
    EXPECT_DOUBLE_EQ(pigs.totalCostPerYear(), 200.0);
    EXPECT_DOUBLE_EQ(keeping(4, {}).totalCostPerYear(), 0.0);
    // Without its catalogue animal the group's own cost still counts.
    EXPECT_DOUBLE_EQ((GardenAnimal{.count = 2, .ownCostPerYear = Number(50)}.totalCostPerYear()), 100.0);
    EXPECT_DOUBLE_EQ(GardenAnimal{.count = 2}.totalCostPerYear(), 0.0);
}

TEST(GardenAnimalTest, DisplayNameFallsBackThroughNicknameAndBreed)
{
    GardenAnimal hens = keeping(3, {});
    EXPECT_EQ(hens.displayName(), u"Hen");
    hens.nickname = QString();
    hens.breedName = QStringLiteral("Sussex");
    EXPECT_EQ(hens.displayName(), u"Sussex");
    hens.nickname = QStringLiteral("Gertrud");
    EXPECT_EQ(hens.displayName(), u"Gertrud");
    EXPECT_EQ(GardenAnimal{}.displayName(), u"");
}

TEST(GardenAnimalTest, InsertMapLeavesOutTheUnsetGardenAndTheStoredFields)
{
    GardenAnimal hens = keeping(3, {});
    hens.id = 5;
    hens.userId = QStringLiteral("u");
    hens.acquisitionCost = Number(12);
    hens.productOverrides = {GardenAnimalProductOverride{.type = QStringLiteral("eggs"), .pricePerUnit = 0.5}};
    EXPECT_EQ(hens.toInsertMap().dump(),
              R"({"animal_id":1,"nickname":null,"breed_name":null,"count":3,"females_count":null,"birthyear":null,)"
              R"("acquisition_cost":12,"status":"alive","more_info":null,)"
              R"("product_overrides":[{"type":"eggs","amount_per_year":null,"price_per_unit":0.5}],)"
              R"("own_cost_per_year":null,"own_labor_minutes_per_year":null})");
    hens.gardenId = 9;
    EXPECT_EQ(hens.toInsertMap().begin().key(), "garden_id");
}

TEST(GardenAnimalTest, EqualityIgnoresTheTimesAndCopyReplacesOnlyTheAnimal)
{
    GardenAnimal a = keeping(3, {});
    GardenAnimal b = a;
    b.createdAt = QDateTime::currentDateTimeUtc();
    b.lastEdit = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(a, b);
    b.count = 4;
    EXPECT_NE(a, b);

    const GardenAnimal bare = b.copyWith(std::nullopt);
    EXPECT_FALSE(bare.animal);
    EXPECT_EQ(bare.count, 4);
    EXPECT_EQ(bare.createdAt, b.createdAt);
}
