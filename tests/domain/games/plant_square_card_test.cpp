// The who-am-I plant card's prices, its free draw and the sun level of a sun icon's path.
#include "domain/games/plant_square_card.h"

#include <gtest/gtest.h>

#include <random>

using namespace hortana::domain;

namespace {

int costOf(const QStringList &keys)
{
    int sum = 0;
    for (const QString &key : keys)
        sum += plantCardSegmentCost(key);
    return sum;
}

} // namespace

TEST(PlantSquareCardTest, TheFreeWalkStopsAtTheFirstSegmentThatDoesNotFit)
{
    struct Case
    {
        const char *source;
        QuizRandom random;
        QStringList free;
    };
    const Case cases[] = {
        // The list's own order: 100 + 50 + 40, then pollination's 150 passes 300; the walk
        // ends there although soil type's 30 would still fit.
        {"keeps the order", [](int bound) { return bound - 1; }, {u"climate"_qs, u"light_moisture"_qs, u"root"_qs}},
        {"always the first", [](int) { return 0; },
         {u"light_moisture"_qs, u"root"_qs, u"pollination"_qs, u"soiltype"_qs}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plantCardFreeUnlocks(c.random), c.free) << c.source;
}

TEST(PlantSquareCardTest, FreeSegmentsCostAtMostThreeHundredAndNumberTwoToSix)
{
    const QStringList alwaysCovered{u"photo"_qs, u"layer"_qs, u"age"_qs, u"growrate"_qs, u"size"_qs, u"ediblerating"_qs};
    int fewest = 100;
    int most = 0;
    for (unsigned seed = 0; seed < 3000; ++seed) {
        auto engine = std::make_shared<std::mt19937>(seed);
        const QStringList free = plantCardFreeUnlocks(
            [engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*engine); });
        ASSERT_LE(costOf(free), PlantCardFreeBudget) << free.join(u',').toStdString();
        for (const QString &key : alwaysCovered)
            ASSERT_FALSE(free.contains(key)) << key.toStdString();
        fewest = std::min(fewest, int(free.size()));
        most = std::max(most, int(free.size()));
    }
    EXPECT_EQ(fewest, 2);
    EXPECT_EQ(most, 6);
}

TEST(PlantSquareCardTest, EverySegmentHasItsPriceAndAnUnknownKeyCostsNothing)
{
    ASSERT_EQ(plantCardSegments().size(), 16);
    EXPECT_EQ(plantCardSegmentCost(u"photo"_qs), 800);
    EXPECT_EQ(plantCardSegmentCost(u"soiltype"_qs), 30);
    EXPECT_EQ(plantCardSegmentCost(u"ediblerating"_qs), 250);
    EXPECT_EQ(plantCardSegmentCost(u"nothing"_qs), 0);
    for (const QString &key : plantCardFreeCandidates())
        EXPECT_GT(plantCardSegmentCost(key), 0) << key.toStdString();
}

TEST(PlantSquareCardTest, TheSunLevelIsTheLastDigitOfTheIconPath)
{
    struct Case
    {
        const char *path;
        int level;
    };
    const Case cases[] = {
        {"assets/images/sun3.png", 3}, {"assets/images/sun12.png", 2}, {"assets/images/sun.png", 0},
        {"", 0},                       {"7sun.png", 0},                {"a7.png", 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sunLevelOfPath(QString::fromLatin1(c.path)), c.level) << c.path;
}
