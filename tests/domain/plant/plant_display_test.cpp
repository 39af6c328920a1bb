// The plant's display helpers: pictures, texts, colour bands and flags.
#include "domain/plant/plant.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using namespace hortana::domain;

namespace {

Plant plantWith(const std::function<void(PlantArgs &)> &set)
{
    PlantArgs args;
    set(args);
    return Plant(1, u"c"_qs, u"l"_qs, args);
}

} // namespace

TEST(PlantDisplayTest, NumberedAndComposedPictures)
{
    const Plant p = plantWith([](PlantArgs &a) {
        a.growrate = 3;
        a.sunlover = 2;
        a.moisttolerance_min = 4;
        a.selffertilization = u"Y"_qs;
        a.blossom_color.emplace(u"weiß"_qs);
        a.evergreen = true;
        a.spikes = true;
    });
    EXPECT_EQ(p.getGrowRateImg(), u"assets/images/growrate3.png");
    EXPECT_EQ(p.getSunImg(), u"assets/images/sun2.png");
    EXPECT_EQ(p.getMoisttoleranceMinImg(), u"assets/images/water4.png");
    EXPECT_EQ(p.getMoisttoleranceMaxImg(), u"assets/images/water9.png");
    EXPECT_EQ(p.getPollinationImg(), u"assets/images/pollinationYweiß.png");
    EXPECT_EQ(p.getLeaveImg(), u"assets/images/leaveGreenS.png");
    EXPECT_EQ(Plant(1, u"c"_qs, u"l"_qs).getLeaveImg(), u"assets/images/leaveBrown.png");
    EXPECT_EQ(Plant(1, u"c"_qs, u"l"_qs).getSunImg(), u"");
}

TEST(PlantDisplayTest, GrowthTypePictures)
{
    const struct { const char *code; const char *picture; const char *mandala; } cases[] = {
        {"B", "assets/images/Tree.png", "B"},      {"s", "assets/images/Shrub.png", "S"},
        {"K", "assets/images/Climber.png", "K"},   {"W", "assets/images/Waterplant.png", "W"},
        {"PA", "assets/images/Annual.png", "P"},   {"pb", "assets/images/Annual.png", "P"},
        {"pp", "assets/images/Perennial.png", "P"}, {"P", "assets/images/Perennial.png", "P"},
        {"X", "", "P"},                            {"", "", "P"},
    };
    for (const auto &c : cases) {
        const Plant p = plantWith([&](PlantArgs &a) { a.growtype = QString::fromLatin1(c.code); });
        EXPECT_EQ(p.getGrowTypeImg(), QLatin1String(c.picture)) << c.code;
        EXPECT_EQ(p.getMandalaBgImg(), u"assets/images/mandala_bg_"_qs + QLatin1String(c.mandala) + u".png"_qs);
    }
}

TEST(PlantDisplayTest, LetterCodePictures)
{
    const auto soil = [](const char *letters) {
        return plantWith([&](PlantArgs &a) { a.soiltype = QString::fromLatin1(letters); });
    };
    EXPECT_EQ(soil("LST").getSoiltypeHeavyImg(), u"assets/images/soilClay.png");
    EXPECT_EQ(soil("MS").getSoiltypeHeavyImg(), u"assets/images/soilNormal.png");
    EXPECT_EQ(soil("LT").getSoiltypeHeavyImg(), u"");
    EXPECT_EQ(soil("L").getSoiltypeLightImg(), u"assets/images/soilNormal.png");
    EXPECT_EQ(soil("LT").getSoiltypeImg(u"T"_qs), u"assets/images/clay_soil.jpg");
    EXPECT_EQ(soil("LT").getSoiltypeImg(u"M"_qs), u"");
    EXPECT_EQ(soil("LTX").getSoiltypeImg(u"X"_qs), u"");
    // The comma-separated form shows the same pictures as the joined one.
    EXPECT_EQ(soil("l, s, t").getSoiltypeHeavyImg(), u"assets/images/soilClay.png");
    EXPECT_EQ(soil("L,T").getSoiltypeImg(u"T"_qs), u"assets/images/clay_soil.jpg");
    EXPECT_EQ(soil("L,T").getSoiltypeMediumImg(), u"");

    const Plant stony = plantWith([](PlantArgs &a) { a.lime_stone_tolerant.emplace(u"KS"_qs); });
    EXPECT_EQ(stony.getSoilstoneImg(), u"assets/images/soilStone.png");
    EXPECT_EQ(stony.getSoilchalkImg(), u"assets/images/soilchalk.png");
    EXPECT_EQ(Plant(1, u"c"_qs, u"l"_qs).getSoilstoneImg(), u"");
    EXPECT_EQ(Plant(1, u"c"_qs, u"l"_qs).getSoilchalkImg(), u"");

    const Plant roots = plantWith([](PlantArgs &a) { a.roottype = u"KF"_qs; });
    EXPECT_EQ(roots.getRootHeartImg(), u"assets/images/root_tuber.png");
    EXPECT_EQ(roots.getRootFlatImg(), u"assets/images/root_flat.png");
    EXPECT_EQ(roots.getRootDeepImg(), u"");

    const Plant wet = plantWith([](PlantArgs &a) { a.moisttolerability.emplace(u"WEt"_qs); });
    EXPECT_EQ(wet.getWaterloggImg(), u"assets/images/water.png");
}

