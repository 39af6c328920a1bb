// The favourites kept on the device and in the cloud: the later whole-second
// stamp wins from each trigger of a run (a local change, a cloud change, the
// connection coming back, a new watch), equal seconds copy nothing, and the
// streams follow the signed-in user.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/settled_at_end.h"

#include "domain/core/db_failure.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_multisource_repository_impl.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_local_impl.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_supabase_impl.h"

#include <QTemporaryDir>
#include <QTest>

using hortana::test::awaitTask;
namespace domain = hortana::domain;
namespace infra = hortana::infrastructure;

namespace {

// One device: its database file, its cloud client and its connection.
struct Device
{
    explicit Device(infra::SupabaseCloudService &cloudService, bool startOnline = true)
        : online(startOnline), cloud(cloudService), database(infra::db::openConnection(dir.path())),
          local(database, [this] { return userId(); }), remote(cloudService, [this] { return userId(); }),
          repository([this] { return online; }, local, remote, [this] { return userId(); })
    {
        QObject::connect(&repository, &domain::FavoritePlantsRepository::favoritePlantsChanged, &repository,
                         [this](const domain::Result<QList<qint64>> &value) {
                             if (value)
                                 seen = *value;
                             ++deliveries;
                         });
        QObject::connect(&remote, &domain::FavoritePlantsRepository::favoritePlantsChanged, &remote,
                         [this](const domain::Result<QList<qint64>> &value) {
                             if (value)
                                 cloudSeen = *value;
                         });
    }

    [[nodiscard]] QString userId() const
    {
        const auto session = cloud.auth().currentSession();
        return session ? session->user.id : QString();
    }
    [[nodiscard]] QList<qint64> localList() { return *awaitTask(local.getFavoritePlants()); }

    QTemporaryDir dir;
    bool online;
    infra::SupabaseCloudService &cloud;
    infra::db::LocalDriftDatabase database;
    infra::FavoritePlantsRepositoryLocalImpl local;
    infra::FavoritePlantsRepositorySupabaseImpl remote;
    infra::FavoritePlantsMultisourceRepositoryImpl repository;
    QList<qint64> seen;
    // The last list the cloud's stream brought.
    QList<qint64> cloudSeen;
    int deliveries = 0;
    // Last, so it goes first: a run the test's last change started ends before the repositories go.
    hortana::test::SettledAtEnd settled{{&cloud}, {&database}};
};

QDateTime at(int secs, int ms = 0)
{
    return QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0), Qt::UTC).addSecs(secs).addMSecs(ms);
}

} // namespace

class FavoritePlantsSyncTest : public hortana::test::CloudClientTest
{
protected:
    static QString cloudList(const QString &userId)
    {
        return sqlValue(u"SELECT favorite_plants::text FROM favorites WHERE user_id = '"_qs + userId + u"'"_qs);
    }
    static QString cloudStamp(const QString &userId)
    {
        return sqlValue(u"SELECT to_char(\"timestamp\" AT TIME ZONE 'UTC', 'HH24:MI:SS.MS') FROM favorites "
                        "WHERE user_id = '"_qs + userId + u"'"_qs);
    }
    static void setCloud(const QString &userId, const QString &list, const QDateTime &stamp)
    {
        sql(u"INSERT INTO favorites (user_id, \"timestamp\", favorite_plants) VALUES ('%1', '%2', '%3') "
            "ON CONFLICT (user_id) DO UPDATE SET \"timestamp\" = excluded.\"timestamp\", "
            "favorite_plants = excluded.favorite_plants"_qs.arg(userId, stamp.toString(Qt::ISODateWithMs), list));
    }
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 15000); }
};

