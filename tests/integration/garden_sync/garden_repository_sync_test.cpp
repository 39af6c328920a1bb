// The garden repository against the local cloud and a real database file:
// the full pull at sign-in, what it keeps and removes, the followers that
// bring a second client's changes in, recovery after a dropped connection,
// a sign-in while offline, and waits for a pull that never ends.
#include "domain/core/next_signal.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/garden/garden_multisource_repository_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "integration/cloud_realtime/realtime_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using hortana::infrastructure::GardenMultisourceRepositoryImpl;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::SupabaseCloudService;
using hortana::test::awaitTask;
namespace db = hortana::infrastructure::db;

namespace {

class GardenRepositorySyncTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
    }
    void TearDown() override
    {
        if (repository)
            awaitTask(repository->dispose());
        repository.reset();
        database.reset();
    }

    // The repository's cloud client lives until after TearDown has disposed the repository.
    SupabaseCloudService *keep(std::unique_ptr<SupabaseCloudService> cloud)
    {
        m_clients.push_back(std::move(cloud));
        return m_clients.back().get();
    }

    void makeRepository(SupabaseCloudService &cloud, bool online = true)
    {
        repository = std::make_unique<GardenMultisourceRepositoryImpl>(
            *database, cloud, [online]() -> QCoro::Task<bool> { co_return online; },
            [this](const QString &error, const QString &) { uncaught << error; });
    }

    // The connection check of each pull answers (online) when the gate's name changes, or
    // (offline) when the gate goes: a pull waits at its start until then.
    void makeGatedRepository(SupabaseCloudService &cloud, QObject &gate)
    {
        repository = std::make_unique<GardenMultisourceRepositoryImpl>(
            *database, cloud,
            [g = &gate]() -> QCoro::Task<bool> {
                co_return (co_await hortana::domain::nextSignal(g, &QObject::objectNameChanged)).has_value();
            },
            [this](const QString &error, const QString &) { uncaught << error; });
    }

    qint64 insertRow(SupabaseCloudService &cloud, const QString &table, Json row)
    {
        const Json inserted =
            awaitTask(cloud.execute(CloudQuery::from(table).insert(std::move(row)).select(u"*"_qs).single()));
        return inserted.at("id").get<qint64>();
    }
    void link(SupabaseCloudService &cloud, qint64 plant, qint64 group)
    {
        (void)awaitTask(cloud.execute(CloudQuery::from(u"groups_of_gardenplants"_qs)
                                          .insert(Json{{"gardenplantid", plant}, {"groupid", group}})));
    }
    void localSql(const QString &statement)
    {
        awaitTask(database->run([statement](db::DbSession &s) {
            s.execute(statement, {}, {u"gardens"_qs, u"garden_plants"_qs, u"groups_of_garden_plants"_qs});
        }));
    }
    std::vector<db::Garden> localGardens() { return awaitTask(database->select(database->gardens())); }
    std::vector<db::GardenPlant> localPlants() { return awaitTask(database->select(database->gardenPlants())); }
    std::vector<db::GroupsOfGardenplantsRow> localLinks()
    {
        return awaitTask(database->select(database->groupsOfGardenPlants()));
    }
    std::optional<db::GardenPlant> localPlant(qint64 id)
    {
        for (const auto &plant : localPlants())
            if (plant.id == id)
                return plant;
        return std::nullopt;
    }
    bool waitForInitialSync(int timeoutMs = 10000)
    {
        const auto done = std::make_shared<bool>(false);
        auto waiter = [](GardenMultisourceRepositoryImpl *repo, std::shared_ptr<bool> flag) -> QCoro::Task<> {
            *flag = co_await repo->initialSync();
        };
        waiter(repository.get(), done);
        return QTest::qWaitFor([&] { return *done; }, timeoutMs);
    }

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<SupabaseCloudService>> m_clients;
    std::unique_ptr<db::LocalDriftDatabase> database;
    std::unique_ptr<GardenMultisourceRepositoryImpl> repository;
    QStringList uncaught;
};

} // namespace