TEST(PlantDisplayTest, PollinationLayers)
{
    const Plant beeAndWind = plantWith([](PlantArgs &a) {
        a.pollination = u"BW"_qs;
        a.selffertilization = u"N"_qs;
        a.blossom_color.emplace(u"gelb"_qs);
    });
    EXPECT_EQ(beeAndWind.getWindImg(), u"assets/images/pollinatorWind.png");
    EXPECT_EQ(beeAndWind.blossomWithPollinationLayers(),
              (QList<PictureLayer>{{u"assets/images/pollinationNgelb.png"_qs, 0.0},
                                   {u"assets/images/pollinatorBee.png"_qs, 15.0},
                                   {u"assets/images/pollinatorWind.png"_qs, 15.0}}));
    const Plant insects = plantWith([](PlantArgs &a) { a.pollination = u"I"_qs; });
    EXPECT_EQ(insects.getPollinatorAnimalImg(), u"assets/images/pollinatorInsect.png");
}

TEST(PlantDisplayTest, PhPicturesNeedTheRangeToReachTheValue)
{
    const auto range = [](double lo, double hi) {
        return plantWith([&](PlantArgs &a) {
            a.phvalue_min = lo;
            a.phvalue_max = hi;
        });
    };
    const auto shown = [](const Plant &p) {
        QList<int> values;
        for (int n = 3; n <= 9; ++n) {
            if (!p.getpHImg(n).isEmpty())
                values << n;
        }
        return values;
    };
    EXPECT_EQ(shown(range(5.8, 7.2)), (QList<int>{6, 7}));
    EXPECT_EQ(shown(range(6.6, 6.9)), QList<int>{});
    EXPECT_EQ(range(6.0, 6.0).getpHImg6(), u"assets/images/pH6.png");
}

TEST(PlantDisplayTest, SeasonSlotPictures)
{
    const auto months = [](const char *list) {
        return plantWith([&](PlantArgs &a) {
            a.blossom_months.emplace(QString::fromLatin1(list));
            a.harvestmonth_fruit.emplace(QString::fromLatin1(list));
        });
    };
    EXPECT_EQ(months("2,3,4").getBlossomTimeImg(3), u"assets/images/blossom.png");
    EXPECT_EQ(months("2, 3").getBlossomTimeImg(3), u"");
    EXPECT_EQ(months("2,3,4").getHarvestFruitTimeImg(4), u"assets/images/fruit.png");
    EXPECT_EQ(months("13").getHarvestFruitTimeImg(1), u"");
    EXPECT_EQ(Plant(1, u"c"_qs, u"l"_qs).getBlossomTimeImg(0), u"");
}

