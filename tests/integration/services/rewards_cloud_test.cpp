// Activity rewards, usage time and achievements against the local cloud:
// caps and once-per-reference rules hold, usage reports are the caller's own
// and bounded by real time, an achievement is claimed once and the cache of
// the achievements service follows the signed-in user.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "integration/cloud_repos/repo_concurrency_fixture.h"

#include "infrastructure/repositories/json_object.h"
#include "services/achievements/user_achievements_service.h"
#include "services/rewards/activity_service.h"

using hortana::services::ActivityResult;
using hortana::services::ActivityService;
using hortana::services::UserAchievement;
using hortana::services::UserAchievementsService;
using hortana::test::awaitTask;

namespace {

// Drives activity rewards, usage reports and achievements as signed-in users and checks the
// results against rows read back with SQL. Logged activities feed the achievement tests:
// evaluate() turns them into completed goals, and claim() pays a completed goal out once, so the
// calls have to come in that order. Time is moved in two ways: an injected clock ages the
// achievements cache, while the server's usage interval is shifted by editing its report row.
// Direct table writes by a client are expected to throw.
nlohmann::ordered_json usageParams(const QString &userId, int minutes)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["user_id"] = userId.toStdString();
    params["minutes"] = minutes;
    return params;
}

} // namespace

class RewardsCloudTest : public hortana::test::CloudClientTest
{
protected:
    static QString balanceOf(const QString &userId)
    {
        // The balance stays text, so tests compare it with literals and call toInt() where they
        // need a difference.
        return sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(userId));
    }
};

TEST_F(RewardsCloudTest, ActivitiesAreRewardedWithinTheirLimits)
{
    const auto cloud = client();
    ActivityService signedOut(*cloud);
    // Without a session log() returns the skipped result instead of throwing.
    EXPECT_EQ(awaitTask(signedOut.log(u"plant_discovered"_qs, u"1"_qs)), ActivityResult::skipped());

    const hortana::test::TestUser user = signedInUser(*cloud, u"act"_qs);
    ActivityService activities(*cloud);
    const ActivityResult first = awaitTask(activities.log(u"plant_discovered"_qs, u"11"_qs));
    EXPECT_TRUE(first.awarded);
    EXPECT_EQ(first.mossbitsEarned, 1);
    EXPECT_EQ(first.xpEarned, 3);
    // The balance equals the single reward, so a new account starts at 0. The sum of 51 further
    // down builds on this 1.
    EXPECT_EQ(balanceOf(user.id), u"1"_qs);

    // The same plant is rewarded once; an unknown type never.
    const ActivityResult again = awaitTask(activities.log(u"plant_discovered"_qs, u"11"_qs));
    EXPECT_FALSE(again.awarded);
    EXPECT_EQ(again.reason, u"already_rewarded"_qs);
    EXPECT_EQ(awaitTask(activities.log(u"dancing"_qs)).reason, u"unknown_activity"_qs);

    // Ten games a day are rewarded, the eleventh reaches the cap.
    nlohmann::ordered_json points = nlohmann::ordered_json::object();
    points["points"] = 12;
    // All ten games carry the same reference and are still rewarded, so for game_played the daily
    // cap is the limit, not the reference as with plants.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(awaitTask(activities.log(u"game_played"_qs, u"relate"_qs, points)).awarded) << i;
    const ActivityResult capped = awaitTask(activities.log(u"game_played"_qs, u"relate"_qs, points));
    EXPECT_FALSE(capped.awarded);
    EXPECT_TRUE(capped.capReached);
    // 1 for the plant plus 10 games at 5 each makes 51; the capped eleventh game adds nothing.
    EXPECT_EQ(balanceOf(user.id), u"51"_qs);
    // Eleven calls were awarded, one plant and ten games, so the twelfth row comes from a call
    // that paid nothing.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_activities WHERE user_id = '%1'"_qs.arg(user.id)), u"12"_qs);

    // Nobody writes activities or balances directly.
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row["user_id"] = user.id.toStdString();
    row["activity_type"] = "plant_discovered";
    EXPECT_THROW(awaitTask(cloud->execute(CloudQuery::from(u"user_activities"_qs).insert(row))),
                 hortana::infrastructure::CloudServiceError);
}

