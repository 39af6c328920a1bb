// The plant duel's question kinds, their checks and their turn.
#include "domain/games/plant_duel.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

const DuelQuestionConfig &kind(EnumGameDuelQuestion wanted)
{
    for (const DuelQuestionConfig &config : duelQuestions()) {
        if (config.kind == wanted)
            return config;
    }
    throw std::logic_error("no such kind");
}

Plant plantWithFruitCycle(qint64 id, qint64 years)
{
    PlantArgs args;
    args.fruits_after_years = years;
    args.category = u"B"_qs;
    return Plant(id, u"Plant %1"_qs.arg(id), u"Planta %1"_qs.arg(id), args);
}

// Hands out the given indexes in turn.
DuelQuestionGenerator::RandomIndex sequence(QList<int> indexes)
{
    auto shared = std::make_shared<QList<int>>(std::move(indexes));
    auto next = std::make_shared<int>(0);
    return [shared, next](int bound) { return shared->at((*next)++ % shared->size()) % bound; };
}

} // namespace

TEST(PlantDuelTest, TheKindsCheckTheirDifferences)
{
    using K = EnumGameDuelQuestion;
    struct Case
    {
        K kind;
        double left;
        double right;
        bool accepted;
    };
    const Case cases[] = {
        {K::tFRUITCYCLE, 3, 8, true},   // d 5 >= 2, 5/8 >= 0.2, 5/3 <= 5
        {K::tFRUITCYCLE, 1, 7, false},  // 6/1 > 5
        {K::tFRUITCYCLE, 1, 6, true},   // 5/1 is still allowed
        {K::other_use, 2, 5, false},    // d 3 < 4
        {K::other_use, 2, 6, true},
        {K::tGROWRATE, 10, 11, false},  // d 1 < 2
        {K::tHEIGHT, 10, 15, false},    // 5/15 < 0.4
        {K::tHEIGHT, 9, 15, true},      // 6/15 = 0.4
        {K::tnectar, 0, 5, false},      // a missing value counts as 0
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DuelQuestionGenerator::acceptable(kind(c.kind), c.left, c.right), c.accepted)
            << duelKindName(c.kind).toStdString() << " " << c.left << "/" << c.right;
    }
    // Earlier fruit wins; equal values give the right plant.
    EXPECT_EQ(DuelQuestionGenerator::correctIndexFor(kind(K::tFRUITCYCLE), 3, 8), 0);
    EXPECT_EQ(DuelQuestionGenerator::correctIndexFor(kind(K::tFRUITCYCLE), 8, 3), 1);
    EXPECT_EQ(DuelQuestionGenerator::correctIndexFor(kind(K::tGROWRATE), 8, 3), 0);
    EXPECT_EQ(DuelQuestionGenerator::correctIndexFor(kind(K::tGROWRATE), 4, 4), 1);
}

TEST(PlantDuelTest, AFruitCycleQuestionSkipsUnfairPairs)
{
    DuelQuestionGenerator::setPosition(6); // the fruit cycle row
    const QList<Plant> plants{plantWithFruitCycle(1, 1), plantWithFruitCycle(2, 7), plantWithFruitCycle(3, 3),
                              plantWithFruitCycle(4, 8)};
    // Same plant, then 1 against 7, then 8 against 3.
    const DuelQuestion question = DuelQuestionGenerator::generate(plants, sequence({0, 0, 0, 1, 3, 2}));
    EXPECT_EQ(question.kindName, u"tFRUITCYCLE"_qs);
    EXPECT_EQ(question.left.plantId(), 4);
    EXPECT_EQ(question.right.plantId(), 3);
    EXPECT_EQ(question.leftValue, 8);
    EXPECT_EQ(question.rightValue, 3);
    EXPECT_EQ(question.correctIndex, 1);
    EXPECT_EQ(question.config.labelKey, u"tDUEL_FRUITS_EARLIER"_qs);
}

TEST(PlantDuelTest, WithoutAFairPairTheNextDrawStandsUnchecked)
{
    DuelQuestionGenerator::setPosition(0);
    const QList<Plant> same{plantWithFruitCycle(1, 3), plantWithFruitCycle(2, 3)};
    const DuelQuestion question = DuelQuestionGenerator::generate(same, sequence({0}));
    EXPECT_EQ(question.left.plantId(), 1);
    EXPECT_EQ(question.right.plantId(), 1);
    EXPECT_EQ(question.correctIndex, 1);
}

TEST(PlantDuelTest, KindsFollowInTurnAcrossGames)
{
    const QList<Plant> plants{plantWithFruitCycle(1, 3), plantWithFruitCycle(2, 8)};
    DuelQuestionGenerator::setPosition(10);
    QStringList kinds;
    for (int i = 0; i < 4; ++i)
        kinds << DuelQuestionGenerator::generate(plants).kindName;
    EXPECT_EQ(kinds, (QStringList{u"tMOISTMIN"_qs, u"tMOISTMAX"_qs, u"tGROWRATE"_qs, u"tSHADOWTOLERANCE"_qs}));
    EXPECT_EQ(DuelQuestionGenerator::position(), 2);
    EXPECT_EQ(duelQuestions().size(), 12);
}

TEST(PlantDuelTest, PointsShrinkWithTimeAndPlantsMustBePublicLayers)
{
    EXPECT_EQ(duelPointsFor(0), 200);
    EXPECT_EQ(duelPointsFor(1230), 188);
    EXPECT_EQ(duelPointsFor(14999), 51);
    EXPECT_EQ(duelPointsFor(15000), 50);
    EXPECT_EQ(duelPointsFor(600000), 50);

    const auto plant = [](qint64 id, QString category, QString permission) {
        PlantArgs args;
        args.category = std::move(category);
        args.read_permission = std::move(permission);
        return Plant(id, u"p"_qs, u"p"_qs, args);
    };
    const QList<Plant> eligible = duelEligiblePlants({plant(1, u"A"_qs, u"P"_qs), plant(2, u"d2"_qs, u"P"_qs),
                                                      plant(3, u"E"_qs, u"P"_qs), plant(4, u""_qs, u"P"_qs),
                                                      plant(5, u"B"_qs, u"U"_qs), plant(6, u"c"_qs, u"P"_qs)});
    QList<qint64> ids;
    for (const Plant &p : eligible)
        ids << p.plantId();
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 6}));
}
