// A yield against one person's yearly needs, as the nutrient bars write and fill it.
#include "services/statistics/nutrient_shares.h"

#include <gtest/gtest.h>

#include <limits>

using hortana::services::NeedShare;
using hortana::services::Nutrient;
using hortana::services::nutrientNeed;
using hortana::services::nutrientRowText;
using hortana::services::nutrientTightText;
using hortana::services::pollinatorFigure;

TEST(NutrientSharesTest, RowsTightTextsAndFillsOfTheEdgeAmounts)
{
    struct Case
    {
        Nutrient nutrient;
        double value;
        const char *row;
        const char *tight;
        double filled;
    };
    const Case cases[] = {
        {Nutrient::carbohydrates, 0, "L: 0.0 kg (0.0%)", "L 0%", 0.0},
        {Nutrient::carbohydrates, 45500, "L: 45.5 kg (50.0%)", "L 50%", 0.5},
        {Nutrient::calories, 1460000, "L: 1460000 kcal (200.0%)", "L 200%", 1.0},
        {Nutrient::calories, 0, "L: 0 kcal (0.0%)", "L 0%", 0.0},
        {Nutrient::fat, 14500, "L: 14.5 kg (50.0%)", "L 50%", 0.5},
        {Nutrient::protein, 1800, "L: 1.8 kg (10.0%)", "L 10%", 0.1},
        {Nutrient::protein, -900, "L: -0.9 kg (-5.0%)", "L -5%", 0.0},
    };
    for (const Case &c : cases) {
        const double need = nutrientNeed(c.nutrient).need;
        EXPECT_EQ(nutrientRowText(c.nutrient, u"L"_qs, c.value), QString::fromUtf8(c.row));
        EXPECT_EQ(nutrientTightText(u"L"_qs, c.value, need), QString::fromUtf8(c.tight)) << c.row;
        EXPECT_DOUBLE_EQ(NeedShare::of(c.value, need).filled(), c.filled) << c.row;
    }
}

TEST(NutrientSharesTest, TheNeedsAreOnePersonsYearInTheBarsOrder)
{
    EXPECT_EQ(nutrientNeed(Nutrient::calories).need, 730000.0);
    EXPECT_EQ(nutrientNeed(Nutrient::carbohydrates).need, 91000.0);
    EXPECT_EQ(nutrientNeed(Nutrient::fat).need, 29000.0);
    EXPECT_EQ(nutrientNeed(Nutrient::protein).need, 18000.0);
    EXPECT_EQ(nutrientNeed(Nutrient::protein).labelKey, u"tPROTEIN"_qs);
}

TEST(NutrientSharesTest, NoNeedOrNoNumberGivesAnEmptyBar)
{
    EXPECT_EQ(NeedShare::of(5, 0).filled(), 0.0);
    EXPECT_EQ(NeedShare::of(std::numeric_limits<double>::quiet_NaN(), 10).filled(), 0.0);
    EXPECT_EQ(NeedShare::of(std::numeric_limits<double>::infinity(), 10).filled(), 0.0);
}

TEST(NutrientSharesTest, PollinatorFiguresHaveOneDecimal)
{
    EXPECT_EQ(pollinatorFigure(2, u"N"_qs), u"2.0N"_qs);
    EXPECT_EQ(pollinatorFigure(0, u"N"_qs), u"0.0N"_qs);
    EXPECT_EQ(pollinatorFigure(3.26, u"P"_qs), u"3.3P"_qs);
}