TEST(PlantDisplayTest, Texts)
{
    const auto sized = [](Number height, Number width) {
        return plantWith([&](PlantArgs &a) {
            a.height = height;
            a.width = width;
        });
    };
    EXPECT_EQ(sized(2.346, 3).getHeightTxt(), u"2.35");
    EXPECT_EQ(sized(12.0, 4).getHeightTxt(), u"12");
    EXPECT_EQ(sized(1, 3).getWidthTxt(), u"1.5");
    EXPECT_EQ(sized(1, 4).getWidthTxt(), u"2");

    const auto aged = [](qint64 age) { return plantWith([&](PlantArgs &a) { a.age_max = age; }); };
    EXPECT_EQ(aged(0).getAgeTxt(), u"");
    EXPECT_EQ(aged(111).getAgeTxt(), u"?");
    EXPECT_EQ(aged(60).getAgeTxt(), u"*60†");

    const Plant rated = plantWith([](PlantArgs &a) {
        a.overall_rating_zd = 7.9;
        a.edibility_rating_zd = 4;
        a.harvest_level2 = 40.0;
        a.harvest_level3 = 2.5;
        a.kwh_per_rm = 1400;
        a.cal_per_g.emplace(u"3.5"_qs);
        a.loppingperiod.emplace(u"C"_qs);
        a.fruits_after_years = -1;
        a.nectar = 3;
        a.category = u"Baum"_qs;
        a.frostresistance_min = 5;
        a.frostresistance_max = 8;
    });
    EXPECT_EQ(rated.getOverallRating(), u"7");
    EXPECT_EQ(rated.getEdibleRating(), u"4");
    EXPECT_EQ(rated.getMedicinalRating(), u"");
    EXPECT_EQ(rated.getHarvestlvl2Txt(), u"40");
    EXPECT_EQ(rated.getHarvestlvl3Txt(), u"2.5");
    EXPECT_EQ(rated.getHarvestlvl1Txt(), u"");
    EXPECT_EQ(rated.getKwhPerRmText(), u"1400");
    EXPECT_EQ(rated.getcaloriesTxt(), u"3.5\n cal/g");
    EXPECT_EQ(rated.getLoppingperiodTxt(), u"");
    EXPECT_EQ(rated.getFruitCycleTxt(), u"");
    EXPECT_EQ(rated.getNectarTxt(), u"3");
    EXPECT_EQ(rated.getPollenTxt(), u"0");
    EXPECT_EQ(rated.getCategoryTxt(), u"B");
    EXPECT_EQ(rated.getFrostrangeTxt(), u"5-8");
    EXPECT_EQ(plantWith([](PlantArgs &a) { a.kwh_per_rm = 0; }).getKwhPerRmText(), u"");
    EXPECT_EQ(plantWith([](PlantArgs &a) { a.loppingperiod.emplace(u"W"_qs); }).getLoppingperiodTxt(), u"W");
}

TEST(PlantDisplayTest, AnEmptyCategoryHasNoLayer)
{
    const Plant p = plantWith([](PlantArgs &a) { a.category = QString(); });
    EXPECT_EQ(p.getCategoryTxt(), u"");
    EXPECT_FALSE(p.sublayerPossible());
    EXPECT_TRUE(plantWith([](PlantArgs &a) { a.category = u"c2"_qs; }).sublayerPossible());
    EXPECT_FALSE(plantWith([](PlantArgs &a) { a.category = u"D"_qs; }).sublayerPossible());
}

TEST(PlantDisplayTest, ZoneAndMoistureBandsRunHighestFirst)
{
    const auto zones = [](qint64 lo, qint64 hi) {
        return plantWith([&](PlantArgs &a) {
                   a.frostresistance_min = lo;
                   a.frostresistance_max = hi;
               })
            .getClimatezoneColorRange();
    };
    EXPECT_EQ(zones(6, 8), (QList<Argb>{0xFFFFCA00, 0xFFFCFF7C, 0xFF95E9F4}));
    EXPECT_EQ(zones(0, 0), QList<Argb>{});
    EXPECT_EQ(zones(14, 15), QList<Argb>{});
    EXPECT_EQ(zones(9, 7), QList<Argb>{});
    EXPECT_EQ(zones(13, 20), QList<Argb>{0xFF009E23});

    const auto moist = [](qint64 lo, qint64 hi) {
        return plantWith([&](PlantArgs &a) {
                   a.moisttolerance_min = lo;
                   a.moisttolerance_max = hi;
               })
            .getMoistColorRange();
    };
    EXPECT_EQ(moist(4, 4), (QList<Argb>{0xFF72DBFE, 0xFF72DBFE}));
    EXPECT_EQ(moist(3, 5), (QList<Argb>{0xFF56D5FF, 0xFF72DBFE, 0xFF62EDFF}));
    EXPECT_EQ(moist(10, 12), QList<Argb>{});

    // A user-made plant may store any bounds: the band still holds only the table's colours
    // (and returns at once instead of walking two billion numbers).
    EXPECT_EQ(zones(0, 2000000000).size(), 13);
    EXPECT_EQ(zones(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()).size(), 13);
    EXPECT_EQ(moist(-2000000000, 2000000000).size(), 9);
}

