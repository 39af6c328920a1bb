// Rank hints, colours, texts and the announcement of a newly reached rank.
#include "services/statistics/user_rank_progress.h"

#include "statistics_fixtures.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace services;

TEST(StatsUserRankProgressTest, RankFiguresAtKeyUsageTimes)
{
    struct Case
    {
        qint64 minutes;
        const char *next;   // "" for none
        const char *hint;
        quint32 color;
        bool glow;
    };
    const Case cases[] = {
        {59, "GREENHORN", "tNEXT_RANK_HINT(rank=tUSAGE_TIME_GREENHORN,time=tDURATION_MIN(min=1))", 0xFFBDBDBD, false},
        {60, "NEWBIE", "tNEXT_RANK_HINT(rank=tUSAGE_TIME_NEWBIE,time=tDURATION_H(h=1))", 0xFFA5D6A7, false},
        {119, "NEWBIE", "tNEXT_RANK_HINT(rank=tUSAGE_TIME_NEWBIE,time=tDURATION_MIN(min=1))", 0xFFA5D6A7, false},
        {125, "EXPLORER", "tNEXT_RANK_HINT(rank=tUSAGE_TIME_EXPLORER,time=tDURATION_MIN(min=55))", 0xFF66BB6A, false},
        {185, "APPRENTICE", "tNEXT_RANK_HINT(rank=tUSAGE_TIME_APPRENTICE,time=tDURATION_H_MIN(h=1,min=55))",
         0xFF26A69A, false},
        {2940, "LEGEND", "tNEXT_RANK_HINT(rank=tUSAGE_TIME_LEGEND,time=tDURATION_H(h=1))", 0xFFFFC107, false},
        {3000, "", "", 0xFFFFD700, true},
        {-5, "GREENHORN", "tNEXT_RANK_HINT(rank=tUSAGE_TIME_GREENHORN,time=tDURATION_H_MIN(h=1,min=5))", 0xFFBDBDBD,
         false},
    };
    for (const Case &c : cases) {
        const auto next = getNextUserRank(c.minutes);
        EXPECT_EQ(next ? next->name : QString(), QString::fromLatin1(c.next)) << c.minutes;
        EXPECT_EQ(getNextRankHint(c.minutes, stats::echoTexts()), QString::fromLatin1(c.hint)) << c.minutes;
        EXPECT_EQ(getUserRankColor(c.minutes), c.color) << c.minutes;
        EXPECT_EQ(rankHasGlow(c.minutes), c.glow) << c.minutes;
    }
}

TEST(StatsUserRankProgressTest, RankTextJoinsNameAndEmoji)
{
    EXPECT_EQ(getUserRankStringPlusEmoji(59, stats::echoTexts()), QString());
    EXPECT_EQ(getUserRankStringPlusEmoji(125, stats::echoTexts()), u"tUSAGE_TIME_NEWBIE 🐣"_qs);
    // The veteran's emoji begins with its own blank.
    EXPECT_EQ(getUserRankStringPlusEmoji(40 * 60, stats::echoTexts()), u"tUSAGE_TIME_VETERAN  \U0001F396\uFE0F"_qs);
    EXPECT_EQ(colorForRank({u"NOBODY"_qs, 1, QString(), 0}), 0xFF9E9E9EU);
}

TEST(StatsUserRankProgressTest, AnnouncesOnlyRanksAboveTheLastCelebrated)
{
    // The first rank has index 0, which a missing value already stands for.
    EXPECT_FALSE(rankAnnouncement(60, std::nullopt, stats::echoTexts()));
    EXPECT_FALSE(rankAnnouncement(59, std::nullopt, stats::echoTexts()));

    const auto newbie = rankAnnouncement(125, std::nullopt, stats::echoTexts());
    ASSERT_TRUE(newbie);
    EXPECT_EQ(newbie->rankIndex, 1);
    EXPECT_EQ(newbie->title, u"tUSAGE_TIME_TITLE(rank=tUSAGE_TIME_NEWBIE)");
    EXPECT_EQ(newbie->body, u"tUSAGE_TIME_DESCRIPTION(hours=2)\ntUNLOCK_LEVEL");
    EXPECT_EQ(newbie->image, u"assets/avatars/newbie.jpg");
    EXPECT_FALSE(rankAnnouncement(125, 1, stats::echoTexts()));

    // A jump over several ranks announces only the highest.
    const auto seeker = rankAnnouncement(600, 2, stats::echoTexts());
    ASSERT_TRUE(seeker);
    EXPECT_EQ(seeker->rankIndex, 5);
    EXPECT_EQ(seeker->title, u"tUSAGE_TIME_TITLE(rank=tUSAGE_TIME_SEEKER)");
}

} // namespace
} // namespace hortana::test
