// Other users' public columns against the local cloud: names, pictures and
// ranks are readable by every signed-in user through users_public, embedded
// in the leaderboards; private columns and writes stay out of reach.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/repositories/highscore/relate_highscore_repository_supabase_impl.h"

using hortana::infrastructure::RelateHighscoreRepositorySupabaseImpl;
using hortana::test::awaitTask;

class RepoUsersPublicTest : public hortana::test::CloudClientTest
{
};

TEST_F(RepoUsersPublicTest, OthersSeePublicColumnsOnly)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"pub-i"_qs);
    sql(u"UPDATE users SET nickname = 'Ida Plays', avatar_url = 'https://a/i.jpg', usage_time = 42, mossbits = 900 "
        "WHERE id = '%1'"_qs.arg(idaUser.id));
    const auto eve = client();
    (void)signedInUser(*eve, u"pub-e"_qs);

    const std::optional<Json> seen = awaitTask(eve->maybeSingle(
        CloudQuery::from(u"users_public"_qs).select(u"*"_qs).eq(u"id"_qs, idaUser.id)));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ((*seen)["nickname"], "Ida Plays");
    EXPECT_EQ((*seen)["usage_time"], 42);
    for (const char *hidden : {"email", "mossbits", "device_info", "referral_code", "referred_by", "first_name"})
        EXPECT_FALSE(seen->contains(hidden)) << hidden;
    EXPECT_THROW((void)awaitTask(eve->list(CloudQuery::from(u"users_public"_qs).select(u"email"_qs))),
                 hortana::infrastructure::CloudServiceError);
    // The table itself still shows only one's own row.
    EXPECT_FALSE(awaitTask(eve->maybeSingle(CloudQuery::from(u"users"_qs).eq(u"id"_qs, idaUser.id))).has_value());

    // The view is read-only, whoever asks.
    EXPECT_THROW((void)awaitTask(eve->execute(CloudQuery::from(u"users_public"_qs)
                                                  .update(Json{{"nickname", "Eve was here"}})
                                                  .eq(u"id"_qs, idaUser.id))),
                 hortana::infrastructure::CloudServiceError);
    EXPECT_THROW((void)awaitTask(ida->execute(CloudQuery::from(u"users_public"_qs)
                                                  .update(Json{{"nickname", "Ida Again"}})
                                                  .eq(u"id"_qs, idaUser.id))),
                 hortana::infrastructure::CloudServiceError);
    EXPECT_EQ(sqlValue(u"SELECT nickname FROM users WHERE id = '%1'"_qs.arg(idaUser.id)), u"Ida Plays"_qs);
    const auto anon = client();
    EXPECT_THROW((void)awaitTask(anon->list(CloudQuery::from(u"users_public"_qs))),
                 hortana::infrastructure::CloudServiceError);

    // Leaderboards name other players.
    RelateHighscoreRepositorySupabaseImpl idaScores(*ida);
    ASSERT_TRUE(awaitTask(idaScores.updateRelateHighscore(2000000, u"mandala"_qs)));
    RelateHighscoreRepositorySupabaseImpl eveScores(*eve);
    for (const QList<hortana::domain::UserScore> &list :
         {awaitTask(eveScores.getRelateHighscoreThisWeek()), awaitTask(eveScores.getRelateHighscoreAllTime())}) {
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const hortana::domain::UserScore &s) { return s.userId == idaUser.id; });
        ASSERT_NE(it, list.end());
        EXPECT_EQ(it->nickname, u"Ida Plays"_qs);
        EXPECT_EQ(it->avatarUrl, u"https://a/i.jpg"_qs);
        EXPECT_EQ(it->usageTime, 42);
    }
}
