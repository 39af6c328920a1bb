// Hardiness zones of a plant: half-zone °C pairs, ordering and the
// arguments of the frost-range texts.
#include "domain/plant/frost_zone_utils.h"
#include "domain/plant/plant.h"
#include "domain/plant/plant_frost_range.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

Plant zones(qint64 min, qint64 max)
{
    PlantArgs args;
    args.frostresistance_min = min;
    args.frostresistance_max = max;
    return Plant(1, u"c"_qs, u"l"_qs, args);
}

QStringList argsText(const QVariantMap &args)
{
    return {args.value(u"zoneMin"_qs).toString(), args.value(u"zoneMax"_qs).toString(),
            args.value(u"celsiusMin"_qs).toString(), args.value(u"celsiusMax"_qs).toString()};
}

} // namespace

TEST(FrostZoneUtilsTest, HalfZonesInCelsius)
{
    const struct { QString zone; std::optional<std::pair<int, int>> celsius; } cases[] = {
        {u"1"_qs, std::pair{-51, -48}},  {u"5"_qs, std::pair{-28, -26}}, {u"7"_qs, std::pair{-17, -15}},
        {u"7b"_qs, std::pair{-15, -12}}, {u"8"_qs, std::pair{-12, -9}},  {u"10"_qs, std::pair{-1, 1}},
        {u"13"_qs, std::pair{15, 18}},   {u" 7B "_qs, std::pair{-15, -12}},
        {u"7 b"_qs, std::nullopt},       {u"123"_qs, std::nullopt},      {u"-1"_qs, std::nullopt},
        {u""_qs, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FrostZoneUtils::zoneToCelsius(c.zone), c.celsius) << c.zone.toStdString();
}

TEST(FrostZoneUtilsTest, OrdersColderFirstAndUnparsableLast)
{
    using Pair = std::pair<QString, QString>;
    EXPECT_EQ(FrostZoneUtils::orderZones(u"8"_qs, u"7"_qs), (Pair{u"7"_qs, u"8"_qs}));
    EXPECT_EQ(FrostZoneUtils::orderZones(u"7b"_qs, u"7a"_qs), (Pair{u"7a"_qs, u"7b"_qs}));
    EXPECT_EQ(FrostZoneUtils::orderZones(u"7a"_qs, u"7"_qs), (Pair{u"7a"_qs, u"7"_qs}));
    EXPECT_EQ(FrostZoneUtils::orderZones(u"x"_qs, u"12"_qs), (Pair{u"12"_qs, u"x"_qs}));
}

TEST(PlantFrostRangeTest, DescriptionArgumentsUseHalfZones)
{
    EXPECT_EQ(argsText(frostRangeArgs(zones(7, 8))), (QStringList{u"7"_qs, u"8"_qs, u"-17"_qs, u"-9"_qs}));
    EXPECT_EQ(argsText(frostRangeArgs(zones(8, 7))), (QStringList{u"7"_qs, u"8"_qs, u"-17"_qs, u"-9"_qs}));
    EXPECT_EQ(argsText(frostRangeArgs(zones(5, 5))), (QStringList{u"5"_qs, u"5"_qs, u"-28"_qs, u"-26"_qs}));
    // No zone: it ranks last and has no temperature.
    EXPECT_EQ(argsText(frostRangeArgs(zones(-1, 6))), (QStringList{u"6"_qs, u"-1"_qs, u"-23"_qs, u"?"_qs}));
    EXPECT_EQ(argsText(frostRangeArgs(zones(100, 101))).mid(2), (QStringList{u"?"_qs, u"?"_qs}));
}

TEST(PlantFrostRangeTest, CardTextUsesWholeZonesRounded)
{
    EXPECT_EQ(argsText(frostRangeLocalizedArgs(zones(8, 7))),
              (QStringList{u"7"_qs, u"8"_qs, u"-18"_qs, u"-7"_qs}));
    QString askedKey;
    const QString text = getFrostRangeLocalized(zones(7, 8), [&](const QString &key, const QVariantMap &args) {
        askedKey = key;
        return args.value(u"celsiusMin"_qs).toString() + u".."_qs + args.value(u"celsiusMax"_qs).toString();
    });
    EXPECT_EQ(askedKey, u"tFROSTRANGE_RANGE");
    EXPECT_EQ(text, u"-18..-7");
}