TEST_F(FavoritePlantsSyncTest, NeitherSideHasARowThenALocalChangeReachesTheCloud)
{
    const auto cloud = client();
    const auto user = signedInUser(*cloud, u"fav-local"_qs);
    Device device(*cloud);
    // No row anywhere: an empty list, and reading the missing local row does not fail.
    ASSERT_TRUE(waitFor([&] { return device.deliveries > 0; }));
    EXPECT_TRUE(device.seen.isEmpty());
    EXPECT_TRUE(device.localList().isEmpty());
    EXPECT_TRUE(awaitTask(device.repository.syncLocalAndRemoteDB()).has_value());
    EXPECT_EQ(cloudList(user.id), QString());
    // The cloud's single-row read of a missing row is a failure value.
    EXPECT_FALSE(awaitTask(device.remote.getFavoritePlants()).has_value());

    ASSERT_TRUE(awaitTask(device.repository.updateFavoritePlants({5, 3, 8}, at(5, 700))).has_value());
    EXPECT_TRUE(waitFor([&] { return device.seen == QList<qint64>{5, 3, 8}; }));
    EXPECT_TRUE(waitFor([&] { return cloudList(user.id) == u"[5, 3, 8]"_qs; })) << cloudList(user.id).toStdString();
    // The local row holds whole seconds, and that stamp travels with the list.
    EXPECT_EQ(cloudStamp(user.id), u"10:00:05.000"_qs);
}

TEST_F(FavoritePlantsSyncTest, ACloudChangeFromAnotherDeviceReachesTheLocalRow)
{
    const auto cloud = client();
    const auto user = signedInUser(*cloud, u"fav-cloud"_qs);
    const auto other = client();
    (void)awaitTask(other->auth().signInWithPassword(user.email, user.password));
    Device device(*cloud);
    Device phone(*other);
    ASSERT_TRUE(awaitTask(device.repository.updateFavoritePlants({1}, at(1))).has_value());
    ASSERT_TRUE(waitFor([&] { return cloudList(user.id) == u"[1]"_qs; }));
    ASSERT_TRUE(waitFor([&] { return phone.localList() == QList<qint64>{1}; }));

    // The phone's later change wins on the desktop, through the cloud's stream.
    ASSERT_TRUE(awaitTask(phone.repository.updateFavoritePlants({1, 2}, at(9))).has_value());
    EXPECT_TRUE(waitFor([&] { return device.localList() == QList<qint64>{1, 2}; }));
    EXPECT_TRUE(waitFor([&] { return device.seen == QList<qint64>{1, 2}; }));
    EXPECT_EQ(awaitTask(device.local.getLastModifiedTimestamp())->toSecsSinceEpoch(), at(9).toSecsSinceEpoch());
}

TEST_F(FavoritePlantsSyncTest, OfflineChangesWaitForTheConnectionAndTheLaterSecondWins)
{
    const auto cloud = client();
    const auto user = signedInUser(*cloud, u"fav-offline"_qs);
    Device device(*cloud, false);
    setCloud(user.id, u"[7]"_qs, at(20));

    // Offline the local change stays local, and the watched list still updates.
    ASSERT_TRUE(awaitTask(device.repository.updateFavoritePlants({4}, at(30))).has_value());
    // The run the change started has ended, offline, without writing.
    EXPECT_TRUE(waitFor([&] { return device.seen == QList<qint64>{4} && !device.repository.syncRunning(); }));
    EXPECT_EQ(cloudList(user.id), u"[7]"_qs);

    // Coming online runs the synchronisation: the local list is later and replaces the cloud's whole.
    device.online = true;
    device.repository.connectivityChanged(true);
    EXPECT_TRUE(waitFor([&] { return cloudList(user.id) == u"[4]"_qs; }));
    EXPECT_EQ(cloudStamp(user.id), u"10:00:30.000"_qs);
}

