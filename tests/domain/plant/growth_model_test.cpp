// The growth curve, its parameters and the age searches, on the reference
// plant: 10 m high, 6 m wide, 100 years, growth rate 3, layer A.
#include "domain/plant/growth_model.h"
#include "domain/plant/plant.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hortana::domain;

namespace {

Plant referencePlant()
{
    PlantArgs args;
    args.height = 10;
    args.width = 6;
    args.age_max = 100;
    args.growrate = 3;
    args.category = u"A1"_qs;
    return Plant(1, u"Walnut"_qs, u"Juglans regia"_qs, args);
}

} // namespace

TEST(GrowthModelTest, ParametersOfTheReferencePlant)
{
    const GrowthParams p = GrowthModel::fromPlant(referencePlant());
    EXPECT_DOUBLE_EQ(p.maxHeight, 10.0);
    EXPECT_DOUBLE_EQ(p.maxWidth, 6.0);
    EXPECT_EQ(p.maxAge, 100);
    EXPECT_NEAR(p.rate, 0.0738419, 1e-7);
    EXPECT_NEAR(p.inflectionAge, 6.667, 1e-3);
}

TEST(GrowthModelTest, ParametersAreClampedPerLayer)
{
    const GrowthParams small = GrowthModel::fromPlant(5, u"C"_qs, 0.5, 5, std::nullopt);
    EXPECT_DOUBLE_EQ(small.maxHeight, 1.0);
    EXPECT_DOUBLE_EQ(small.maxWidth, 0.7);
    EXPECT_EQ(small.maxAge, 10);
    EXPECT_DOUBLE_EQ(small.inflectionAge, 3.0);

    // Growth rate 0: speed factor of rate 1, infinite m clamped to the layer's top.
    EXPECT_DOUBLE_EQ(GrowthModel::speedFactorFromGrowrate(0), 1.2);
    EXPECT_DOUBLE_EQ(GrowthModel::fromPlant(0, u"A"_qs, 10.0, 100, 6.0).inflectionAge, 50.0);
    EXPECT_DOUBLE_EQ(GrowthModel::fromPlant(-2, u"B"_qs, 10.0, 100, 6.0).inflectionAge, 5.0);
    // No layer letter (an empty category) takes the clamp of the other letters.
    EXPECT_DOUBLE_EQ(GrowthModel::fromPlant(1, QString(), 10.0, 100, 6.0).inflectionAge, 10.0);
    EXPECT_DOUBLE_EQ(GrowthModel::fromPlant(3, u"X"_qs, std::nullopt, 20000, std::nullopt).maxWidth, 7.0);
    EXPECT_EQ(GrowthModel::fromPlant(3, u"X"_qs, 200.0, 20000, 200.0).maxAge, 5000);
}

TEST(GrowthModelTest, WidthAndHeightAlongTheCurve)
{
    const GrowthParams p = GrowthModel::fromPlant(referencePlant());
    const struct { int age; double width; } widths[] = {
        {0, 0.0}, {1, 0.1794}, {10, 1.9608}, {20, 3.6818}, {100, 6.0}, {150, 6.0}, {-5, 0.0},
    };
    for (const auto &c : widths)
        EXPECT_NEAR(GrowthModel::widthAtAge(c.age, p), c.width, 1e-4) << c.age;
    EXPECT_EQ(GrowthModel::widthAtAge(0, p), 0.0);
    EXPECT_EQ(GrowthModel::widthAtAge(100, p), 6.0);
    EXPECT_NEAR(GrowthModel::heightAtAge(10, p), 3.268, 1e-3);
    EXPECT_NEAR(GrowthModel::heightAtAge(50, p), 9.5159, 1e-4);
    EXPECT_DOUBLE_EQ(GrowthModel::estimatedWidthAtAge(10, referencePlant()), 1.96);
}

TEST(GrowthModelTest, AgeFromCrownWidthAndTrunkDiameter)
{
    const Plant plant = referencePlant();
    const struct { double width; int age; } cases[] = {
        {2.0, 10}, {3.0, 16}, {6.0, 100}, {10.0, 100}, {0.0, 0}, {-1.0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GrowthModel::estimateAgeFromCrownWidth(plant, c.width), c.age) << c.width;

    EXPECT_DOUBLE_EQ(GrowthModel::estimateCrownFromBHD(1.6), 1.0);
    EXPECT_NEAR(GrowthModel::estimateCrownFromBHD(30), 12.79, 0.01);
    EXPECT_EQ(GrowthModel::estimateCrownFromBHD(0), 0.0);
    EXPECT_EQ(GrowthModel::estimateCrownFromBHD(std::nan("")), 0.0);
    EXPECT_EQ(GrowthModel::estimateAgeFromBHD(plant, 30), 100);
    EXPECT_EQ(GrowthModel::estimateAgeFromBHD(plant, -3), 0);
}

TEST(GrowthModelTest, HeightFromAMeasuredWidth)
{
    const Plant plant = referencePlant();
    const GrowthParams p = GrowthModel::fromPlant(plant);
    const double modelled = GrowthModel::heightAtAge(10, p);
    const double w = GrowthModel::widthAtAge(10, p);
    EXPECT_NEAR(GrowthModel::estimatedHeightFromGP(10, plant, 2 * w), modelled * std::sqrt(2.0), 0.006);
    EXPECT_DOUBLE_EQ(GrowthModel::estimatedHeightFromGP(10, plant, 0.0001), 0.1);
    EXPECT_DOUBLE_EQ(GrowthModel::estimatedHeightFromGP(10, plant, -4.0), 0.1);
    EXPECT_DOUBLE_EQ(GrowthModel::estimatedHeightFromGP(80, plant, 500.0), 10.0);
    // At age 0 the modelled width is 0: the measured width is ignored.
    EXPECT_DOUBLE_EQ(GrowthModel::estimatedHeightFromGP(0, plant, 3.0), 0.1);
}

TEST(GrowthModelTest, AnchoredWidthScalesAMeasuredWidth)
{
    const GrowthParams p = GrowthModel::fromPlant(referencePlant());
    const double ratio = GrowthModel::widthAtAge(20, p) / GrowthModel::widthAtAge(10, p);
    EXPECT_NEAR(GrowthModel::anchoredWidth(10, p, 20, 1.0), ratio, 1e-12);
    EXPECT_DOUBLE_EQ(GrowthModel::anchoredWidth(10, p, 80, 50.0), 6.0);
    // At planting there is no ratio: the larger of measured and modelled.
    EXPECT_NEAR(GrowthModel::anchoredWidth(0, p, 10, 0.5), 1.9608, 1e-4);
    EXPECT_DOUBLE_EQ(GrowthModel::anchoredWidth(0, p, 1, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(GrowthModel::anchoredWidth(0, p, 0, 9.0), 6.0);
}