TEST_F(RewardsCloudTest, UsageReportsAreTheCallersOwnAndBoundedByRealTime)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"usage"_qs);
    const auto other = client();
    const hortana::test::TestUser otherUser = signedInUser(*other, u"usage-o"_qs);

    // Naming another user is an error here, not a report silently counted for the caller. The 0
    // read for the other user at the end confirms that nothing was added.
    EXPECT_THROW(awaitTask(cloud->rpc(u"increment_usage_time"_qs, usageParams(otherUser.id, 3))),
                 hortana::infrastructure::CloudServiceError);
    // The first report of an account takes at most one flush interval.
    EXPECT_EQ(awaitTask(cloud->rpc(u"increment_usage_time"_qs, usageParams(user.id, 500))), 5);
    // Right after it, only the one minute of carried-over seconds.
    EXPECT_EQ(awaitTask(cloud->rpc(u"increment_usage_time"_qs, usageParams(user.id, 4))), 1);
    // Moving the server's last report time back replaces a real wait. With 4 minutes elapsed, the
    // next report of 4 is credited in full.
    sql(u"UPDATE usage_time_reports SET last_reported_at = now() - interval '4 minutes' WHERE user_id = '%1'"_qs.arg(
        user.id));
    EXPECT_EQ(awaitTask(cloud->rpc(u"increment_usage_time"_qs, usageParams(user.id, 4))), 4);
    // The stored total is the sum of the credited minutes, 5 + 1 + 4, not of the requested 508.
    EXPECT_EQ(sqlValue(u"SELECT usage_time FROM users WHERE id = '%1'"_qs.arg(user.id)), u"10"_qs);
    EXPECT_EQ(sqlValue(u"SELECT usage_time FROM users WHERE id = '%1'"_qs.arg(otherUser.id)), u"0"_qs);

    nlohmann::ordered_json forged = nlohmann::ordered_json::object();
    forged["usage_time"] = 100000;
    EXPECT_THROW(awaitTask(cloud->execute(CloudQuery::from(u"users"_qs).update(forged).eq(u"id"_qs, user.id))),
                 hortana::infrastructure::CloudServiceError);
}

TEST_F(RewardsCloudTest, AnAchievementIsClaimedOnceAndTheCacheFollowsIt)
{
    QDateTime now = QDateTime::currentDateTime();
    const auto cloud = client();
    // The clock lambda captures now by reference, so changing the variable below moves the
    // service's time without waiting. The variable has to outlive each service that uses it.
    UserAchievementsService signedOut(*cloud, [&now] { return now; });
    // Signed out, the four calls answer with 0 or an empty list and do not throw.
    EXPECT_EQ(awaitTask(signedOut.evaluate()), 0);
    EXPECT_TRUE(awaitTask(signedOut.fetchAll()).isEmpty());
    EXPECT_EQ(awaitTask(signedOut.claim(u"daily_read_3_plants"_qs)), 0);
    EXPECT_EQ(awaitTask(signedOut.unclaimedCount()), 0);

    const hortana::test::TestUser user = signedInUser(*cloud, u"ach"_qs);
    ActivityService activities(*cloud);
    for (const char *plant : {"101", "102", "103"})
        (void)awaitTask(activities.log(u"plant_discovered"_qs, QString::fromLatin1(plant)));
    UserAchievementsService achievements(*cloud, [&now] { return now; });
    EXPECT_EQ(awaitTask(achievements.claim(u"daily_read_3_plants"_qs)), 0) << "not evaluated yet";
    // evaluate() returns how many achievements this run newly completed, which is why the next run
    // gives 0 although both are still unclaimed.
    EXPECT_EQ(awaitTask(achievements.evaluate()), 2) << "the day's three plants and the first plant";
    EXPECT_EQ(achievements.lastEvaluation(), now);
    EXPECT_EQ(awaitTask(achievements.evaluate()), 0) << "completed once";
    EXPECT_EQ(awaitTask(achievements.unclaimedCount()), 2);

    const QList<UserAchievement> list = awaitTask(achievements.fetchAll());
    ASSERT_FALSE(list.isEmpty());
    const auto daily = std::find_if(list.begin(), list.end(),
                                    [](const UserAchievement &a) { return a.achievementKey == u"daily_read_3_plants"; });
    // This has to be an ASSERT, because the iterator is dereferenced right after it.
    ASSERT_NE(daily, list.end());
    EXPECT_TRUE(daily->readyToClaim());
    EXPECT_EQ(daily->currentValue, 3);
    EXPECT_EQ(daily->period, u"daily"_qs);
    EXPECT_LT(daily->periodStart, daily->periodEnd);

    // Served from the cache at 299 seconds, not at 301.
    now = now.addSecs(299);
    ASSERT_TRUE(achievements.cachedSnapshot().has_value());
    const QString before = balanceOf(user.id);
    // claim() returns the Mossbits it paid. Comparing with a balance read just before keeps the
    // check independent of what the three plants earned.
    EXPECT_EQ(awaitTask(achievements.claim(u"daily_read_3_plants"_qs)), 10);
    EXPECT_EQ(balanceOf(user.id).toInt(), before.toInt() + 10);
    const auto patched = achievements.cachedSnapshot();
    ASSERT_TRUE(patched.has_value());
    for (const UserAchievement &a : *patched)
        if (a.achievementKey == u"daily_read_3_plants") {
            EXPECT_FALSE(a.readyToClaim());
            // The injected clock runs 299 seconds ahead of real time here, so this value was
            // stamped from the service's clock and not taken from the server's.
            EXPECT_EQ(a.claimedAt, now);
            EXPECT_EQ(a.mossbits, 10);
        }
    // A second claim, also two racing ones, gives nothing.
    const auto [x, y] = hortana::test::awaitTogether(achievements.claim(u"daily_read_3_plants"_qs),
                                                     achievements.claim(u"daily_read_3_plants"_qs));
    EXPECT_EQ(x + y, 0);
    EXPECT_EQ(balanceOf(user.id).toInt(), before.toInt() + 10);
    // Two achievements were complete and one has been claimed, which leaves the first-plant one.
    EXPECT_EQ(awaitTask(achievements.unclaimedCount()), 1);
    // The claim patched the cached list but did not renew its age. 299 + 2 = 301 seconds after the
    // fetch it has expired.
    now = now.addSecs(2);
    EXPECT_FALSE(achievements.cachedSnapshot().has_value());

    // The cache is the user's: after another user signs in on the same client it is not served.
    (void)awaitTask(achievements.fetchAll());
    // Fills the cache again first, since a missing snapshot after signing out would prove nothing
    // if the cache were already empty.
    ASSERT_TRUE(achievements.cachedSnapshot().has_value());
    awaitTask(cloud->auth().signOut());
    EXPECT_FALSE(achievements.cachedSnapshot().has_value());
    (void)signedInUser(*cloud, u"ach-2"_qs);
    // Signing in again must not bring the old list back, because it belongs to the previous user.
    EXPECT_FALSE(achievements.cachedSnapshot().has_value());
}