TEST_F(FavoritePlantsSyncTest, ANewWatchRunsTheSynchronisationAndEqualSecondsCopyNothing)
{
    const auto cloud = client();
    const auto user = signedInUser(*cloud, u"fav-watch"_qs);
    Device device(*cloud, false);
    ASSERT_TRUE(awaitTask(device.local.updateFavoritePlants({1, 2}, at(5))).has_value());

    // The cloud's stamp lies in the same second: nothing is copied either way.
    setCloud(user.id, u"[9]"_qs, at(5, 900));
    device.online = true;
    EXPECT_TRUE(awaitTask(device.repository.syncLocalAndRemoteDB()).has_value());
    EXPECT_EQ(device.localList(), (QList<qint64>{1, 2}));
    EXPECT_EQ(cloudList(user.id), u"[9]"_qs);

    // A later cloud row, written while the device was offline, comes with the next watch.
    device.online = false;
    setCloud(user.id, u"[9, 10]"_qs, at(6, 100));
    // Once the stream has brought it and the runs it started have ended (a run begun before
    // the connection went may still copy it).
    ASSERT_TRUE(waitFor([&] { return device.cloudSeen == QList<qint64>{9, 10} && !device.repository.syncRunning(); }));
    device.online = true;
    device.repository.watchFavoritePlants();
    EXPECT_TRUE(waitFor([&] { return device.localList() == QList<qint64>{9, 10}; }));
    EXPECT_TRUE(waitFor([&] { return device.seen == QList<qint64>{9, 10}; }));
    EXPECT_EQ(awaitTask(device.local.getLastModifiedTimestamp())->toSecsSinceEpoch(), at(6).toSecsSinceEpoch());
}

TEST_F(FavoritePlantsSyncTest, StreamsFollowTheUserAfterAUserChange)
{
    const auto cloud = client();
    const auto first = signedInUser(*cloud, u"fav-user-a"_qs);
    Device device(*cloud);
    ASSERT_TRUE(awaitTask(device.repository.updateFavoritePlants({11}, at(1))).has_value());
    ASSERT_TRUE(waitFor([&] { return cloudList(first.id) == u"[11]"_qs; }));

    const auto second = signedInUser(*cloud, u"fav-user-b"_qs);
    setCloud(second.id, u"[22, 23]"_qs, at(2));
    device.repository.userChanged();
    // The new user's cloud row arrives in the new user's local row, and is what the app sees.
    EXPECT_TRUE(waitFor([&] { return device.localList() == QList<qint64>{22, 23}; }));
    EXPECT_TRUE(waitFor([&] { return device.seen == QList<qint64>{22, 23}; }));
    // A later cloud change of the new user arrives through the renewed stream.
    setCloud(second.id, u"[24]"_qs, at(3));
    EXPECT_TRUE(waitFor([&] { return device.seen == QList<qint64>{24}; }));
    EXPECT_EQ(cloudList(first.id), u"[11]"_qs);
}

TEST_F(FavoritePlantsSyncTest, EachUserReachesOnlyTheirOwnRow)
{
    const auto owner = client();
    const auto a = signedInUser(*owner, u"fav-own-a"_qs);
    setCloud(a.id, u"[1, 2]"_qs, at(1));
    const auto stranger = client();
    (void)signedInUser(*stranger, u"fav-own-b"_qs);

    CloudQuery read = CloudQuery::from(u"favorites"_qs);
    read.select().eq(u"user_id"_qs, hortana::infrastructure::FilterValue(a.id));
    EXPECT_TRUE(awaitTask(stranger->list(std::move(read))).empty());
    CloudQuery overwrite = CloudQuery::from(u"favorites"_qs);
    overwrite.upsert(Json{{"user_id", a.id.toStdString()}, {"timestamp", "2030-01-01 00:00:00.000Z"}, {"favorite_plants", Json::array()}});
    EXPECT_THROW((void)awaitTask(stranger->execute(std::move(overwrite))), hortana::infrastructure::CloudServiceError);
    EXPECT_EQ(cloudList(a.id), u"[1, 2]"_qs);
    // A list of anything but whole numbers is refused.
    CloudQuery bad = CloudQuery::from(u"favorites"_qs);
    bad.upsert(Json{{"user_id", a.id.toStdString()}, {"timestamp", "2030-01-01 00:00:00.000Z"}, {"favorite_plants", Json::array({1.5})}});
    EXPECT_THROW((void)awaitTask(owner->execute(std::move(bad))), hortana::infrastructure::CloudServiceError);
    EXPECT_EQ(cloudList(a.id), u"[1, 2]"_qs);
}
