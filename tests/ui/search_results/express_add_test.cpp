// The garden plants of the two express adds, the plants they refuse, and which garden is
// the last used one.
#include "domain/plant/growth_model.h"
#include "presentation/search_results/express_add.h"
#include "ui/search_results/search_results_fixture.h"

#include <gtest/gtest.h>

using namespace hortana;
namespace express = presentation::express_add;
using domain::GardenPlant;
using domain::Plant;

namespace {

// The time is passed to both express adds as an argument, so the expected years count from 2025
// whatever the day of the test run.
const QDateTime in2025(QDate(2025, 6, 1), QTime(10, 0));

// The defaults describe a plant that both adds accept, so a test varies only the value it is
// about, and a refusal can be traced to that value.
Plant swipeCatalogue(qint64 ageMax, const QString &category = u"B"_qs, double width = 3.0)
{
    return test::resultsui::resultPlant(7, u"Apfel"_qs, category, ageMax, width);
}

// Holds what the two adds have in common. The germination year, the diameter and the layer are
// left to the callers. The id must be empty, as the plant made here has not been given one.
void expectPlantedOnce(const GardenPlant &plant)
{
    const GardenPlant::Fields &f = plant.fields();
    EXPECT_EQ(f.variant, u"⚡"_qs);
    EXPECT_EQ(f.copies, 1);
    EXPECT_EQ(f.plantStatus, domain::PlantStatus::planted);
    EXPECT_TRUE(f.isPlanted);
    EXPECT_FALSE(f.isHedge);
    EXPECT_FALSE(f.sublayerPossible);
    EXPECT_EQ(f.quantityInCache, 1);
    EXPECT_EQ(f.addedOn, in2025);
    EXPECT_FALSE(f.id.has_value());
}

} // namespace

TEST(ExpressAddTest, TheSwipeActionPlantsHalfALifeAgoAtTheModelledWidth)
{
    struct Case
    {
        qint64 ageMax;
        qint64 germYear;
        int age;
    };
    // The year goes back by half the life span rounded up, while the age used for the width is the
    // half rounded down, but at least 1. A span of 25 gives 2025 - 13 = 2012 and the width at 12.
    // A span of 1 gives 2024 and the width at 1.
    for (const Case c : {Case{10, 2020, 5}, Case{1, 2024, 1}, Case{25, 2012, 12}, Case{2, 2024, 1}, Case{111, 1969, 55}}) {
        SCOPED_TRACE(c.ageMax);
        const Plant plant = swipeCatalogue(c.ageMax);
        const auto made = express::fromSwipe(3, plant, in2025);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->fields().gardenId, 3);
        EXPECT_EQ(made->fields().germYear, c.germYear);
        // A missing diameter turns into -1, which fails the comparison instead of reading an empty
        // optional.
        EXPECT_DOUBLE_EQ(made->fields().diameter.value_or(-1), domain::GrowthModel::estimatedWidthAtAge(c.age, plant));
        expectPlantedOnce(*made);
    }
}

TEST(ExpressAddTest, TheSheetPlantsHalfALifePlusAYearAgoAtHalfTheWidth)
{
    struct Case
    {
        qint64 ageMax;
        qint64 germYear;
    };
    // The sheet goes back one year further than the swipe: 10 gives 2025 - 5 - 1 = 2019, and 5
    // gives 2025 - 3 - 1 = 2021. A life span of 0 is accepted here and gives 2024, though the
    // swipe refuses it.
    for (const Case c : {Case{10, 2019}, Case{5, 2021}, Case{111, 1968}, Case{0, 2024}}) {
        SCOPED_TRACE(c.ageMax);
        const auto made = express::fromSheet(4, swipeCatalogue(c.ageMax, u"B"_qs, 3.0), in2025);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->fields().germYear, c.germYear);
        // Half of the catalogue width of 3.0, the same for each life span, whereas the swipe takes
        // its width from the growth model.
        EXPECT_DOUBLE_EQ(made->fields().diameter.value_or(-1), 1.5);
        EXPECT_EQ(made->fields().layer, domain::PlantLayer::B);
        expectPlantedOnce(*made);
    }
}

TEST(ExpressAddTest, TheLayerIsTheCategorysFirstLetterAndAPlantWithoutOneIsRefused)
{
    const auto k = express::fromSwipe(1, swipeCatalogue(10, u"K: climber"_qs), in2025);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->fields().layer, domain::PlantLayer::K);

    // An empty category has no first letter, and "U" and "x" don't lead to a layer either. The
    // life span of 10 is valid, so the category alone causes the refusal.
    for (const QString &category : {QString(), u"U"_qs, u"x"_qs}) {
        SCOPED_TRACE(category.toStdString());
        const auto swiped = express::fromSwipe(1, swipeCatalogue(10, category), in2025);
        ASSERT_FALSE(swiped.has_value());
        EXPECT_EQ(swiped.error().messageKey, u"tEXPRESS_ADD_NO_LAYER"_qs);
        EXPECT_FALSE(express::fromSheet(1, swipeCatalogue(10, category), in2025).has_value());
    }
}

TEST(ExpressAddTest, TheSwipeActionRefusesAPlantWithoutALifeSpan)
{
    // The category keeps its valid default, so the error can only come from the life span. A
    // negative span is treated like 0.
    for (const qint64 ageMax : {0, -3}) {
        const auto made = express::fromSwipe(1, swipeCatalogue(ageMax), in2025);
        ASSERT_FALSE(made.has_value());
        EXPECT_EQ(made.error().messageKey, u"tEXPRESS_ADD_NO_AGE"_qs);
    }
}

TEST(ExpressAddTest, TheLastUsedGardenIsTheStoredOneAndOnlyTheSwipeFallsBackToTheFirst)
{
    // The stored garden 12 is second in the list, so a result of 12 can't come from the fallback,
    // which would give 5.
    const QList<domain::Garden> gardens{test::resultsui::resultGarden(5, u"Vorgarten"_qs), test::resultsui::resultGarden(12, u"Waldgarten"_qs)};
    struct Case
    {
        const char *name;
        std::optional<QString> stored;
        express::WhenUnknown whenUnknown;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"stored, swipe", u"12"_qs, express::WhenUnknown::firstGarden, 12},
        {"stored, sheet", u"12"_qs, express::WhenUnknown::none, 12},
        {"nothing stored, swipe", std::nullopt, express::WhenUnknown::firstGarden, 5},
        {"nothing stored, sheet", std::nullopt, express::WhenUnknown::none, std::nullopt},
        {"a gone garden, swipe", u"99"_qs, express::WhenUnknown::firstGarden, 5},
        {"a gone garden, sheet", u"99"_qs, express::WhenUnknown::none, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = express::lastUsedGarden(gardens, c.stored, c.whenUnknown);
        // Finding no garden becomes an empty optional, so cases with and without a result go
        // through the same comparison.
        EXPECT_EQ(found ? found->id() : std::nullopt, c.expected);
    }
    // With an empty list there is no first garden to fall back to, so even the swipe's rule gives
    // no result.
    EXPECT_FALSE(express::lastUsedGarden({}, u"5"_qs, express::WhenUnknown::firstGarden).has_value());
}