TEST_F(GardenRepositorySyncTest, SignInPullsTheUsersRowsKeepsUnsyncedPlantsAndFollowsChanges)
{
    const auto seeder = client();
    const auto user = signedInUser(*seeder, u"gsync-alice"_qs);
    const auto strangerClient = client();
    const auto stranger = signedInUser(*strangerClient, u"gsync-bob"_qs);
    const qint64 garden = insertRow(*seeder, u"gardens"_qs, Json{{"user_id", user.id.toStdString()}, {"name", "Orchard"}});
    const qint64 plant = insertRow(*seeder, u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", 7}});
    const qint64 edited = insertRow(*seeder, u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", 8}});
    const qint64 group = insertRow(*seeder, u"groups"_qs, Json{{"name", "row"}, {"gardenid", garden}});
    link(*seeder, plant, group);
    const qint64 bobsGarden =
        insertRow(*strangerClient, u"gardens"_qs, Json{{"user_id", stranger.id.toStdString()}, {"name", "Bob's"}});
    const qint64 bobsPlant = insertRow(*strangerClient, u"gardenPlants"_qs, Json{{"garden_id", bobsGarden}, {"plant_id", 1}});
    const qint64 bobsGroup = insertRow(*strangerClient, u"groups"_qs, Json{{"name", "b"}, {"gardenid", bobsGarden}});
    link(*strangerClient, bobsPlant, bobsGroup);

    // What an earlier user left on this device, and the new user's offline work.
    localSql(u"INSERT INTO gardens (id, user_id, name) VALUES (999001, 'earlier-user', 'Old')"_qs);
    localSql(u"INSERT INTO garden_plants (id, garden_id, plant_id) VALUES (999002, 999001, 1)"_qs);
    localSql(u"INSERT INTO groups_of_garden_plants VALUES (999002, 5, 0)"_qs);
    localSql(u"INSERT INTO garden_plants (id, garden_id, plant_id, is_synced) VALUES (-1, %1, 3, 0)"_qs.arg(garden));
    localSql(u"INSERT INTO garden_plants (id, garden_id, plant_id, variant, is_synced) VALUES (%1, %2, 8, 'offline edit', 0)"_qs
                 .arg(edited)
                 .arg(garden));

    SupabaseCloudService *cloud = keep(client());
    makeRepository(*cloud);
    EXPECT_FALSE(repository->initialSyncDone());
    (void)awaitTask(cloud->auth().signInWithPassword(user.email, user.password));
    ASSERT_TRUE(waitForInitialSync());
    EXPECT_TRUE(repository->initialSyncDone());

    const auto gardens = localGardens();
    ASSERT_EQ(gardens.size(), 1u);
    EXPECT_EQ(gardens[0].id, garden);
    EXPECT_EQ(gardens[0].userId, user.id);
    QList<qint64> ids;
    for (const auto &row : localPlants())
        ids << row.id;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{-1, plant, edited})) << "the earlier user's synced plant is gone";
    ASSERT_TRUE(localPlant(edited));
    EXPECT_EQ(localPlant(edited)->variant, u"offline edit"_qs) << "an unsynced row is not overwritten";
    EXPECT_FALSE(localPlant(edited)->isSynced);
    const auto links = localLinks();
    ASSERT_EQ(links.size(), 1u) << "only the user's own links arrive";
    EXPECT_EQ(links[0].gardenplantId, plant);
    EXPECT_EQ(links[0].groupId, group);

    // A second client's changes arrive through the followers.
    const qint64 added = insertRow(*seeder, u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", 9}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return localPlant(added).has_value(); }, 20000));
    (void)awaitTask(seeder->execute(CloudQuery::from(u"gardens"_qs).update(Json{{"name", "Renamed"}}).eq(u"id"_qs, garden)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return localGardens().size() == 1 && localGardens()[0].name == u"Renamed"_qs; }, 20000));
    (void)awaitTask(seeder->execute(CloudQuery::from(u"gardenPlants"_qs).update(Json{{"nickname", "cloud"}}).eq(u"id"_qs, edited)));
    link(*seeder, added, group);
    EXPECT_TRUE(QTest::qWaitFor([&] { return localLinks().size() == 2; }, 20000));
    EXPECT_EQ(localPlant(edited)->variant, u"offline edit"_qs) << "the follower keeps the unsynced row too";
    EXPECT_TRUE(uncaught.isEmpty()) << uncaught.join(u'\n').toStdString();
}

// The app's window is built while the start-up still reads the kept session, which a
// keychain may take its time over: a repository made before the session has arrived pulls
// once it does, as one made after it pulls at once.
TEST_F(GardenRepositorySyncTest, AKeptSessionIsPulledForWhetherItArrivesBeforeOrAfterTheRepositoryIsBuilt)
{
    const auto seeder = client();
    const auto user = signedInUser(*seeder, u"gsync-kept"_qs);
    const qint64 garden = insertRow(*seeder, u"gardens"_qs, Json{{"user_id", user.id.toStdString()}, {"name", "Kept"}});
    for (const bool builtFirst : {true, false}) {
        SCOPED_TRACE(builtFirst ? "built before the kept session arrived" : "built after it arrived");
        localSql(u"DELETE FROM gardens"_qs);
        // An earlier run signed in and kept its session.
        auto kept = std::make_shared<MemorySessionStore>();
        (void)awaitTask(client(kept)->auth().signInWithPassword(user.email, user.password));
        SupabaseCloudService *cloud = keep(std::make_unique<SupabaseCloudService>(
            hortana::infrastructure::CloudConfig{QUrl(env().url), env().anonKey},
            std::make_unique<hortana::test::SharedSessionStore>(kept)));
        if (!builtFirst)
            awaitTask(cloud->initialize());
        makeRepository(*cloud);
        if (builtFirst)
            awaitTask(cloud->initialize());

        ASSERT_TRUE(waitForInitialSync());
        const auto gardens = localGardens();
        ASSERT_EQ(gardens.size(), 1u);
        EXPECT_EQ(gardens[0].id, garden);
        awaitTask(repository->dispose());
        repository.reset();
    }
    EXPECT_TRUE(uncaught.isEmpty()) << uncaught.join(u'\n').toStdString();
}

