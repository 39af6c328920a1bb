// USDA zone texts to °C ranges and to the named arguments of the frost text.
#include "domain/core/climate_utils_complex.h"
#include "domain/core/climate_utils_simple.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(ClimateUtilsComplexTest, ZoneTextsToCelsiusRanges)
{
    const struct { QString text; CelsiusRange range; } cases[] = {
        {u"7"_qs, {-18, -12}},  {u"7a"_qs, {-18, -15}}, {u" 7 B "_qs, {-15, -12}},
        {u"0"_qs, {-51, -46}},  {u"14"_qs, {16, 21}},   {u"1"_qs, {-51, -46}},
        {u"7c"_qs, {0, 0}},     {u"7-8"_qs, {0, 0}},    {u"100"_qs, {0, 0}},
        {u""_qs, {0, 0}},       {u"-1"_qs, {0, 0}},     {u"٧"_qs, {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClimateUtilsComplex::zoneStringToCelsiusRange(c.text), c.range) << c.text.toStdString();
    EXPECT_EQ(ClimateUtilsComplex::parseZone(u" 7 B "_qs)->normalized, u"7b");
}

TEST(ClimateUtilsComplexTest, NamedArgumentsForTwoZones)
{
    const QVariantMap args = ClimateUtilsComplex::namedArgsForZones(u"5b"_qs, u"8"_qs);
    EXPECT_EQ(args.value(u"zoneMin"_qs).toString(), u"5b");
    EXPECT_EQ(args.value(u"zoneMax"_qs).toString(), u"8");
    EXPECT_EQ(args.value(u"celsiusMin"_qs).toString(), u"-26");
    EXPECT_EQ(args.value(u"celsiusMax"_qs).toString(), u"-7");

    // Unparsable texts stay as given and count as 0 °C.
    const QVariantMap odd = ClimateUtilsComplex::namedArgsForZones(u" 07 A"_qs, u"zone x"_qs);
    EXPECT_EQ(odd.value(u"zoneMin"_qs).toString(), u"7a");
    EXPECT_EQ(odd.value(u"zoneMax"_qs).toString(), u"zone x");
    EXPECT_EQ(odd.value(u"celsiusMax"_qs).toString(), u"0");
}

TEST(ClimateUtilsSimpleTest, FiveDegreeBandOfAWholeZone)
{
    EXPECT_EQ(ClimateUtilsSimple::usdaZoneToCelsiusRange(7), u"-18 \u2013 -15");
    EXPECT_EQ(ClimateUtilsSimple::usdaZoneToCelsiusRange(1), u"-51 \u2013 -48");
}
