// The who-am-I quiz's points, its options and the hints of the text mode with their times.
#include "domain/games/who_am_i_quiz.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

Plant quizPlant(qint64 id, PlantArgs args = {})
{
    return Plant(id, u"Plant %1"_qs.arg(id), u"Planta %1"_qs.arg(id), std::move(args));
}

QList<WhoAmIHintType> typesOf(const QList<WhoAmIHint> &hints)
{
    QList<WhoAmIHintType> types;
    for (const WhoAmIHint &hint : hints)
        types << hint.type;
    return types;
}

} // namespace

TEST(WhoAmIQuizTest, PointsShrinkByTheTenthOfASecondButNeverBelowZero)
{
    using M = EnumGameWhoAmIGameMode;
    struct Case
    {
        M mode;
        qint64 elapsedMs;
        bool right;
        int points;
    };
    const Case cases[] = {
        {M::TCG, 4350, true, 857},   {M::text, 4350, true, 457}, {M::TCG, 0, true, 900},
        {M::TCG, 90000, true, 0},    {M::text, 50000, true, 0},  {M::text, 80000, true, 0},
        {M::TCG, 1000, false, -200}, {M::text, 90000, false, -200},
    };
    for (const Case &c : cases)
        EXPECT_EQ(whoAmIPointsFor(c.mode, c.elapsedMs, c.right), c.points)
            << whoAmIGameType(c.mode).toStdString() << " after " << c.elapsedMs;
}

TEST(WhoAmIQuizTest, TheModesAreStoredAsTCGAndTextAndReadAsTheRouteSpellsThem)
{
    EXPECT_EQ(whoAmIGameType(EnumGameWhoAmIGameMode::TCG), u"TCG"_qs);
    EXPECT_EQ(whoAmIGameType(EnumGameWhoAmIGameMode::text), u"text"_qs);
    EXPECT_EQ(whoAmIGameModeFrom(u"tcg"_qs), EnumGameWhoAmIGameMode::TCG);
    EXPECT_EQ(whoAmIGameModeFrom(u"text"_qs), EnumGameWhoAmIGameMode::text);
    EXPECT_FALSE(whoAmIGameModeFrom(u"cards"_qs));
}

TEST(WhoAmIQuizTest, UpToThreeDifferentNamesAreOffered)
{
    const auto first = [](int) { return 0; };
    for (const int count : {0, 1, 2, 3, 7}) {
        QList<Plant> candidates;
        for (int i = 1; i <= count; ++i)
            candidates << quizPlant(i);
        const QList<Plant> options = whoAmIOptions(candidates, first);
        EXPECT_EQ(options.size(), std::min(count, 3)) << count;
        QSet<qint64> ids;
        for (const Plant &option : options)
            ids.insert(option.plantId());
        EXPECT_EQ(ids.size(), options.size());
    }
}

TEST(WhoAmIQuizTest, TheHintsAreTheThreeUsesThenSubtitleAndSpecialtyWhenThereAreAny)
{
    using H = WhoAmIHintType;
    PlantArgs full;
    full.subtitle_common = u"The elder"_qs;
    full.specialty_text = u"Flowers for syrup"_qs;
    PlantArgs blank;
    blank.subtitle_common = u""_qs;
    PlantArgs specialtyOnly;
    specialtyOnly.specialty_text = u"Bark for dye"_qs;
    struct Case
    {
        const char *name;
        PlantArgs args;
        QList<H> types;
    };
    const Case cases[] = {
        {"both", full, {H::other, H::medicinal, H::edible, H::subtitle, H::specialty}},
        {"neither", {}, {H::other, H::medicinal, H::edible}},
        {"an empty subtitle", blank, {H::other, H::medicinal, H::edible}},
        {"the specialty only", specialtyOnly, {H::other, H::medicinal, H::edible, H::specialty}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typesOf(whoAmIHints(quizPlant(1, c.args))), c.types) << c.name;
    EXPECT_EQ(whoAmIHints(quizPlant(1, full)).at(3).text, u"The elder"_qs);
}

TEST(WhoAmIQuizTest, AHintStaysTheNewestForATimeByItsRating)
{
    using H = WhoAmIHintType;
    const auto rated = [](std::optional<Number> rating) {
        PlantArgs args;
        args.edibility_rating_zd = rating;
        args.medicine_rating_zd = rating;
        args.otheruse_rating_zd = rating;
        return quizPlant(1, args);
    };
    struct Case
    {
        std::optional<Number> rating;
        int ms;
    };
    const Case cases[] = {{std::nullopt, 2000}, {Number(0), 2000}, {Number(1.9), 2000}, {Number(2), 4000},
                          {Number(3.9), 4000},  {Number(4), 11000}, {Number(9), 11000}};
    for (const Case &c : cases) {
        const Plant p = rated(c.rating);
        for (const H type : {H::edible, H::medicinal, H::other})
            EXPECT_EQ(whoAmIHintIntervalMs(type, p), c.ms) << (c.rating ? c.rating->toDouble() : -1);
    }
    EXPECT_EQ(whoAmIHintIntervalMs(H::subtitle, rated(Number(9))), 4000);
    EXPECT_EQ(whoAmIHintIntervalMs(H::specialty, rated(std::nullopt)), 11000);
}