TEST(PlantDisplayTest, PhBandIsRoundedAndMemoised)
{
    EXPECT_EQ(Plant::generatePhColorRange(5.5, 7.4), (QList<Argb>{0xFFBEDC00, 0xFFFCFF7C}));
    EXPECT_EQ(Plant::generatePhColorRange(2.4, 2.6), QList<Argb>{0xFFFE531B});
    EXPECT_EQ(Plant::generatePhColorRange(1e300, -1e300), QList<Argb>{});

    const Plant p(1, u"c"_qs, u"l"_qs);
    const QList<Argb> first = p.getPhColorRange(6.0, 7.0);
    const QList<Argb> again = p.getPhColorRange(6.0, 7.0);
    EXPECT_EQ(first.constData(), again.constData()); // the remembered list itself
    const QList<Argb> other = p.getPhColorRange(6.0, 7.5);
    EXPECT_NE(other.constData(), first.constData());
    EXPECT_EQ(other, (QList<Argb>{0xFF66FF00, 0xFFBEDC00, 0xFFFCFF7C}));
    // A copy starts with an empty memo.
    const Plant copy = p.copyWith();
    EXPECT_NE(copy.getPhColorRange(6.0, 7.5).constData(), other.constData());
}

TEST(PlantDisplayTest, PhMemoIsSafeOnAPlantSharedBetweenThreads)
{
    const Plant shared(1, u"c"_qs, u"l"_qs);
    const QList<Argb> narrow = Plant::generatePhColorRange(6.0, 7.0);
    const QList<Argb> wide = Plant::generatePhColorRange(4.0, 9.0);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                const bool useWide = (i + t) % 2 == 0;
                const QList<Argb> got = useWide ? shared.getPhColorRange(4.0, 9.0) : shared.getPhColorRange(6.0, 7.0);
                if (got != (useWide ? wide : narrow))
                    ++wrong;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(PlantDisplayTest, BlossomColourAtHalfOpacity)
{
    const auto colour = [](std::optional<QString> name) {
        return plantWith([&](PlantArgs &a) { a.blossom_color = name; }).getTransparentBlossomColor();
    };
    EXPECT_EQ(colour(u"Grün"_qs), 0x804CAF50u);
    EXPECT_EQ(colour(u"WEISS"_qs), 0x00000000u);
    EXPECT_EQ(colour(u"weiß"_qs), 0x80FFFFFFu);
    EXPECT_EQ(colour(u"türkis"_qs), 0x00000000u);
    EXPECT_EQ(colour(std::nullopt), 0x00000000u);
}

TEST(PlantDisplayTest, PriorityImageAndImageFlag)
{
    const Plant p = plantWith([](PlantArgs &a) {
        a.image_fruit_tree_url = {QString(), u"u1"_qs};
        a.image_card_url = {u"card"_qs};
    });
    EXPECT_EQ(p.getPriorityImageUrl(), u"u1");
    EXPECT_TRUE(p.hasImages());
    EXPECT_EQ(Plant(1, u"c"_qs, u"l"_qs).getPriorityImageUrl(), u"");
    EXPECT_FALSE(Plant(1, u"c"_qs, u"l"_qs).hasImages());
    const Plant emptyEntry = plantWith([](PlantArgs &a) { a.image_leaf_url = {QString()}; });
    EXPECT_TRUE(emptyEntry.hasImages());
    EXPECT_EQ(emptyEntry.getPriorityImageUrl(), u"");
}