TEST_F(RewardsCloudTest, ACombosProgressIsTheNumberOfItsPeriodsCompletedGoals)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"ach-combo"_qs);
    ActivityService activities(*cloud);
    (void)awaitTask(activities.log(u"game_played"_qs));
    (void)awaitTask(activities.log(u"comment_posted"_qs, u"c-1"_qs));
    for (const char *plant : {"201", "202", "203"})
        (void)awaitTask(activities.log(u"plant_discovered"_qs, QString::fromLatin1(plant)));
    // A note written today counts from the notes themselves.
    sql(u"INSERT INTO notes (user_id, title) VALUES ('%1', 'Mulch')"_qs.arg(user.id));
    // All activities and the note have to exist before evaluate() runs, as it counts what is
    // stored at that moment.
    UserAchievementsService achievements(*cloud);
    // Four daily goals, the daily combo they complete in the same run, and the first plant.
    EXPECT_EQ(awaitTask(achievements.evaluate()), 6);
    const QList<UserAchievement> list = awaitTask(achievements.fetchAll());
    // Gives a copy of the entry, or nothing for an unknown key, so the ASSERT below can check the
    // looked-up keys before they are dereferenced.
    const auto entry = [&](const char *key) {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const UserAchievement &a) { return a.achievementKey == QLatin1String(key); });
        return found == list.end() ? std::optional<UserAchievement>() : std::optional(*found);
    };
    ASSERT_TRUE(entry("daily_combo") && entry("weekly_combo") && entry("daily_write_note"));
    EXPECT_EQ(entry("daily_write_note")->currentValue, 1);
    // Progress counts completed goals, not single events: five activities and one note were
    // stored, but the three plants together complete one goal, which makes 4.
    EXPECT_EQ(entry("daily_combo")->currentValue, 4);
    EXPECT_TRUE(entry("daily_combo")->readyToClaim());
    // The weekly combo looks at weekly goals alone, so the four completed daily goals leave it at
    // 0.
    EXPECT_EQ(entry("weekly_combo")->currentValue, 0) << "no weekly goal is complete";
    EXPECT_FALSE(entry("weekly_combo")->completedAt.has_value());
    EXPECT_EQ(entry("green_thumb_master")->tier, u"master"_qs);
    const QString before = balanceOf(user.id);
    EXPECT_EQ(awaitTask(achievements.claim(u"daily_combo"_qs)), 25);
    EXPECT_EQ(balanceOf(user.id).toInt(), before.toInt() + 25);
}
