// Number texts, two-decimal rounding and range-checked integer conversions.
#include "domain/core/number.h"
#include "domain/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

using namespace hortana::domain;

TEST(NumberTextTest, RealsUseShortestRoundTripTextWithPointZeroWhenWhole)
{
    const struct { double value; const char *text; } cases[] = {
        {3.0, "3.0"}, {12.5, "12.5"}, {11.0, "11.0"}, {-4.0, "-4.0"}, {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"}, {1.0 / 3.0, "0.3333333333333333"},
        {100.0, "100.0"}, {1e20, "100000000000000000000.0"}, {1e21, "1e+21"},
        {1.5e300, "1.5e+300"}, {0.000001, "0.000001"}, {1.5e-7, "1.5e-7"}, {-0.0, "-0.0"},
        {0.0, "0.0"}, {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberText(c.value), QLatin1String(c.text)) << c.text;
    EXPECT_EQ(numberText(qint64(-42)), u"-42");
    EXPECT_EQ(numberText(std::nan("")), u"NaN");
}

TEST(NumberTextTest, CompactTextDropsPointZeroOnly)
{
    const struct { double value; const char *text; } cases[] = {
        {12.0, "12"}, {2.35, "2.35"}, {-0.0, "0"}, {1.5, "1.5"}, {40.0, "40"}, {1e21, "1e+21"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(compactNumberText(c.value), QLatin1String(c.text)) << c.text;
}

TEST(NumberTextTest, TwoDecimalRoundingIsHalfAwayFromZeroOnTheDecimalValue)
{
    const struct { double in; double out; } cases[] = {
        {0.125, 0.13}, {-0.125, -0.13}, {2.675, 2.68}, {1.005, 1.01}, {0.005, 0.01},
        {0.004, 0.0}, {39.269908169872416, 39.27}, {9.995, 10.0}, {99.999, 100.0},
        {123.0, 123.0}, {1.2, 1.2}, {1e300, 1e300}, {-2.5, -2.5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundToTwoDecimals(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isnan(roundToTwoDecimals(std::nan(""))));
}

TEST(NumberTextTest, TwoDecimalRoundingAgreesWithTheDecimalDigitsEverywhere)
{
    // Reals of every size the gardens' figures reach and beyond, the hundredths' halves
    // and the reals just beside them, and random bit patterns.
    std::mt19937_64 random(20261220);
    std::vector<double> values;
    for (int exponent = -12; exponent <= 17; ++exponent) {
        for (int i = 0; i < 20000; ++i)
            values.push_back(std::uniform_real_distribution<double>(0.0, 10.0)(random) * std::pow(10.0, exponent));
    }
    for (long long hundredths = 0; hundredths < 200000; ++hundredths) {
        const double half = (double(hundredths) + 0.5) / 100.0;
        values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)});
    }
    for (int i = 0; i < 200000; ++i) {
        double bits = 0.0;
        const std::uint64_t pattern = random();
        std::memcpy(&bits, &pattern, sizeof bits);
        values.push_back(bits);
    }
    int mismatches = 0;
    for (const double value : values) {
        for (const double signedValue : {value, -value}) {
            const double quick = roundToTwoDecimals(signedValue);
            const double byDigits = roundToTwoDecimalsByDigits(signedValue);
            const bool same = (std::isnan(quick) && std::isnan(byDigits))
                || (quick == byDigits && std::signbit(quick) == std::signbit(byDigits));
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << std::setprecision(17) << signedValue << ": " << quick << " instead of " << byDigits;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, IntegerConversionsRefuseWhatDoesNotFit)
{
    EXPECT_EQ(truncateToInt64(7.9), 7);
    EXPECT_EQ(truncateToInt64(-7.9), -7);
    EXPECT_EQ(truncateToInt64(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    EXPECT_EQ(truncateToInt64(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(truncateToInt64(1e300), std::nullopt);
    EXPECT_EQ(truncateToInt64(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(truncateToInt64(std::nan("")), std::nullopt);

    EXPECT_EQ(parseInt64(u" 25 "_qs), 25);
    EXPECT_EQ(parseInt64(u"-3"_qs), -3);
    EXPECT_EQ(parseInt64(u"+3"_qs), 3);
    for (const QString &bad : {u""_qs, u"-"_qs, u"2.5"_qs, u"1e3"_qs, u"abc"_qs, u"9223372036854775808"_qs, u"٣"_qs})
        EXPECT_EQ(parseInt64(bad), std::nullopt) << bad.toStdString();
}

TEST(NumberTest, ComparesByValueAcrossKindsAndKeepsItsKind)
{
    EXPECT_EQ(Number(4), Number(4.0));
    EXPECT_EQ(qHash(Number(4)), qHash(Number(4.0)));
    EXPECT_NE(Number(4), Number(4.5));
    EXPECT_EQ(Number(0), Number(-0.0));
    // Beyond 2^53 a real cannot stand for every integer: no false equality.
    EXPECT_NE(Number(qint64(9007199254740993)), Number(9007199254740992.0));
    EXPECT_NE(Number(std::nan("")), Number(std::nan("")));

    EXPECT_TRUE(Number(11).isInteger());
    EXPECT_EQ(Number(11).toJson().dump(), "11");
    EXPECT_EQ(Number(11.0).toJson().dump(), "11.0");
    EXPECT_EQ(Number(11.0).toText(), u"11.0");
    EXPECT_EQ(Number(1e300).toInt64(), std::nullopt);
}
