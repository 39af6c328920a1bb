// The played-games counter on the local cloud: the server counts for the caller only.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "services/games/user_stats_service.h"
#include "support/captured_logs.h"

namespace hortana::test {

// Counts finished games through the stats service and through the increment_column procedure it is
// compared with, then reads the counter back with SQL. The tests separate what the service does
// from what the server enforces: direct rpc calls carry parameters the service has no argument
// for. Each test signs in its own users, so the expected counts start at 0.
class PlayedGamesCloudTest : public CloudClientTest
{
protected:
    static qint64 playedGames(const QString &userId)
    {
        return sqlValue(u"SELECT played_games FROM users WHERE id = '%1'"_qs.arg(userId)).toLongLong();
    }
};

TEST_F(PlayedGamesCloudTest, CountsOneGameForTheCallerOnly)
{
    auto otherCloud = client();
    const TestUser other = signedInUser(*otherCloud, u"played-other"_qs);
    auto cloud = client();
    const TestUser player = signedInUser(*cloud, u"played-player"_qs);

    services::UserStatsService stats(*cloud);
    awaitTask(stats.incrementPlayedGames());
    awaitTask(stats.incrementPlayedGames());
    EXPECT_EQ(playedGames(player.id), 2);

    // A call naming another user still counts for the caller.
    infrastructure::CloudService::Json params{{"user_id", other.id.toStdString()},
                                              {"column_name", "played_games"},
                                              {"increment_by", 1}};
    // incrementPlayedGames() takes no user id, so only a direct call can name somebody else. The
    // count goes from 2 to 3 for the caller and stays 0 for the named user.
    awaitTask(cloud->rpc(u"increment_column"_qs, params));
    EXPECT_EQ(playedGames(player.id), 3);
    EXPECT_EQ(playedGames(other.id), 0);
}

TEST_F(PlayedGamesCloudTest, RefusesAnyOtherColumnOrStep)
{
    auto cloud = client();
    const TestUser player = signedInUser(*cloud, u"played-refused"_qs);
    const qint64 mossbits = sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(player.id)).toLongLong();
    // Two pairs have an acceptable step of 1 on a refused column, and two have the right column
    // with a step that is too large or negative.
    const std::pair<const char *, int> refused[] = {{"mossbits", 1}, {"played_games", 100}, {"played_games", -1},
                                                    {"usage_time", 1}};
    for (const auto &[column, step] : refused) {
        infrastructure::CloudService::Json params{
            {"user_id", player.id.toStdString()}, {"column_name", column}, {"increment_by", step}};
        EXPECT_THROW(awaitTask(cloud->rpc(u"increment_column"_qs, params)), infrastructure::CloudError) << column;
    }
    EXPECT_EQ(playedGames(player.id), 0);
    EXPECT_EQ(sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(player.id)).toLongLong(), mossbits);
}

TEST_F(PlayedGamesCloudTest, SignedOutNothingIsCalledAndNothingIsLogged)
{
    // A call would be refused by the server and its refusal logged.
    CapturedLogs logs;
    auto signedOut = client();
    services::UserStatsService stats(*signedOut);
    awaitTask(stats.incrementPlayedGames());
    EXPECT_TRUE(logs.errors().isEmpty()) << logs.errors().join(u'\n').toStdString();

    // The same refusal is what a call without a session would meet.
    infrastructure::CloudService::Json params{{"user_id", nullptr}, {"column_name", "played_games"}, {"increment_by", 1}};
    // This direct call does throw, so the empty log above means the service sent nothing, not that
    // the server accepted it.
    EXPECT_THROW(awaitTask(signedOut->rpc(u"increment_column"_qs, params)), infrastructure::CloudError);
}

} // namespace hortana::test
