// The leaderboards against the local cloud: the signed-in player's best scores
// of all time and of the week, the weekly row overwritten in a new week, the
// lists with their player data, and no score written in another's name.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "domain/core/db_time.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"
#include "infrastructure/repositories/highscore/relate_highscore_repository_supabase_impl.h"

using hortana::domain::UserScore;
using hortana::infrastructure::RelateHighscoreRepositorySupabaseImpl;
using hortana::test::awaitTask;

class RepoHighscoreTest : public hortana::test::CloudClientTest
{
protected:
    static QString row(const QString &table, const QString &userId)
    {
        return sqlValue(u"SELECT points || '/' || game_type FROM %1 WHERE user_id = '%2'"_qs.arg(table, userId));
    }
    static const UserScore *find(const QList<UserScore> &scores, const QString &userId)
    {
        for (const UserScore &score : scores)
            if (score.userId == userId)
                return &score;
        return nullptr;
    }
};

TEST_F(RepoHighscoreTest, BestScoresKeptAndTheWeeklyRowResetInANewWeek)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"hs-i"_qs);
    RelateHighscoreRepositorySupabaseImpl scores(*ida);
    const QString allTime = u"relate_highscore_all_time"_qs;
    const QString weekly = u"relate_highscore_this_week"_qs;

    ASSERT_TRUE(awaitTask(scores.updateRelateHighscore(50, u"compare"_qs)));
    EXPECT_EQ(row(allTime, idaUser.id), u"50/compare"_qs);
    EXPECT_EQ(row(weekly, idaUser.id), u"50/compare"_qs);

    ASSERT_TRUE(awaitTask(scores.updateRelateHighscore(30, u"text"_qs))); // beats neither
    EXPECT_EQ(row(allTime, idaUser.id), u"50/compare"_qs);
    EXPECT_EQ(row(weekly, idaUser.id), u"50/compare"_qs);

    ASSERT_TRUE(awaitTask(scores.updateRelateHighscore(70, std::nullopt))); // beats both
    EXPECT_EQ(row(allTime, idaUser.id), u"70/"_qs);
    EXPECT_EQ(row(weekly, idaUser.id), u"70/compare"_qs); // the weekly row keeps its game type

    // Last week's row: a lower score of this week overwrites it.
    sql(u"UPDATE relate_highscore_this_week SET \"timestamp\" = now() - interval '8 days' WHERE user_id = '%1'"_qs.arg(
        idaUser.id));
    ASSERT_TRUE(awaitTask(scores.updateRelateHighscore(10, u"image"_qs)));
    EXPECT_EQ(row(weekly, idaUser.id), u"10/compare"_qs);
    EXPECT_EQ(row(allTime, idaUser.id), u"70/"_qs);

    // The player's own entry in both lists; no nickname reads as "Unknown".
    const QList<UserScore> week = awaitTask(scores.getRelateHighscoreThisWeek());
    const UserScore *mine = find(week, idaUser.id);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->points, 10);
    EXPECT_EQ(mine->nickname, u"Unknown"_qs);
    EXPECT_EQ(mine->avatarUrl, QString());
    const QList<UserScore> ever = awaitTask(scores.getRelateHighscoreAllTime());
    ASSERT_NE(find(ever, idaUser.id), nullptr);
    EXPECT_EQ(find(ever, idaUser.id)->gameType, QString());
    for (qsizetype i = 1; i < ever.size(); ++i)
        EXPECT_GE(ever[i - 1].points, ever[i].points);
}

TEST_F(RepoHighscoreTest, OldWeeksAreNotListedAndBlockedPlayersAreHidden)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"hs-l"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"hs-m"_qs);
    const auto bob = client();
    const hortana::test::TestUser bobUser = signedInUser(*bob, u"hs-n"_qs);
    RelateHighscoreRepositorySupabaseImpl eveScores(*eve);
    RelateHighscoreRepositorySupabaseImpl bobScores(*bob);
    ASSERT_TRUE(awaitTask(eveScores.updateRelateHighscore(1000000, u"mandala"_qs)));
    ASSERT_TRUE(awaitTask(bobScores.updateRelateHighscore(999999, u"TCG"_qs)));
    sql(u"UPDATE relate_highscore_this_week SET \"timestamp\" = now() - interval '8 days' WHERE user_id = '%1'"_qs.arg(
        bobUser.id));

    RelateHighscoreRepositorySupabaseImpl idaScores(*ida);
    EXPECT_NE(find(awaitTask(idaScores.getRelateHighscoreThisWeek()), eveUser.id), nullptr);
    EXPECT_EQ(find(awaitTask(idaScores.getRelateHighscoreThisWeek()), bobUser.id), nullptr);
    EXPECT_NE(find(awaitTask(idaScores.getRelateHighscoreAllTime()), bobUser.id), nullptr);

    hortana::infrastructure::UserBlockSupabaseDataSource blocks(*ida);
    ASSERT_TRUE(awaitTask(blocks.blockUser(eveUser.id, false, false)).success);
    EXPECT_EQ(find(awaitTask(idaScores.getRelateHighscoreThisWeek()), eveUser.id), nullptr);
    EXPECT_EQ(find(awaitTask(idaScores.getRelateHighscoreAllTime()), eveUser.id), nullptr);
}

TEST_F(RepoHighscoreTest, NoScoreWithoutASessionOrInAnothersName)
{
    const auto anon = client();
    RelateHighscoreRepositorySupabaseImpl anonScores(*anon);
    EXPECT_FALSE(awaitTask(anonScores.updateRelateHighscore(5, std::nullopt)));

    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"hs-f"_qs);
    const auto eve = client();
    (void)signedInUser(*eve, u"hs-g"_qs);
    EXPECT_THROW((void)awaitTask(eve->execute(CloudQuery::from(u"relate_highscore_all_time"_qs)
                                                  .insert(Json{{"user_id", idaUser.id.toStdString()}, {"points", 1}}))),
                 hortana::infrastructure::CloudServiceError);
    RelateHighscoreRepositorySupabaseImpl idaScores(*ida);
    ASSERT_TRUE(awaitTask(idaScores.updateRelateHighscore(5, std::nullopt)));
    (void)awaitTask(eve->execute(CloudQuery::from(u"relate_highscore_all_time"_qs)
                                     .update(Json{{"points", 0}})
                                     .eq(u"user_id"_qs, idaUser.id)));
    EXPECT_EQ(row(u"relate_highscore_all_time"_qs, idaUser.id), u"5/"_qs);
}

TEST(RepoHighscoreWeekTest, WeekStartsOnLocalMonday)
{
    const struct
    {
        QDateTime now;
        QDate monday;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 16), QTime(15, 0), Qt::LocalTime), QDate(2026, 12, 14)}, // Wednesday
        {QDateTime(QDate(2026, 12, 14), QTime(0, 0), Qt::LocalTime), QDate(2026, 12, 14)},  // Monday midnight
        {QDateTime(QDate(2026, 12, 20), QTime(23, 59), Qt::LocalTime), QDate(2026, 12, 14)}, // Sunday night
    };
    for (const auto &c : cases) {
        const QString expected = hortana::domain::DbTime::iso(QDateTime(c.monday, QTime(0, 0), Qt::LocalTime));
        EXPECT_EQ(RelateHighscoreRepositorySupabaseImpl::weekStartIso(c.now), expected) << c.now.toString().toStdString();
    }
}
