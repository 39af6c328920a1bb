// Range objects: rounding, open upper ends per class, equality by class, text forms.
#include "domain/search/age_range.h"
#include "domain/search/climatezone_range.h"
#include "domain/search/open_ended_range.h"

#include <gtest/gtest.h>

#include <limits>

using namespace hortana::domain;

TEST(RangeObjectTest, BoundsRoundHalvesAwayFromZeroAndKeepTheGivenOrder)
{
    EXPECT_EQ(RangeObject(2.5, 4.0).lower(), 3);
    EXPECT_EQ(RangeObject(1.0, 4.4).upper(), 4);
    EXPECT_EQ(RangeObject(-2.5, 3.5).lower(), -3);
    EXPECT_EQ(RangeObject(-2.5, 3.5).upper(), 4);

    const RangeObject reversed(5.0, 3.0);
    EXPECT_EQ(reversed.lower(), 5);
    EXPECT_EQ(reversed.upper(), 3);
}

TEST(RangeObjectTest, UpperMaximumOpensAtEachClassThreshold)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> got;
        std::optional<qint64> expected;
    };
    const std::optional<qint64> open = std::nullopt;
    const Case cases[] = {
        {"height at 21", HeightRange(0.0, 21.0).upperMaximum(), open},
        {"height above 21", HeightRange(0.0, 25.0).upperMaximum(), open},
        {"height 20", HeightRange(0.0, 20.0).upperMaximum(), 20},
        {"height 20.5 rounds", HeightRange(0.0, 20.5).upperMaximum(), 21},
        {"age 505 (slider top)", AgeRange(0.0, 505.0).upperMaximum(), 100000000},
        {"age 501", AgeRange(0.0, 501.0).upperMaximum(), 100000000},
        {"age 500", AgeRange(0.0, 500.0).upperMaximum(), 500},
        {"nectar at its top 5 still bounds", RatingRangeNectarPollen(0.0, 5.0).upperMaximum(), 5},
        {"nectar 6", RatingRangeNectarPollen(0.0, 6.0).upperMaximum(), open},
        {"usage 9", UsageRatingRange(3.0, 9.0).upperMaximum(), open},
        {"usage 8", UsageRatingRange(3.0, 8.0).upperMaximum(), 8},
        {"overall 33", OverallRatingRange(0.0, 33.0).upperMaximum(), open},
        {"overall 32", OverallRatingRange(0.0, 32.0).upperMaximum(), 32},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(RangeObjectTest, EqualityNeedsTheSameClassAndValues)
{
    EXPECT_EQ(HeightRange(0.0, 21.0), HeightRange(0.0, 21.0));
    EXPECT_NE(HeightRange(0.0, 21.0), HeightRange(0.0, 20.0));
    const RangeObject plain(0.0, 21.0);
    const RangeObject height = HeightRange(0.0, 21.0);
    EXPECT_NE(plain, height);
    EXPECT_NE(RangeObject(UsageRatingRange(0.0, 9.0)), RangeObject(OverallRatingRange(0.0, 9.0)));
}

TEST(RangeObjectTest, MapAndJsonHoldTheValuesAsReals)
{
    const RangeObject ph(3.0, 9.5);
    EXPECT_EQ(ph.toMap(), nlohmann::ordered_json::parse(R"({"values": [3.0, 9.5]})"));
    EXPECT_EQ(ph.toJson(), R"({"values":[3.0,9.5]})");
    EXPECT_TRUE(ph.toMap()["values"][0].is_number_float());
}

TEST(RangeObjectTest, TextFormsByClass)
{
    EXPECT_EQ(RangeObject(1.0, 13.0).toString(), u"RangeObject(values: [1.0, 13.0])");
    EXPECT_EQ(HeightRange(0.0, 20.5).toString(), u"RangeObject(values: [0.0, 20.5])");

    struct Case
    {
        double first, second;
        const char *letters;
    };
    const Case cases[] = {{2.0, 4.0, "MWS"}, {1.0, 5.0, "RMWST"}, {2.0, 2.0, "M"}, {4.6, 5.0, "T"}, {3.0, 2.0, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(ClimatezoneRange(c.first, c.second).toString(), QString::fromUtf8(c.letters)) << c.letters;
    const RangeObject held = ClimatezoneRange(2.0, 4.0);
    EXPECT_EQ(held.toString(), u"MWS");
}

TEST(RangeObjectTest, ClimatezoneLettersWithinTheRange)
{
    const ClimatezoneRange moderate(2.0, 2.0);
    EXPECT_EQ(moderate.M(), u"M");
    EXPECT_FALSE(moderate.R());
    EXPECT_FALSE(moderate.W());
    EXPECT_FALSE(moderate.S());
    EXPECT_FALSE(moderate.T());

    const ClimatezoneRange all(1.0, 5.0);
    EXPECT_EQ(all.R(), u"R");
    EXPECT_EQ(all.T(), u"T");
}