TEST_F(GardenRepositorySyncTest, ADroppedConnectionIsFollowedAgainAndCatchesUp)
{
    hortana::test::TcpRelay relay(quint16(QUrl(env().url).port()));
    SupabaseCloudService *cloud = keep(std::make_unique<SupabaseCloudService>(
        hortana::infrastructure::CloudConfig{QUrl(u"http://127.0.0.1:%1"_qs.arg(relay.port())), env().anonKey},
        std::make_unique<MemorySessionStore>()));
    awaitTask(cloud->initialize());
    const auto seeder = client();
    const auto user = signedInUser(*seeder, u"gsync-drop"_qs);
    const qint64 garden = insertRow(*seeder, u"gardens"_qs, Json{{"user_id", user.id.toStdString()}, {"name", "G"}});

    makeRepository(*cloud);
    (void)awaitTask(cloud->auth().signInWithPassword(user.email, user.password));
    ASSERT_TRUE(waitForInitialSync());
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.realtimeReplies() > 0; }, 20000)) << "the stream was joined";
    relay.cutAll();
    const qint64 added = insertRow(*seeder, u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", 2}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return localPlant(added).has_value(); }, 20000))
        << "the stream subscribed again after the abnormal close and read what changed";
}

TEST_F(GardenRepositorySyncTest, OfflineAtSignInCompletesTheSignalAndReadsNothing)
{
    const auto seeder = client();
    const auto user = signedInUser(*seeder, u"gsync-offline"_qs);
    (void)insertRow(*seeder, u"gardens"_qs, Json{{"user_id", user.id.toStdString()}, {"name", "Away"}});
    localSql(u"INSERT INTO gardens (id, user_id, name) VALUES (5, 'x', 'Local')"_qs);

    SupabaseCloudService *cloud = keep(client());
    makeRepository(*cloud, false);
    (void)awaitTask(cloud->auth().signInWithPassword(user.email, user.password));
    ASSERT_TRUE(waitForInitialSync());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !repository->syncRunning(); }, 20000)) << "the pull has ended";
    const auto gardens = localGardens();
    ASSERT_EQ(gardens.size(), 1u) << "the local rows stay as they were";
    EXPECT_EQ(gardens[0].name, u"Local"_qs);

    // Offline, a manual sync is not reported as done. Sign-out resets the signal; a manual
    // sync without a user completes it at once but reaches no cloud either.
    EXPECT_FALSE(awaitTask(repository->triggerManualSync()).has_value());
    awaitTask(cloud->auth().signOut());
    EXPECT_FALSE(repository->initialSyncDone());
    EXPECT_FALSE(awaitTask(repository->triggerManualSync()).has_value());
    EXPECT_TRUE(repository->initialSyncDone());
}

