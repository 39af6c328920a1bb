// The report's statistics figures: harvest and coverage bars, rating chips, honey and
// firewood estimates, and catalogue texts that give no finite number.
#include "services/export/garden_stats_figures.h"

#include "services/statistics/statistics_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace hortana;
using hortana::services::GardenStatsFigures;
using hortana::test::stats::areaPlant;
using hortana::test::stats::catalogue;
using hortana::test::stats::garden;
using hortana::test::stats::gardenPlant;
using hortana::test::stats::honeyPlant;

namespace {

// A fixed year keeps the ages in the cases constant whatever the date of the test run.
constexpr int year = 2026;
constexpr double infinity = std::numeric_limits<double>::infinity();
// Only const, because std::nan is not a constexpr function.
const double notANumber = std::nan("");

// Colours by percentage: amber below 25, green from 25, dark green from 100.
constexpr quint32 amber = 0xFFFFCA28;
constexpr quint32 green = 0xFF66BB6A;
constexpr quint32 darkGreen = 0xFF388E3C;

} // namespace

TEST(ReportCoverageTest, PercentTextColourAndFillFollowTheShareOfTheYearlyNeed)
{
    struct Case
    {
        double total;
        double need;
        double percent;
        QString text;
        quint32 colour;
        double fillOf100;
    };
    // Colour follows the exact percentage and text the rounded one: 182000 of 730000 is 24.93,
    // which reads "25 %" but stays amber, and 729999 reads "100 %" but stays green. The percentage
    // is held to 0 to 9999, so 1e9 (about 136986 %) gives 9999. Negative and NaN totals give 0.
    const QList<Case> cases = {
        {0, 730000, 0, u"0 %"_qs, amber, 0},
        {182000, 730000, 24.93, u"25 %"_qs, amber, 24.93},
        {182500, 730000, 25, u"25 %"_qs, green, 25},
        {729999, 730000, 99.9999, u"100 %"_qs, green, 99.9999},
        {730000, 730000, 100, u"100 %"_qs, darkGreen, 100},
        {1825000, 730000, 250, u"250 %"_qs, darkGreen, 100},
        {1e9, 730000, 9999, u"9999 %"_qs, darkGreen, 100},
        {-5000, 730000, 0, u"0 %"_qs, amber, 0},
        {notANumber, 730000, 0, u"0 %"_qs, amber, 0},
        // No number, infinite ones included, counts as nothing.
        {infinity, 18000, 0, u"0 %"_qs, amber, 0},
    };
    for (const Case &c : cases) {
        // Text, colour and fill are all computed from this returned value, so the handling of NaN,
        // infinite and negative totals has to happen in this first step.
        const double percent = GardenStatsFigures::coveragePercent(c.total, c.need);
        EXPECT_NEAR(percent, c.percent, 0.01) << c.total << " of " << c.need;
        EXPECT_EQ(GardenStatsFigures::coverageText(percent), c.text) << c.total << " of " << c.need;
        EXPECT_EQ(GardenStatsFigures::coverageColour(percent), c.colour) << c.total << " of " << c.need;
        EXPECT_NEAR(GardenStatsFigures::coverageFillWidth(percent, 100), c.fillOf100, 0.01) << c.total << " of " << c.need;
    }
    // The fill measures against the track the layout offers.
    EXPECT_DOUBLE_EQ(GardenStatsFigures::coverageFillWidth(50, 300), 150);
    // Half of a 300 wide track is 150, while 250 % stops at the full 300 and does not run past the
    // track.
    EXPECT_DOUBLE_EQ(GardenStatsFigures::coverageFillWidth(250, 300), 300);
}

TEST(ReportCoverageTest, AGardenWithoutYieldHarvestsNothingAndCoversNothing)
{
    // Plants with an area but no harvest figures in the catalogue.
    const domain::Plant noYield = catalogue([](domain::PlantArgs &a) { a.fruits_after_years = 0; });
    // Both plants have an area, so the zeros come from the missing harvest figures and not from an
    // empty garden.
    const auto figures = GardenStatsFigures::of(garden({areaPlant(noYield, 20), areaPlant(noYield, 5)}), year);
    EXPECT_EQ(GardenStatsFigures::harvestText(figures.harvestKg), u"0.0 kg"_qs);
    QStringList labels;
    for (const services::CoverageFigure &bar : figures.coverage) {
        labels << QString::fromLatin1(bar.labelKey);
        EXPECT_EQ(GardenStatsFigures::coverageText(bar.percent), u"0 %"_qs) << bar.labelKey;
        EXPECT_EQ(GardenStatsFigures::coverageColour(bar.percent), amber) << bar.labelKey;
        EXPECT_EQ(GardenStatsFigures::coverageFillWidth(bar.percent, 100), 0.0) << bar.labelKey;
    }
    // All four bars exist even without a harvest, and their order is fixed; the next test reads
    // calories at index 0.
    EXPECT_EQ(labels, (QStringList{u"tCALORIES"_qs, u"tCARBOHYDRATES"_qs, u"tFAT"_qs, u"tPROTEIN"_qs}));
    EXPECT_EQ(GardenStatsFigures::harvestText(12.345), u"12.3 kg"_qs);
}

