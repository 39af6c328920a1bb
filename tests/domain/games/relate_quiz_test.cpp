// The relate quiz's rules: the points and their label, the pairs that never repeat a plant
// of the pair before, the pool and the text hints.
#include "domain/games/relate_quiz.h"

#include <gtest/gtest.h>

#include <QSet>

#include <random>

using namespace hortana::domain;

namespace {

Plant plant(qint64 id, const QString &permission = u"P"_qs)
{
    PlantArgs args;
    args.read_permission = permission;
    return Plant(id, u"Plant %1"_qs.arg(id), u"Planta %1"_qs.arg(id), args);
}

QList<Plant> pool(int count)
{
    QList<Plant> plants;
    for (int i = 1; i <= count; ++i)
        plants << plant(i);
    return plants;
}

QuizRandom seeded(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*engine); };
}

QSet<qint64> idsOf(const QList<Plant> &plants)
{
    QSet<qint64> ids;
    for (const Plant &p : plants)
        ids.insert(p.plantId());
    return ids;
}

} // namespace

TEST(RelateQuizTest, PointsShrinkByTheTenthOfASecondAndTheLabelSignsThem)
{
    using M = EnumGameRelateGameMode;
    struct Case
    {
        M mode;
        qint64 elapsedMs;
        bool right;
        int points;
        const char *label;
    };
    const Case cases[] = {
        {M::mandala, 4560, true, 155, "+155"},
        {M::image, 4560, true, 55, "+55"},
        {M::mandala, 0, true, 200, "+200"},
        {M::mandala, 19900, true, 1, "+1"},
        {M::mandala, 19999, true, 1, "+1"},
        {M::mandala, 20000, true, 0, "0"},
        {M::image, 10000, true, 0, "0"},
        {M::image, 60000, true, 0, "0"},
        {M::image, 150, false, -200, "-200"},
        {M::mandala, 90000, false, -200, "-200"},
    };
    for (const Case &c : cases) {
        const int points = relatePointsFor(c.mode, c.elapsedMs, c.right);
        EXPECT_EQ(points, c.points) << relateGameType(c.mode).toStdString() << " after " << c.elapsedMs;
        EXPECT_EQ(relatePointsLabel(points), QString::fromLatin1(c.label)) << c.elapsedMs;
    }
}

TEST(RelateQuizTest, TheModeNamesAreTheStoredGameTypes)
{
    EXPECT_EQ(relateGameType(EnumGameRelateGameMode::image), u"image"_qs);
    EXPECT_EQ(relateGameType(EnumGameRelateGameMode::mandala), u"mandala"_qs);
    EXPECT_EQ(relateGameModeFrom(u"mandala"_qs), EnumGameRelateGameMode::mandala);
    EXPECT_EQ(relateGameModeFrom(u"image"_qs), EnumGameRelateGameMode::image);
    EXPECT_FALSE(relateGameModeFrom(u"photos"_qs));
}

TEST(RelateQuizTest, NoPairHoldsAPlantOfThePairBefore)
{
    // The smallest pool a game starts with, and a larger one.
    for (const int size : {RelateMinimumPlants, 9}) {
        const QList<Plant> plants = pool(size);
        const QuizRandom random = seeded(42 + size);
        QList<Plant> previous;
        QSet<qint64> seen;
        for (int question = 0; question < 200; ++question) {
            const QList<Plant> pair = relateNextPair(plants, previous, random);
            ASSERT_EQ(pair.size(), 2);
            EXPECT_NE(pair.at(0).plantId(), pair.at(1).plantId());
            EXPECT_FALSE(idsOf(pair).intersects(idsOf(previous))) << "question " << question << " of a pool of " << size;
            seen.unite(idsOf(pair));
            previous = pair;
        }
        EXPECT_EQ(seen.size(), size) << "every plant of the pool comes up";
    }
}

TEST(RelateQuizTest, APoolTooSmallGivesAShortPairAndNoCrash)
{
    const QuizRandom random = seeded(7);
    EXPECT_TRUE(relateNextPair({}, {}, random).isEmpty());
    EXPECT_EQ(relateNextPair(pool(1), {}, random).size(), 1);
    // Three plants less the two of the pair before leave one.
    const QList<Plant> three = pool(3);
    EXPECT_EQ(relateNextPair(three, three.mid(0, 2), random).size(), 1);
    EXPECT_EQ(relateNextPair(three, three.mid(0, 2), random).at(0).plantId(), 3);
}

TEST(RelateQuizTest, ThePoolHoldsOnlyPublicPlants)
{
    const QList<Plant> plants{plant(1), plant(2, u"U"_qs), plant(3, {}), plant(4)};
    EXPECT_EQ(idsOf(publicQuizPlants(plants)), (QSet<qint64>{1, 4}));
}

TEST(RelateQuizTest, TheTextHintsNameTheirValue)
{
    PlantArgs args;
    args.blossom_color = u"white"_qs;
    args.height = Number(2.5);
    args.age_max = 40;
    args.edible_raw = u"true"_qs;
    const Plant rich(1, u"Elder"_qs, u"Sambucus"_qs, args);
    PlantArgs bare;
    bare.edible_raw = u"false"_qs;
    const Plant plain(2, u"Yew"_qs, u"Taxus"_qs, bare);
    const auto translate = [](const QString &key) { return u"<"_qs + key + u">"_qs; };
    struct Case
    {
        const Plant &plant;
        int kind;
        const char *text;
    };
    const Case cases[] = {
        {rich, 0, "<tTOFLOWERS>: white"},
        {plain, 0, "<tTOFLOWERS>: "},
        {rich, 1, "<tHEIGHT>: 2.5"},
        {rich, 2, "<tEDIBLE_RAW>"},
        {plain, 2, "<tNOT><tEDIBLE_RAW>"},
        {rich, 3, "<tAGE_MAX>: 40"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(relateTextHintText(relateTextHint(c.plant, c.kind), translate), QString::fromLatin1(c.text))
            << c.plant.name_common().toStdString() << " kind " << c.kind;
}