TEST_F(GardenRepositorySyncTest, AWaitForAPullThatDoesNotEndIsGivenUpAtSignOutAndAtTheRepositorysEnd)
{
    const auto seeder = client();
    const auto user = signedInUser(*seeder, u"gsync-given-up"_qs);
    SupabaseCloudService *cloud = keep(client());
    // The connection check answers only when the gate goes: the pull stays at its start.
    auto gate = std::make_unique<QObject>();
    makeGatedRepository(*cloud, *gate);
    auto wait = [](GardenMultisourceRepositoryImpl *repo, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
        *out = co_await repo->initialSync();
    };
    (void)awaitTask(cloud->auth().signInWithPassword(user.email, user.password));

    const auto atSignOut = std::make_shared<std::optional<bool>>();
    wait(repository.get(), atSignOut);
    ASSERT_TRUE(QTest::qWaitFor([&] { return repository->syncRunning(); }, 20000));
    EXPECT_FALSE(atSignOut->has_value()) << "the pull has not ended";
    awaitTask(cloud->auth().signOut());
    ASSERT_TRUE(QTest::qWaitFor([&] { return atSignOut->has_value(); }, 20000));
    EXPECT_FALSE(**atSignOut);

    const auto atTheEnd = std::make_shared<std::optional<bool>>();
    wait(repository.get(), atTheEnd);
    EXPECT_FALSE(atTheEnd->has_value());
    awaitTask(repository->dispose());
    repository.reset();
    ASSERT_TRUE(atTheEnd->has_value()) << "the repository's end ends the wait at once";
    EXPECT_FALSE(**atTheEnd);
    // What the gate held goes on now, with the repository gone, and must not crash.
    gate.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A sign-out stops the sync before it clears the local tables: a pull stopped while it waits
// for the connection check, or while the cloud's answers are on their way, writes nothing of
// what comes after the stop, and the next pull is not held back by the stop.
TEST_F(GardenRepositorySyncTest, APullStoppedForASignOutWritesNothingOfTheAnswersThatComeAfterTheStop)
{
    const auto seeder = client();
    const auto user = signedInUser(*seeder, u"gsync-stopped"_qs);
    const qint64 garden = insertRow(*seeder, u"gardens"_qs, Json{{"user_id", user.id.toStdString()}, {"name", "Late"}});
    auto sync = [](GardenMultisourceRepositoryImpl *repo, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
        *out = (co_await repo->triggerManualSync()).has_value();
    };
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "stopped while the cloud's answers are on their way" : "stopped at the connection check");
        SupabaseCloudService *cloud = keep(client());
        auto gate = std::make_unique<QObject>();
        makeGatedRepository(*cloud, *gate);
        (void)awaitTask(cloud->auth().signInWithPassword(user.email, user.password));
        ASSERT_TRUE(QTest::qWaitFor([&] { return repository->syncRunning(); }, 20000));

        // Let through, the pull sends its reads at once; their answers need the event loop.
        if (answered)
            gate->setObjectName(u"online"_qs);
        awaitTask(repository->stopSync());
        awaitTask(database->clearAllUserData());
        // The rest comes after the tables were cleared, while the cloud session is still
        // there (the sign-out ends it last).
        if (!answered)
            gate->setObjectName(u"online"_qs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !repository->syncRunning(); }, 20000));
        EXPECT_TRUE(localGardens().empty()) << "the stopped pull wrote its garden";
        EXPECT_FALSE(repository->initialSyncDone());

        // The next pull (a new sign-in's) writes again.
        const auto synced = std::make_shared<std::optional<bool>>();
        sync(repository.get(), synced);
        ASSERT_TRUE(repository->syncRunning());
        gate->setObjectName(u"online again"_qs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return synced->has_value(); }, 20000));
        EXPECT_TRUE(**synced);
        const auto gardens = localGardens();
        ASSERT_EQ(gardens.size(), 1u);
        EXPECT_EQ(gardens[0].id, garden);
        awaitTask(repository->dispose());
        repository.reset();
        awaitTask(database->clearAllUserData());
    }
    EXPECT_TRUE(uncaught.isEmpty()) << uncaught.join(u'\n').toStdString();
}

// Signed in while the cloud was out of reach (or its check answered too late), the pull is
// taken up again once the cloud answers; a pull that reached it is not repeated.
TEST_F(GardenRepositorySyncTest, APullThatFoundTheCloudOutOfReachRunsOnceItAnswersAgain)
{
    const auto seeder = client();
    const auto user = signedInUser(*seeder, u"gsync-back"_qs);
    const qint64 garden = insertRow(*seeder, u"gardens"_qs, Json{{"user_id", user.id.toStdString()}, {"name", "Back"}});
    SupabaseCloudService *cloud = keep(client());
    const auto online = std::make_shared<bool>(false);
    repository = std::make_unique<GardenMultisourceRepositoryImpl>(
        *database, *cloud, [online]() -> QCoro::Task<bool> { co_return *online; },
        [this](const QString &error, const QString &) { uncaught << error; });
    (void)awaitTask(cloud->auth().signInWithPassword(user.email, user.password));
    ASSERT_TRUE(waitForInitialSync(20000));
    ASSERT_FALSE(repository->syncRunning());
    EXPECT_TRUE(localGardens().empty());

    *online = true;
    repository->resumeAfterOffline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return localGardens().size() == 1 && !repository->syncRunning(); }, 20000));
    EXPECT_EQ(localGardens()[0].id, garden);
    repository->resumeAfterOffline();
    EXPECT_FALSE(repository->syncRunning()) << "the pull that reached the cloud is not repeated";
    EXPECT_TRUE(uncaught.isEmpty()) << uncaught.join(u'\n').toStdString();
}
