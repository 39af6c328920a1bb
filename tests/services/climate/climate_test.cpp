// Climate-zone letters and slider positions, frost-zone bands, sun and moisture labels.
#include "services/climate/climate_labels.h"
#include "services/climate/climatezone_mapper.h"

#include "domain/core/climate_utils_complex.h"
#include "domain/core/climate_utils_simple.h"

#include <gtest/gtest.h>

using hortana::domain::CelsiusRange;
using hortana::domain::ClimateUtilsComplex;
using hortana::domain::ClimateUtilsSimple;
using hortana::services::ClimatezoneMapper;

namespace {

QString echo(const QString &key, const QVariantMap &)
{
    return u"<"_qs + key + u">"_qs;
}

} // namespace

TEST(SvcClimateTest, LettersToPositionRange)
{
    struct Case
    {
        QString text;
        double lowest, highest;
    };
    const Case cases[] = {
        {u""_qs, 1, 5},
        {u"WT"_qs, 3, 5},
        {u"TW"_qs, 3, 5},
        {u"MMM"_qs, 2, 2},
        {u"R,S"_qs, 1, 4},
        {u"xyz"_qs, 5, 1}, // none of the letters
        {u"rmwst"_qs, 5, 1}, // lower case letters are not the codes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ClimatezoneMapper::fromString(c.text), std::make_pair(c.lowest, c.highest));
    }
}

TEST(SvcClimateTest, PositionRangeToLetters)
{
    struct Case
    {
        double from, to;
        QString expected;
    };
    const Case cases[] = {
        {2, 4, u"MWS"_qs}, {3, 3, u"W"_qs}, {1.4, 2.6, u"RMW"_qs}, {1.5, 2.5, u"MW"_qs},
        {4, 2, u""_qs},    {1, 5, u"RMWST"_qs}, {0, 9, u"RMWST"_qs}, {-3, -1, u"R"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(ClimatezoneMapper::toClimateString(c.from, c.to), c.expected);
    }
    // A range read from letters writes the same letters back.
    const auto [lowest, highest] = ClimatezoneMapper::fromString(u"SMW"_qs);
    EXPECT_EQ(ClimatezoneMapper::toClimateString(lowest, highest), u"MWS"_qs);
}

TEST(SvcClimateTest, FrostZoneBandsInCelsius)
{
    struct Case
    {
        QString zone;
        CelsiusRange expected;
    };
    const Case cases[] = {
        {u"7"_qs, {-18, -12}},  {u"7a"_qs, {-18, -15}},  {u" 7 B "_qs, {-15, -12}}, {u"0"_qs, {-51, -46}},
        {u"14"_qs, {16, 21}},   {u"7c"_qs, {0, 0}},      {u"7-8"_qs, {0, 0}},      {u"100"_qs, {0, 0}},
        {u""_qs, {0, 0}},       {u"13b"_qs, {18, 21}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone.toStdString());
        EXPECT_EQ(ClimateUtilsComplex::zoneStringToCelsiusRange(c.zone), c.expected);
    }
    EXPECT_EQ(ClimateUtilsComplex::parseZone(u" 7 B "_qs)->normalized, u"7b"_qs);
    // −10 °F is −23.33 °C and −5 °F −20.56 °C: negative bounds round to the nearest, not toward zero.
    EXPECT_EQ(ClimateUtilsComplex::zoneToCelsius(6, u"a"_qs), (CelsiusRange{-23, -21}));
}

TEST(SvcClimateTest, FrostRangeArgumentsAndSimpleBand)
{
    const QVariantMap args = ClimateUtilsComplex::namedArgsForZones(u"5b"_qs, u"8"_qs);
    EXPECT_EQ(args.value(u"zoneMin"_qs).toString(), u"5b"_qs);
    EXPECT_EQ(args.value(u"zoneMax"_qs).toString(), u"8"_qs);
    EXPECT_EQ(args.value(u"celsiusMin"_qs).toString(), u"-26"_qs);
    EXPECT_EQ(args.value(u"celsiusMax"_qs).toString(), u"-7"_qs);

    EXPECT_EQ(ClimateUtilsSimple::usdaZoneToCelsiusRange(7), u"-18 \u2013 -15"_qs);
    EXPECT_EQ(ClimateUtilsSimple::usdaZoneToCelsiusRange(1), u"-51 \u2013 -48"_qs);
}

TEST(SvcClimateTest, SunAndMoistureLabels)
{
    using hortana::services::textLabelMoist;
    using hortana::services::textLabelSun;
    EXPECT_EQ(textLabelSun(1, echo), u"<tSUN1>"_qs);
    EXPECT_EQ(textLabelSun(3, echo), u"<tSUN3>"_qs);
    EXPECT_EQ(textLabelMoist(1, echo), u"<tMOIST1>"_qs);
    EXPECT_EQ(textLabelMoist(9, echo), u"<tMOIST9>"_qs);
    for (const int level : {0, 4, -1})
        EXPECT_TRUE(textLabelSun(level, echo).isEmpty()) << level;
    for (const int level : {0, 10})
        EXPECT_TRUE(textLabelMoist(level, echo).isEmpty()) << level;

    using hortana::services::EnumClimateZone;
    using hortana::services::EnumClimateZoneExtension;
    EXPECT_EQ(EnumClimateZoneExtension::text(EnumClimateZone::coldContinental), u"EnumClimateZone.coldContinental"_qs);
}