TEST(ReportCoverageTest, TheHarvestCoversEnergyByItsCaloriesPerGram)
{
    // 100 m² at 50 t/ha: 500 kg at 3650 kcal per kg is 1825000 kcal, 250 % of a person's need.
    const domain::Plant fruit = catalogue([](domain::PlantArgs &a) {
        // 100 m² are 0.01 ha, and 0.01 × 50 t are 500 kg.
        a.harvest_ton_per_ha = u"50"_qs;
        // Despite the field's name the value counts per kilogram. Taken per gram, the result would
        // be a thousand times higher and end at the 9999 cap instead of 250.
        a.cal_per_g = u"3650"_qs;
    });
    const auto figures = GardenStatsFigures::of(garden({areaPlant(fruit, 100)}), year);
    EXPECT_NEAR(figures.harvestKg, 500, 1e-6);
    EXPECT_NEAR(figures.coverage[0].percent, 250, 1e-6);
    EXPECT_EQ(GardenStatsFigures::coverageColour(figures.coverage[0].percent), darkGreen);
}

TEST(ReportRatingChipTest, ShowsOneDecimalBelowTenNoneFromTenAndADashForNothing)
{
    // The number of decimals is chosen before rounding: 9.96 is below ten and becomes "10.0",
    // while 10 becomes "10". The dash depends on the raw value too, so 0.04 is shown as "0.0" and
    // not as a dash.
    const QList<std::pair<double, QString>> cases = {
        {0, u"–"_qs},      {-2, u"–"_qs},      {notANumber, u"–"_qs},    {infinity, u"–"_qs},   {0.04, u"0.0"_qs},
        {4.26, u"4.3"_qs}, {9.94, u"9.9"_qs}, {9.96, u"10.0"_qs}, {10, u"10"_qs}, {12.6, u"13"_qs},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(GardenStatsFigures::ratingChipText(value), text) << value;
}

TEST(ReportRatingChipTest, PlantsWithoutDiameterOccupyNothingSoEveryAverageIsADash)
{
    const domain::Plant rated = catalogue([](domain::PlantArgs &a) {
        a.edibility_rating_zd = 5;
        a.nectar = 4;
    });
    // No diameter is passed, so the plants have ratings but no area to weigh them by. The averages
    // must then give a dash, not the result of a division by zero.
    const auto figures = GardenStatsFigures::of(garden({gardenPlant(rated), gardenPlant(rated)}), year);
    for (const double average : {figures.edibility, figures.medicine, figures.otherUse, figures.overallRating,
                                 figures.nectar, figures.pollen})
        EXPECT_EQ(GardenStatsFigures::ratingChipText(average), u"–"_qs);
}

namespace {

// Empty optionals leave the garden plant's own field unset, which forces the estimate to fall back
// on the species or to give nothing.
struct FirewoodCase
{
    const char *name;
    QString growtype;
    std::optional<qint64> age;
    qint64 ageMax;
    std::optional<double> diameter;
    std::optional<double> maxWidth;
    double speciesWidth;
    std::optional<double> height;
    double expected;
};

domain::GardenPlant firewoodPlant(const FirewoodCase &c)
{
    const domain::Plant species = catalogue([&](domain::PlantArgs &a) {
        a.growtype = c.growtype;
        a.age_max = c.ageMax;
        a.width = c.speciesWidth;
        // The species' height differs from the 10 m used in most cases, so a result shows which of
        // the two was taken.
        a.height = 6;
    });
    return gardenPlant(species, c.diameter, [&](domain::GardenPlant::Fields &f) {
        // The age is stored as a germination year: 50 becomes 1976. Without an age the year stays
        // unset, which is not the same as age 0.
        if (c.age)
            f.germYear = year - *c.age;
        if (c.maxWidth)
            f.maxWidth = *c.maxWidth;
        if (c.height)
            f.height = *c.height;
        // Three copies in every case: an estimate that multiplied by them would miss each expected
        // value above zero.
        f.copies = 3;
    });
}

} // namespace

class ReportFirewoodTest : public ::testing::TestWithParam<FirewoodCase>
{
};

TEST_P(ReportFirewoodTest, EstimatesStackedCubicMetresAYear)
{
    const FirewoodCase &c = GetParam();
    EXPECT_NEAR(GardenStatsFigures::estimatedFirewoodRmPerYear(firewoodPlant(c), year), c.expected, 1e-4);
}

// Width comes from the diameter, then the maximum width, then the species; r is an eighth of it,
// at most 1.5. With V = π × r² × height, the expected values equal V × factor ÷ 70: 31.416 × 0.5 ÷
// 70 = 0.2244. A species width of 11 would give 0.4243 and so reveal a wrong choice. The value
// 0.1346 appears for two reasons, since 0.3 × 10 m equals 0.5 × 6 m. GoogleTest needs the case
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFirewoodTest,
    ::testing::Values(
        // r = 1, V = 31.416 m³, factor 0.5; three copies count once.
        FirewoodCase{"TreeHalfwayThroughItsLife", u"B"_qs, 50, 100, 8.0, {}, 11, 10.0, 0.2244},
        // r held to 1.5: V = 70.686 m³, factor 0.99.
        FirewoodCase{"WideYoungTreeIsCappedAtOneAndAHalfMetres", u"B"_qs, 1, 100, 20.0, {}, 11, 10.0, 0.9997},
        // Past 70 % of its life the factor stays at 0.3.
        FirewoodCase{"OldTreeKeepsThirtyPercent", u"B"_qs, 200, 100, 8.0, {}, 11, 10.0, 0.1346},
        // No maximum age counts 80 years: factor 1 − 40/80.
        FirewoodCase{"UnknownMaximumAgeCountsEighty", u"B"_qs, 40, 0, 8.0, {}, 11, 10.0, 0.2244},
        FirewoodCase{"ShrubInLowerCase", u"strauch"_qs, 50, 100, 8.0, {}, 11, 10.0, 0.2244},
        FirewoodCase{"Climber", u"K"_qs, 50, 100, 8.0, {}, 11, 10.0, 0.2244},
        FirewoodCase{"MaximumWidthStandsInForTheDiameter", u"B"_qs, 50, 100, {}, 8.0, 11, 10.0, 0.2244},
        FirewoodCase{"SpeciesWidthAndHeightStandIn", u"B"_qs, 50, 100, {}, {}, 8, {}, 0.1346},
        FirewoodCase{"AnnualGivesNone", u"PA"_qs, 50, 100, 8.0, {}, 11, 10.0, 0},
        FirewoodCase{"PlantedThisYearGivesNone", u"B"_qs, 0, 100, 8.0, {}, 11, 10.0, 0},
        FirewoodCase{"UnknownAgeGivesNone", u"B"_qs, {}, 100, 8.0, {}, 11, 10.0, 0},
        FirewoodCase{"NoWidthAnywhereGivesNone", u"B"_qs, 50, 100, {}, {}, 0, 10.0, 0},
        FirewoodCase{"InfiniteSpeciesWidthCountsAsNone", u"B"_qs, 50, 100, {}, {}, infinity, 10.0, 0},
        FirewoodCase{"InfiniteHeightFallsBackToTheSpecies", u"B"_qs, 50, 100, 8.0, {}, 11, infinity, 0.1346}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReportHoneyTest, GrowsWithNectarCubedAreaAndMaturity)
{
    struct Case
    {
        std::optional<qint64> nectar;
        double area;
        std::optional<qint64> age;
        qint64 fruitsAfter;
        double kg;
    };
    // The figures fit 0.00015 × nectar³ × area × maturity, where maturity is (age − F + 1) ÷ F,
    // held between 0 and 1. With F = 3, age 5 gives 3 ÷ 3 and 0.0405 kg, age 3 gives a third of it
    // and age 2 nothing. A negative F is treated like a missing one and counts 10.
    const QList<Case> cases = {
        {3, 10, 5, 3, 0.0405},
        {3, 10, 3, 3, 0.0135},
        {3, 10, 2, 3, 0},
        // No years to first fruit counts 10: full from age 19, (age − 9) ÷ 10 before.
        {3, 10, 19, 0, 0.0405},
        {3, 10, 18, 0, 0.03645},
        {3, 10, 30, -4, 0.0405},
        {3, 10, std::nullopt, 1, 0},
        {0, 10, 5, 3, 0},
        {std::nullopt, 10, 5, 3, 0},
        {-2, 10, 5, 3, 0},
        {3, 0, 5, 3, 0},
    };
    // In the failure text −99 marks a missing nectar or age; it is never passed to the estimate.
    for (const Case &c : cases)
        EXPECT_NEAR(GardenStatsFigures::estimatedHoneyKg(honeyPlant(c.nectar, c.area, c.age, c.fruitsAfter, year), year), c.kg,
                    1e-9)
            << "nectar " << c.nectar.value_or(-99) << " area " << c.area << " age " << c.age.value_or(-99) << " F "
            << c.fruitsAfter;
}

TEST(ReportStatsFiguresTest, CatalogueTextsThatGiveNoNumberCountZeroInEveryTotal)
{
    // Every figure is set so that each total of the healthy plant is above zero; for the harvest,
    // 20 m² at 20 t/ha give 40 kg.
    const domain::Plant fruit = catalogue([](domain::PlantArgs &a) {
        a.harvest_ton_per_ha = u"20"_qs;
        a.cal_per_g = u"500"_qs;
        a.carbohydrates = u"10"_qs;
        a.fat = u"1"_qs;
        a.protein = u"2"_qs;
        a.nectar = 3;
        a.fruits_after_years = 1;
        a.growtype = u"B"_qs;
    });
    const auto healthy = areaPlant(fruit, 20, [](domain::GardenPlant::Fields &f) {
        f.germYear = year - 10;
        f.height = 4;
    });
    // A food plant whose catalogue figures read as NaN and ∞ ...
    const domain::Plant brokenFood = catalogue([](domain::PlantArgs &a) {
        a.harvest_ton_per_ha = u"NaN"_qs;
        a.cal_per_g = u"inf"_qs;
        a.carbohydrates = u"nan"_qs;
        a.fat = u"inf"_qs;
        a.protein = u"-inf"_qs;
        // An annual gives no firewood, so this plant can disturb the food totals but has no
        // rightful share in the firewood.
        a.growtype = u"PA"_qs;
    });
    // ... and a tree whose only widths are infinite or not a number.
    const domain::Plant brokenTree = catalogue([](domain::PlantArgs &a) {
        a.growtype = u"B"_qs;
        a.width = infinity;
    });
    const auto food = areaPlant(brokenFood, 10, [](domain::GardenPlant::Fields &f) { f.germYear = year - 10; });
    // With no diameter, a NaN maximum width and an infinite species width, each step of the width
    // fallback meets an unusable value.
    const auto tree = gardenPlant(brokenTree, std::nullopt, [](domain::GardenPlant::Fields &f) {
        f.germYear = year - 10;
        f.maxWidth = std::nan("");
    });
    const auto alone = GardenStatsFigures::of(garden({healthy}), year);
    // These four must be above zero, or the comparisons below could pass with nothing counted on
    // either side.
    ASSERT_GT(alone.harvestKg, 0);
    ASSERT_GT(alone.calories, 0);
    ASSERT_GT(alone.honeyKg, 0);
    ASSERT_GT(alone.firewoodRmPerYear, 0);
    // The broken plants come once before and once after the healthy one, so neither the start nor
    // the end of the summing may let them in.
    for (const QList<domain::GardenPlant> &plants : {QList{food, tree, healthy}, QList{healthy, tree, food}}) {
        const auto mixed = GardenStatsFigures::of(garden(plants), year);
        // NaN equals nothing, itself included, so a single NaN that reached a sum fails these
        // comparisons.
        EXPECT_DOUBLE_EQ(mixed.harvestKg, alone.harvestKg);
        EXPECT_DOUBLE_EQ(mixed.calories, alone.calories);
        EXPECT_DOUBLE_EQ(mixed.carbohydrates, alone.carbohydrates);
        EXPECT_DOUBLE_EQ(mixed.fat, alone.fat);
        EXPECT_DOUBLE_EQ(mixed.protein, alone.protein);
        EXPECT_DOUBLE_EQ(mixed.honeyKg, alone.honeyKg);
        EXPECT_DOUBLE_EQ(mixed.firewoodRmPerYear, alone.firewoodRmPerYear);
        for (qsizetype i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(mixed.coverage[i].percent, alone.coverage[i].percent) << mixed.coverage[i].labelKey;
        // The averages need only be finite: the broken food plant still covers 10 m² and may shift
        // them, so they are not compared with those of the healthy plant alone.
        for (const double average : {mixed.edibility, mixed.medicine, mixed.otherUse, mixed.overallRating, mixed.nectar,
                                     mixed.pollen})
            EXPECT_TRUE(std::isfinite(average));
    }
}
