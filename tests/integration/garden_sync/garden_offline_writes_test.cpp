// The garden repository's writes against the local cloud and a real database file:
// the watched list, offline garden-plant work replayed through the outbox once the
// connection is back, batch adds offline and online, the online-only garden writes, and a
// replay cut off by a stopped server and an app restart.
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/garden/garden_multisource_repository_impl.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "infrastructure/repositories/outbox/pending_operation.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/settled_at_end.h"
#include "integration/cloud_realtime/realtime_fixture.h"
#include "services/outbox/outbox_replayer.h"

#include "domain/core/db_failure.h"
#include "domain/plant/unknown_plant.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::infrastructure::GardenMultisourceRepositoryImpl;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::OutboxRepository;
using hortana::infrastructure::OutboxTargets;
using hortana::infrastructure::SupabaseCloudService;
using hortana::services::OutboxReplayer;
using hortana::services::ReplayReport;
using hortana::test::awaitTask;
namespace db = hortana::infrastructure::db;
namespace domain = hortana::domain;

namespace {

constexpr qint64 appleId = 7;

// A catalogue row with every required column filled, so local reads find the plant.
db::PlantsCompanion localCatalogueRow(qint64 id)
{
    db::PlantsCompanion plant;
    plant.visitSlots([&]<class Kind, bool nullable>(auto &slot) {
        using Value = typename Kind::Value;
        if constexpr (std::is_same_v<Value, QString>)
            slot = QStringLiteral("x");
        else if constexpr (std::is_same_v<Value, bool>)
            slot = false;
        else if constexpr (std::is_same_v<Value, double>)
            slot = 1.0;
        else if constexpr (std::is_same_v<Value, QDateTime>)
            slot = QDateTime(QDate(2024, 5, 1), QTime(12, 0));
        else
            slot = qint64{1};
    });
    plant.id = id;
    return plant;
}

template <class F, class R>
bool failsWith(const R &result)
{
    return !result.has_value() && domain::isFailure<F>(result.error());
}

template <class R>
QString messageOf(const R &result)
{
    const auto *failure = domain::failureAs<domain::UnexpectedWithMessageFailure>(result.error());
    return failure ? failure->message() : QString();
}

GardenPlant newPlant(qint64 gardenId, const QString &variant)
{
    GardenPlant::Fields f;
    f.gardenId = gardenId;
    f.plant = domain::Plant(appleId, u"Apple"_qs, u"Malus"_qs);
    f.variant = variant;
    return GardenPlant(f);
}

GardenPlant withVariant(const GardenPlant &plant, const QString &variant)
{
    GardenPlant::Changes change;
    change.variant = variant;
    return plant.copyWith(change);
}

// One installation of the app: its database file, cloud client, repository, outbox and replayer.
struct Device
{
    Device(const QString &folder, std::unique_ptr<SupabaseCloudService> client, bool *online)
        : database(std::make_unique<db::LocalDriftDatabase>(db::openConnection(folder))), cloud(std::move(client))
    {
        SupabaseCloudService *service = cloud.get();
        outbox = std::make_shared<OutboxRepository>(*database, [service]() -> std::optional<QString> {
            const auto session = service->auth().currentSession();
            return session ? std::optional(session->user.id) : std::nullopt;
        });
        repository = std::make_shared<GardenMultisourceRepositoryImpl>(
            *database, *cloud, [online]() -> QCoro::Task<bool> { co_return *online; },
            [this](const QString &error, const QString &) { uncaught << error; });
        repository->setOutbox(outbox, [online] { return *online; });
        OutboxTargets targets;
        targets.gardens = [this]() -> std::shared_ptr<domain::GardenRepository> {
            if (beforeEachReplay)
                beforeEachReplay();
            return repository;
        };
        hortana::services::ReplayConnectivity connectivity;
        connectivity.isOnline = [online] { return *online; };
        connectivity.probe = [online]() -> QCoro::Task<bool> { co_return *online; };
        replayer = std::make_unique<OutboxReplayer>(outbox, connectivity, targets, [service]() -> std::optional<QString> {
            const auto session = service->auth().currentSession();
            return session ? std::optional(session->user.id) : std::nullopt;
        });
    }
    ~Device()
    {
        (void)hortana::test::waitUntilSettled({cloud.get()}, {database.get()});
        replayer.reset();
        awaitTask(repository->dispose());
        repository.reset();
        outbox.reset();
        cloud.reset();
        database.reset();
    }

    bool waitForInitialSync()
    {
        const auto done = std::make_shared<bool>(false);
        auto waiter = [](GardenMultisourceRepositoryImpl *repo, std::shared_ptr<bool> flag) -> QCoro::Task<> {
            *flag = co_await repo->initialSync();
        };
        waiter(repository.get(), done);
        return QTest::qWaitFor([&] { return *done; }, 10000);
    }
    std::vector<db::GardenPlant> localPlants() { return awaitTask(database->select(database->gardenPlants())); }
    std::vector<db::Garden> localGardens() { return awaitTask(database->select(database->gardens())); }
    QList<hortana::infrastructure::OutboxItem> queued()
    {
        return awaitTask(outbox->getAll(cloud->auth().currentSession()->user.id));
    }
    void addCatalogue(qint64 id)
    {
        awaitTask(database->batchInsert(database->plants(), {localCatalogueRow(id)}, db::InsertMode::InsertOrReplace));
    }
    void localSql(const QString &statement)
    {
        auto job = [statement](db::DbSession &s) {
            s.execute(statement, {}, {u"gardens"_qs, u"garden_plants"_qs, u"pending_ops"_qs});
        };
        awaitTask(database->run(std::move(job)));
    }

    std::unique_ptr<db::LocalDriftDatabase> database;
    std::unique_ptr<SupabaseCloudService> cloud;
    std::shared_ptr<OutboxRepository> outbox;
    std::shared_ptr<GardenMultisourceRepositoryImpl> repository;
    std::unique_ptr<OutboxReplayer> replayer;
    std::function<void()> beforeEachReplay;
    QStringList uncaught;
};

class GardenOfflineWritesTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { device.reset(); }

    // A signed-in user with one cloud garden, and this device signed in as them after its pull.
    // `gardenFields` go into the garden's cloud row before the device starts.
    void startDevice(const QString &label, std::unique_ptr<SupabaseCloudService> client = {},
                     Json gardenFields = Json::object())
    {
        seeder = CloudClientTest::client();
        user = signedInUser(*seeder, label);
        gardenFields["user_id"] = user.id.toStdString();
        gardenFields["name"] = "Orchard";
        garden = insertRow(u"gardens"_qs, std::move(gardenFields));
        device = std::make_unique<Device>(m_dir.path(), client ? std::move(client) : CloudClientTest::client(), &online);
        device->addCatalogue(appleId);
        (void)awaitTask(device->cloud->auth().signInWithPassword(user.email, user.password));
        ASSERT_TRUE(device->waitForInitialSync());
    }
    qint64 insertRow(const QString &table, Json row)
    {
        const Json inserted =
            awaitTask(seeder->execute(CloudQuery::from(table).insert(std::move(row)).select(u"*"_qs).single()));
        return inserted.at("id").get<qint64>();
    }
    // A plant another client adds to the garden, once the device has it through the stream:
    // a barrier for what the stream brought before it.
    bool aPlantAddedElsewhereArrives()
    {
        const qint64 marker = insertRow(u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", appleId}});
        return QTest::qWaitFor([&] {
            const auto rows = device->localPlants();
            return std::any_of(rows.begin(), rows.end(), [&](const auto &row) { return row.id == marker; });
        }, 20000);
    }
    QString cloudCount(const QString &where)
    {
        return sqlValue(u"SELECT count(*) FROM public.\"gardenPlants\" WHERE "_qs + where);
    }

    QTemporaryDir m_dir;
    bool online = true;
    std::unique_ptr<SupabaseCloudService> seeder;
    hortana::test::TestUser user;
    qint64 garden = 0;
    std::unique_ptr<Device> device;
};

} // namespace

TEST_F(GardenOfflineWritesTest, TheWatchedListWaitsForTheInitialSyncAndEmitsOnlyChangedListsAfterQuiet)
{
    seeder = client();
    user = signedInUser(*seeder, u"gow-watch"_qs);
    garden = insertRow(u"gardens"_qs, Json{{"user_id", user.id.toStdString()}, {"name", "Watched"}});
    device = std::make_unique<Device>(m_dir.path(), client(), &online);
    device->addCatalogue(appleId);
    (void)awaitTask(device->cloud->auth().signInWithPassword(user.email, user.password));

    QList<QList<Garden>> lists;
    QList<bool> syncedAtEmission;
    auto watch = device->repository->watchAllGardens(domain::GardenAccessScope::own);
    QObject::connect(watch.get(), &domain::GardenListWatch::gardensChanged, [&](const QList<Garden> &gardens) {
        lists << gardens;
        syncedAtEmission << device->repository->initialSyncDone();
    });
    ASSERT_TRUE(device->waitForInitialSync());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists.isEmpty() && lists.back().size() == 1; }, 20000));
    EXPECT_TRUE(syncedAtEmission.front()) << "nothing is emitted before the initial sync";
    EXPECT_EQ(lists.back()[0].name(), u"Watched"_qs);
    EXPECT_TRUE(lists.back()[0].gardenPlants().isEmpty());
    const qsizetype settled = lists.size();

    online = false;
    QElapsedTimer clock;
    clock.start();
    const auto added = awaitTask(device->repository->addGardenPlant(newPlant(garden, u"first"_qs)));
    ASSERT_TRUE(added.has_value());
    // The change's list stands behind any list the sync still had due: it is the next one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists.size() > settled && !lists.back().isEmpty() && lists.back()[0].gardenPlants().size() == 1; }, 20000));
    EXPECT_EQ(lists.size(), settled + 1) << "one list for the change, none more for the sync";
    EXPECT_GE(clock.elapsed(), 40) << "the list waits for 50 ms of quiet";
    ASSERT_EQ(lists.back()[0].gardenPlants().size(), 1);
    EXPECT_EQ(lists.back()[0].gardenPlants()[0].fields().variant, u"first"_qs);

    // The same values written again, and a bad row: neither yields a new list, and the bad
    // row does not hold back the next real change.
    device->localSql(u"UPDATE garden_plants SET variant = variant"_qs);
    device->localSql(u"INSERT INTO garden_plants (id, garden_id, plant_id, plant_status) VALUES (-50, %1, %2, 'no-such-status')"_qs
                         .arg(garden)
                         .arg(appleId));
    // A real change after them: its list is the next one, with none of theirs before it.
    device->localSql(u"UPDATE gardens SET name = 'Renamed' WHERE id = %1"_qs.arg(garden));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists.back().isEmpty() && lists.back()[0].name() == u"Renamed"_qs; }, 20000)) << "a bad row is skipped, not fatal";
    EXPECT_EQ(lists.size(), settled + 2) << "the unchanged values and the bad row yield no list";
    EXPECT_EQ(lists.back()[0].gardenPlants().size(), 1);
    for (qsizetype i = 1; i < lists.size(); ++i)
        EXPECT_FALSE(lists[i] == lists[i - 1]) << "never the same list twice";
}

TEST_F(GardenOfflineWritesTest, AnOfflineAddReplaysIntoTheCloudAndTakesTheServerId)
{
    startDevice(u"gow-add"_qs);
    online = false;
    const auto first = awaitTask(device->repository->addGardenPlant(newPlant(garden, u"pear"_qs)));
    const auto second = awaitTask(device->repository->addGardenPlant(newPlant(garden, u"plum"_qs)));
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_EQ(first->id(), -1);
    EXPECT_EQ(second->id(), -2);
    for (const auto &row : device->localPlants())
        EXPECT_FALSE(row.isSynced);
    auto entries = device->queued();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].operation->type(), u"addGardenPlant"_qs);
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"0"_qs);

    online = true;
    const ReplayReport report = awaitTask(device->replayer->processQueue());
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.done, 2);
    EXPECT_TRUE(device->queued().isEmpty());
    const auto rows = device->localPlants();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto &row : rows) {
        EXPECT_GT(row.id, 0) << "the temporary id was swapped";
        EXPECT_TRUE(row.isSynced);
        EXPECT_EQ(cloudCount(u"id = %1 AND garden_id = %2"_qs.arg(row.id).arg(garden)), u"1"_qs);
    }
    // The second client sees the plants; the device's own follower leaves them as they are.
    const Json seen = awaitTask(seeder->list(CloudQuery::from(u"gardenPlants"_qs).select().eq(u"garden_id"_qs, garden)));
    EXPECT_EQ(seen.size(), 2u);
    // A plant another client adds is the barrier: what the stream brought of the two came first.
    ASSERT_TRUE(aPlantAddedElsewhereArrives());
    EXPECT_EQ(device->localPlants().size(), 3u) << "the realtime refetch adds no duplicate";
    EXPECT_TRUE(device->uncaught.isEmpty()) << device->uncaught.join(u'\n').toStdString();
}

TEST_F(GardenOfflineWritesTest, AnAddWhoseAnswerWasLostIsFoundByItsKeyInsteadOfInsertedTwice)
{
    startDevice(u"gow-key"_qs);
    online = false;
    const auto added = awaitTask(device->repository->addGardenPlant(newPlant(garden, u"pear"_qs)));
    ASSERT_TRUE(added.has_value());
    const auto entries = device->queued();
    ASSERT_EQ(entries.size(), 1);
    const auto *add = dynamic_cast<const hortana::infrastructure::PendingAddGardenPlantOperation *>(entries[0].operation.get());
    ASSERT_NE(add, nullptr);
    const QString key = add->clientKey();
    ASSERT_FALSE(key.isEmpty()) << "the stored entry keeps the add's key";

    // The server made the row on an earlier attempt; its answer never arrived.
    const qint64 made = insertRow(u"gardenPlants"_qs, Json{{"garden_id", garden},
                                                           {"plant_id", appleId},
                                                           {"nickname", "pear"},
                                                           {"client_key", key.toStdString()}});
    // Edited meanwhile: the replay sends the current row into the found one.
    ASSERT_TRUE(awaitTask(device->repository->editGardenPlant(withVariant(*added, u"quince"_qs))).has_value());

    online = true;
    const ReplayReport report = awaitTask(device->replayer->processQueue());
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"1"_qs) << "no second row";
    EXPECT_EQ(cloudCount(u"id = %1 AND nickname = 'quince'"_qs.arg(made)), u"1"_qs);
    const auto rows = device->localPlants();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().id, made);
    EXPECT_TRUE(rows.front().isSynced);
    EXPECT_TRUE(device->queued().isEmpty());

    // Two adds never share a key.
    online = false;
    (void)awaitTask(device->repository->addGardenPlant(newPlant(garden, u"plum"_qs)));
    (void)awaitTask(device->repository->addGardenPlant(newPlant(garden, u"fig"_qs)));
    QStringList keys;
    for (const auto &entry : device->queued())
        if (const auto *op = dynamic_cast<const hortana::infrastructure::PendingAddGardenPlantOperation *>(entry.operation.get()))
            keys << op->clientKey();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_NE(keys[0], keys[1]);
}

TEST_F(GardenOfflineWritesTest, AddEditAndRemoveOfflineLeaveTheCloudWithWhatTheUserDidLast)
{
    startDevice(u"gow-aer"_qs);
    online = false;
    const auto kept = awaitTask(device->repository->addGardenPlant(newPlant(garden, u"kept"_qs)));
    ASSERT_TRUE(kept.has_value());
    const auto edited = awaitTask(device->repository->editGardenPlant(withVariant(*kept, u"kept, edited"_qs)));
    ASSERT_TRUE(edited.has_value());
    const auto gone = awaitTask(device->repository->addGardenPlant(newPlant(garden, u"gone"_qs)));
    ASSERT_TRUE(gone.has_value());
    ASSERT_TRUE(awaitTask(device->repository->editGardenPlant(withVariant(*gone, u"gone, edited"_qs))).has_value());
    ASSERT_TRUE(awaitTask(device->repository->removeGardenPlant(*gone->id())).has_value());
    // The add, its edit and the removal replay in the order they were made.
    QStringList types;
    for (const auto &item : device->queued())
        types << item.operation->type();
    EXPECT_EQ(types, (QStringList{u"addGardenPlant"_qs, u"editGardenPlant"_qs, u"addGardenPlant"_qs,
                                  u"editGardenPlant"_qs, u"removeGardenPlant"_qs}));

    online = true;
    const ReplayReport report = awaitTask(device->replayer->processQueue());
    EXPECT_EQ(report.failed, 0);
    EXPECT_TRUE(device->queued().isEmpty());
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"1"_qs) << "no duplicate, the removed plant is gone";
    EXPECT_EQ(cloudCount(u"garden_id = %1 AND nickname = 'kept, edited'"_qs.arg(garden)), u"1"_qs)
        << "the add sent the current row, the edit included";
    const auto rows = device->localPlants();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GT(rows[0].id, 0);
    EXPECT_TRUE(rows[0].isSynced);
}

TEST_F(GardenOfflineWritesTest, RepeatedRemovalsMergeAndAnEditOfAVanishedRowIsDropped)
{
    startDevice(u"gow-merge"_qs);
    const qint64 synced = insertRow(u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", appleId}});
    const qint64 other = insertRow(u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", appleId}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return device->localPlants().size() == 2; }, 20000));
    online = false;
    ASSERT_TRUE(awaitTask(device->repository->removeGardenPlant(synced)).has_value());
    ASSERT_TRUE(awaitTask(device->repository->removeGardenPlant(synced)).has_value());
    const auto plant = awaitTask(device->repository->readGardenPlantLocal(other));
    ASSERT_TRUE(plant.has_value());
    ASSERT_TRUE(awaitTask(device->repository->editGardenPlant(withVariant(*plant, u"later"_qs))).has_value());
    ASSERT_EQ(device->queued().size(), 2u) << "the second removal replaced the first";
    device->localSql(u"DELETE FROM garden_plants WHERE id = %1"_qs.arg(other));

    online = true;
    const ReplayReport report = awaitTask(device->replayer->processQueue());
    EXPECT_EQ(report.done, 1);
    EXPECT_EQ(report.dropped, 1) << "the edit of a row that is gone";
    EXPECT_TRUE(device->queued().isEmpty());
    EXPECT_EQ(cloudCount(u"id = %1"_qs.arg(synced)), u"0"_qs);
    EXPECT_EQ(cloudCount(u"id = %1 AND nickname IS NULL"_qs.arg(other)), u"1"_qs);
}

TEST_F(GardenOfflineWritesTest, GardenWritesOnlineOnlyAndTheQueuedRemoval)
{
    startDevice(u"gow-gardens"_qs);
    online = false;
    EXPECT_TRUE(failsWith<domain::NoInternetFailure>(
        awaitTask(device->repository->createGarden(Garden::fromMap(Json{{"name", "New"}})))));
    auto local = awaitTask(device->repository->getGardenLocal(garden));
    ASSERT_TRUE(local.has_value());
    EXPECT_TRUE(failsWith<domain::NoInternetFailure>(awaitTask(device->repository->updateGarden(*local))));
    EXPECT_TRUE(device->queued().isEmpty()) << "online-only writes queue nothing";
    EXPECT_TRUE(failsWith<domain::NoInternetFailure>(awaitTask(device->repository->triggerManualSync())))
        << "a manual sync that could not reach the cloud is not reported as done";

    online = true;
    // A cover set elsewhere survives an update from a local read, which carries none.
    (void)awaitTask(seeder->execute(
        CloudQuery::from(u"gardens"_qs).update(Json{{"cover_image_url", "covers/1.jpg"}}).eq(u"id"_qs, garden)));
    Garden::Changes rename;
    rename.name = u"Orchard II"_qs;
    const auto updated = awaitTask(device->repository->updateGarden(local->copyWith(rename)));
    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(updated->name(), u"Orchard II"_qs);
    EXPECT_EQ(sqlValue(u"SELECT cover_image_url FROM public.gardens WHERE id = %1"_qs.arg(garden)), u"covers/1.jpg"_qs);
    EXPECT_EQ(device->localGardens().front().name, u"Orchard II"_qs);

    const auto strangerClient = client();
    const auto stranger = signedInUser(*strangerClient, u"gow-stranger"_qs);
    const Json theirs = awaitTask(strangerClient->execute(
        CloudQuery::from(u"gardens"_qs).insert(Json{{"user_id", stranger.id.toStdString()}, {"name", "Theirs"}}).select().single()));
    const Garden foreign = Garden::fromMap(theirs);
    EXPECT_FALSE(awaitTask(device->repository->updateGarden(foreign.copyWith(rename))).has_value());
    EXPECT_EQ(sqlValue(u"SELECT name FROM public.gardens WHERE id = %1"_qs.arg(*foreign.id())), u"Theirs"_qs);

    const auto created = awaitTask(device->repository->createGarden(Garden::fromMap(Json{{"name", "Created"}})));
    ASSERT_TRUE(created.has_value());
    ASSERT_TRUE(created->id().has_value());
    EXPECT_EQ(sqlValue(u"SELECT user_id FROM public.gardens WHERE id = %1"_qs.arg(*created->id())), user.id);
    EXPECT_EQ(device->localGardens().size(), 2u);

    online = false;
    ASSERT_TRUE(awaitTask(device->repository->removeGarden(*created->id())).has_value());
    ASSERT_TRUE(awaitTask(device->repository->removeGarden(*created->id())).has_value());
    EXPECT_EQ(device->localGardens().size(), 1u);
    ASSERT_EQ(device->queued().size(), 1u);
    EXPECT_EQ(device->queued()[0].operation->type(), u"removeGarden"_qs);
    online = true;
    EXPECT_TRUE(awaitTask(device->replayer->processQueue()).complete());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.gardens WHERE id = %1"_qs.arg(*created->id())), u"0"_qs);
    EXPECT_TRUE(awaitTask(device->repository->triggerManualSync()).has_value());
}

TEST_F(GardenOfflineWritesTest, ACreatedGardenWhoseLocalInsertFailsIsStillReportedAsCreated)
{
    startDevice(u"gow-create"_qs);
    // The next cloud ids are taken locally, so the local insert of the created garden
    // fails. Tests beside this one create gardens too: a thousand ids past the probe's
    // hold whichever of them the cloud gives this garden.
    constexpr int squatted = 1000;
    const qint64 probe = insertRow(u"gardens"_qs, Json{{"user_id", user.id.toStdString()}, {"name", "probe"}});
    (void)awaitTask(seeder->execute(CloudQuery::from(u"gardens"_qs).remove().eq(u"id"_qs, probe)));
    device->localSql(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                     "INSERT INTO gardens (id, user_id, name) SELECT %1 + i, 'someone', 'Squatter' FROM n"_qs.arg(probe)
                         .arg(squatted));

    const auto created = awaitTask(device->repository->createGarden(Garden::fromMap(Json{{"name", "Once"}})));
    ASSERT_TRUE(created.has_value()) << "a failure here would make the caller create it twice";
    ASSERT_TRUE(created->id().has_value());
    EXPECT_GT(*created->id(), probe);
    ASSERT_LE(*created->id(), probe + squatted) << "the created garden's id was no squatted one";
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.gardens WHERE name = 'Once' AND user_id = '%1'"_qs.arg(user.id)),
              u"1"_qs);
    ASSERT_TRUE(awaitTask(device->repository->triggerManualSync()).has_value());
    const auto gardens = device->localGardens();
    const auto repaired = std::find_if(gardens.begin(), gardens.end(), [&](const db::Garden &g) { return g.id == *created->id(); });
    ASSERT_NE(repaired, gardens.end());
    EXPECT_EQ(repaired->name, u"Once"_qs) << "the next pull repairs the local copy";
}

TEST_F(GardenOfflineWritesTest, AReplayCutByAStoppedServerAndAnAppRestartAppliesEveryOperationOnce)
{
    auto relay = std::make_unique<hortana::test::TcpRelay>(quint16(QUrl(env().url).port()));
    auto throughRelay = [](quint16 port) {
        auto cloud = std::make_unique<SupabaseCloudService>(
            hortana::infrastructure::CloudConfig{QUrl(u"http://127.0.0.1:%1"_qs.arg(port)), env().anonKey},
            std::make_unique<MemorySessionStore>());
        awaitTask(cloud->initialize());
        return cloud;
    };
    startDevice(u"gow-restart"_qs, throughRelay(relay->port()));
    // 20 adds, a removal (of a plant the cloud never had) between them, 30 adds: the
    // replay sends the adds on either side of the removal together.
    online = false;
    for (int i = 1; i <= 50; ++i) {
        ASSERT_TRUE(awaitTask(device->repository->addGardenPlant(newPlant(garden, u"p%1"_qs.arg(i)))).has_value());
        if (i == 20) {
            ASSERT_TRUE(awaitTask(device->repository->removeGardenPlant(987654321)).has_value());
        }
    }
    ASSERT_EQ(device->queued().size(), 51);

    // The server goes away after 21 operations, before the last 30 are sent.
    online = true;
    int replays = 0;
    device->beforeEachReplay = [&] {
        if (++replays == 3)
            relay.reset();
    };
    const ReplayReport cut = awaitTask(device->replayer->processQueue());
    EXPECT_EQ(cut.done, 21);
    EXPECT_EQ(cut.failed, 30) << "each of the rest was tried alone";
    EXPECT_FALSE(cut.complete());

    // The app restarts over the same database file; the server is back.
    device.reset();
    relay = std::make_unique<hortana::test::TcpRelay>(quint16(QUrl(env().url).port()));
    device = std::make_unique<Device>(m_dir.path(), throughRelay(relay->port()), &online);
    (void)awaitTask(device->cloud->auth().signInWithPassword(user.email, user.password));
    ASSERT_TRUE(device->waitForInitialSync());
    EXPECT_EQ(device->queued().size(), 30);
    const ReplayReport rest = awaitTask(device->replayer->processQueue());
    EXPECT_TRUE(rest.complete());
    EXPECT_EQ(rest.done, 30);

    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"50"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(DISTINCT nickname) FROM public.\"gardenPlants\" WHERE garden_id = %1"_qs.arg(garden)),
              u"50"_qs);
    const auto rows = device->localPlants();
    EXPECT_EQ(rows.size(), 50u);
    for (const auto &row : rows) {
        EXPECT_GT(row.id, 0);
        EXPECT_TRUE(row.isSynced);
    }
}

TEST_F(GardenOfflineWritesTest, TheLocalAndCloudReadsEachReadStoredRowsTheirOwnWay)
{
    // The cloud row holds the conditions the local row is given below, so a realtime
    // delivery of the row that comes after the initial sync writes the same text again.
    startDevice(u"gow-reads"_qs, {}, Json{{"soil_conditions", Json::array({"S", " K"})}});
    device->localSql(u"UPDATE gardens SET soil_conditions = 'S, K' WHERE id = %1"_qs.arg(garden));
    device->localSql(u"INSERT INTO garden_plants (id, garden_id, plant_id, plant_status) VALUES (-7, %1, %2, 'no-such-status')"_qs
                         .arg(garden)
                         .arg(appleId));
    device->localSql(u"INSERT INTO groups_of_garden_plants VALUES (-7, 3, 0)"_qs);

    const auto strict = awaitTask(device->repository->getGarden(garden));
    ASSERT_TRUE(strict.has_value());
    EXPECT_EQ(strict->fields().soilConditions, (QList<domain::SoilConditions>{domain::SoilConditions::S}));
    ASSERT_EQ(strict->gardenPlants().size(), 1);
    EXPECT_EQ(strict->gardenPlants()[0].fields().plantStatus, domain::PlantStatus::planted);
    EXPECT_EQ(strict->gardenPlants()[0].fields().groupIds.value_or(QList<qint64>{}), (QList<qint64>{3}));
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(device->repository->getGardenLocal(garden))))
        << "the tolerant reader still refuses an unknown status";

    device->localSql(u"UPDATE garden_plants SET plant_status = 'planted', geo_data = '{not json' WHERE id = -7"_qs);
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(device->repository->getGarden(garden))));
    const auto tolerant = awaitTask(device->repository->getGardenLocal(garden));
    ASSERT_TRUE(tolerant.has_value());
    EXPECT_EQ(tolerant->fields().soilConditions,
              (QList<domain::SoilConditions>{domain::SoilConditions::S, domain::SoilConditions::K}));
    ASSERT_EQ(tolerant->gardenPlants().size(), 1);
    EXPECT_FALSE(tolerant->gardenPlants()[0].fields().geoData.has_value());
    EXPECT_TRUE(tolerant->gardenPlants()[0].fields().groupIds.value_or(QList<qint64>{}).isEmpty());

    const auto missingLocal = awaitTask(device->repository->getGardenLocal(987654321));
    ASSERT_FALSE(missingLocal.has_value());
    EXPECT_EQ(messageOf(missingLocal), u"Garden not found locally: 987654321"_qs);
    const auto missingRemote = awaitTask(device->repository->getGardenRemote(987654321));
    ASSERT_FALSE(missingRemote.has_value());
    EXPECT_EQ(messageOf(missingRemote), u"Garden not found in remote: 987654321"_qs);
    EXPECT_FALSE(awaitTask(device->repository->getGardenGeoDataById(987654321)).has_value());

    const qint64 cloudPlant = insertRow(u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", 424242}});
    const auto remote = awaitTask(device->repository->getGardenRemote(garden));
    ASSERT_TRUE(remote.has_value());
    ASSERT_EQ(remote->gardenPlants().size(), 1);
    EXPECT_EQ(remote->gardenPlants()[0].id(), cloudPlant);
    EXPECT_EQ(remote->gardenPlants()[0].fields().plant, domain::unknownPlant()) << "its catalogue row is missing";
}

TEST_F(GardenOfflineWritesTest, APlantRemovedWhileItsAddWaitsForTheCloudStaysRemovedEverywhere)
{
    startDevice(u"gow-race"_qs);
    // The add runs until it waits for the cloud's answer; its row is on the device with a temporary id.
    auto adding = device->repository->addGardenPlant(newPlant(garden, u"medlar"_qs));
    const auto rows = device->localPlants();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_LT(rows.front().id, 0);
    ASSERT_TRUE(awaitTask(device->repository->removeGardenPlant(rows.front().id)).has_value());

    const auto added = awaitTask(std::move(adding));
    ASSERT_TRUE(added.has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return cloudCount(u"garden_id = %1"_qs.arg(garden)) == u"0"_qs; }, 20000))
        << "the cloud row made for the add is removed too";
    // Its realtime copy may arrive after the removal: it must not bring the plant back. A plant
    // another client adds is the barrier: what the stream brought of the raced one came first.
    ASSERT_TRUE(aPlantAddedElsewhereArrives());
    ASSERT_EQ(device->localPlants().size(), 1u) << "only the other client's plant";
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"1"_qs);
    EXPECT_TRUE(device->queued().isEmpty());
}

TEST_F(GardenOfflineWritesTest, APlantReachedByItsTemporaryIdAfterTheCloudNamedItIsEditedAndRemoved)
{
    startDevice(u"gow-stale"_qs);
    auto adding = device->repository->addGardenPlant(newPlant(garden, u"sloe"_qs));
    const auto rows = device->localPlants();
    ASSERT_EQ(rows.size(), 1u);
    const qint64 temporaryId = rows.front().id;
    ASSERT_LT(temporaryId, 0);
    const auto added = awaitTask(std::move(adding));
    ASSERT_TRUE(added.has_value() && added->id().has_value());
    ASSERT_GT(*added->id(), 0);

    // A view built before the swap still holds the temporary id.
    GardenPlant stale = withVariant(*added, u"blackthorn"_qs);
    GardenPlant::Changes oldId;
    oldId.id = std::optional<qint64>(temporaryId);
    stale = stale.copyWith(oldId);
    ASSERT_TRUE(awaitTask(device->repository->editGardenPlant(stale)).has_value());
    EXPECT_EQ(cloudCount(u"id = %1 AND nickname = 'blackthorn'"_qs.arg(*added->id())), u"1"_qs);

    ASSERT_TRUE(awaitTask(device->repository->removeGardenPlant(temporaryId)).has_value());
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"0"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return device->localPlants().empty(); }, 20000));
    EXPECT_TRUE(device->queued().isEmpty());
}

TEST_F(GardenOfflineWritesTest, ABatchAddedOfflineQueuesEachPlantWithItsRowAndReplaysThemTogether)
{
    startDevice(u"gow-batch"_qs);
    QList<QList<Garden>> lists;
    auto watch = device->repository->watchAllGardens(domain::GardenAccessScope::own);
    QObject::connect(watch.get(), &domain::GardenListWatch::gardensChanged,
                     [&](const QList<Garden> &gardens) { lists << gardens; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists.isEmpty(); }, 20000));

    online = false;
    const QStringList variants{u"hazel"_qs, u"elder"_qs, u"rowan"_qs};
    QList<GardenPlant> plants;
    for (const QString &variant : variants)
        plants.append(newPlant(garden, variant));
    const auto added = awaitTask(device->repository->addGardenPlants(plants));
    ASSERT_TRUE(added.has_value());
    ASSERT_EQ(added->size(), 3);
    EXPECT_EQ((*added)[0].id(), -1);
    EXPECT_EQ((*added)[1].id(), -2);
    EXPECT_EQ((*added)[2].id(), -3);
    const auto entries = device->queued();
    ASSERT_EQ(entries.size(), 3) << "one queued add for each plant";
    QSet<QString> keys;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto *add =
            dynamic_cast<const hortana::infrastructure::PendingAddGardenPlantOperation *>(entries[i].operation.get());
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->gardenPlant().fields().variant, variants[i]) << "queued in the order given";
        keys.insert(add->clientKey());
    }
    EXPECT_EQ(keys.size(), 3) << "each add has a key of its own";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists.back().isEmpty() && lists.back()[0].gardenPlants().size() == 3; }, 20000))
        << "the watched list shows the batch";

    online = true;
    const ReplayReport report = awaitTask(device->replayer->processQueue());
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.done, 3);
    EXPECT_TRUE(device->queued().isEmpty());
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"3"_qs);
    for (const QString &variant : variants)
        EXPECT_EQ(cloudCount(u"garden_id = %1 AND nickname = '%2'"_qs.arg(garden).arg(variant)), u"1"_qs);
    const auto rows = device->localPlants();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto &row : rows) {
        EXPECT_GT(row.id, 0);
        EXPECT_TRUE(row.isSynced);
        EXPECT_EQ(cloudCount(u"id = %1"_qs.arg(row.id)), u"1"_qs);
    }
    EXPECT_TRUE(device->uncaught.isEmpty()) << device->uncaught.join(u'\n').toStdString();
}

TEST_F(GardenOfflineWritesTest, APlantTheCloudRefusesInABatchIsQueuedAndRetriedAloneWithoutHoldingBackTheOthers)
{
    startDevice(u"gow-refused"_qs);
    // The middle plant names a garden the cloud does not have: the cloud refuses it.
    QList<GardenPlant> plants{newPlant(garden, u"ash"_qs), newPlant(987654321, u"lost"_qs), newPlant(garden, u"oak"_qs)};
    const auto added = awaitTask(device->repository->addGardenPlants(plants));
    ASSERT_TRUE(added.has_value()) << "the rows are kept on the device";
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"0"_qs) << "the cloud took none of the refused request";
    ASSERT_EQ(device->queued().size(), 3) << "nothing the cloud refused is lost";

    const ReplayReport first = awaitTask(device->replayer->processQueue());
    EXPECT_EQ(first.done, 2);
    EXPECT_EQ(first.failed, 1);
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"2"_qs);
    const auto left = device->queued();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].attemptCount, 1);
    const auto *add = dynamic_cast<const hortana::infrastructure::PendingAddGardenPlantOperation *>(left[0].operation.get());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->gardenPlant().fields().variant, u"lost"_qs);

    // A later run tries only the refused plant again; the two stored ones stay as they are.
    const ReplayReport second = awaitTask(device->replayer->processQueue());
    EXPECT_EQ(second.done, 0);
    EXPECT_EQ(second.failed, 1);
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"2"_qs);
    EXPECT_EQ(cloudCount(u"nickname = 'ash'"_qs + u" AND garden_id = %1"_qs.arg(garden)), u"1"_qs);
}

TEST_F(GardenOfflineWritesTest, AnOnlineBatchAddGivesEveryPlantItsServerIdAndQueuesNothing)
{
    startDevice(u"gow-online-batch"_qs);
    QList<GardenPlant> plants;
    for (int i = 0; i < 20; ++i)
        plants.append(newPlant(garden, u"b%1"_qs.arg(i)));
    const auto added = awaitTask(device->repository->addGardenPlants(plants));
    ASSERT_TRUE(added.has_value());
    ASSERT_EQ(added->size(), 20);
    QSet<qint64> ids;
    for (qsizetype i = 0; i < added->size(); ++i) {
        ASSERT_TRUE((*added)[i].id().has_value());
        EXPECT_GT(*(*added)[i].id(), 0);
        EXPECT_EQ((*added)[i].fields().variant, u"b%1"_qs.arg(i)) << "the answer is in the order given";
        EXPECT_EQ(cloudCount(u"id = %1 AND nickname = 'b%2'"_qs.arg(*(*added)[i].id()).arg(i)), u"1"_qs);
        ids.insert(*(*added)[i].id());
    }
    EXPECT_EQ(ids.size(), 20);
    EXPECT_TRUE(device->queued().isEmpty());
    const auto rows = device->localPlants();
    ASSERT_EQ(rows.size(), 20u);
    for (const auto &row : rows) {
        EXPECT_TRUE(ids.contains(row.id));
        EXPECT_TRUE(row.isSynced);
    }
    EXPECT_EQ(cloudCount(u"garden_id = %1"_qs.arg(garden)), u"20"_qs);
}

TEST_F(GardenOfflineWritesTest, ATemporaryIdTheCloudReplacedIsNeverHandedOutAgain)
{
    startDevice(u"gow-fresh-id"_qs);
    const auto first = awaitTask(device->repository->addGardenPlant(newPlant(garden, u"walnut"_qs)));
    ASSERT_TRUE(first.has_value() && first->id().has_value());
    ASSERT_GT(*first->id(), 0) << "sent online and renamed by the cloud";

    online = false;
    const auto second = awaitTask(device->repository->addGardenPlant(newPlant(garden, u"chestnut"_qs)));
    ASSERT_TRUE(second.has_value() && second->id().has_value());
    EXPECT_LT(*second->id(), -1) << "-1 still leads to the walnut";
    ASSERT_TRUE(awaitTask(device->repository->editGardenPlant(withVariant(*second, u"sweet chestnut"_qs))).has_value());

    QStringList variants;
    for (const auto &row : device->localPlants())
        variants << row.variant.value_or(QString());
    variants.sort();
    EXPECT_EQ(variants, (QStringList{u"sweet chestnut"_qs, u"walnut"_qs})) << "the edit reached the new plant only";
}

TEST_F(GardenOfflineWritesTest, APlantRemovedHereIsNotBroughtBackByCloudCopiesReadBeforeItsRemovalArrived)
{
    startDevice(u"gow-back"_qs);
    const qint64 queuedGone = insertRow(u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", appleId}});
    const qint64 sentGone = insertRow(u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", appleId}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return device->localPlants().size() == 2; }, 20000));
    const auto localIds = [&] {
        QSet<qint64> ids;
        for (const auto &row : device->localPlants())
            ids.insert(row.id);
        return ids;
    };

    // Offline the removal waits in the queue while the cloud still lists the plant.
    online = false;
    ASSERT_TRUE(awaitTask(device->repository->removeGardenPlant(queuedGone)).has_value());
    ASSERT_EQ(device->queued().size(), 1u);
    // A change by someone else makes the follower read the garden's plants again.
    const qint64 other = insertRow(u"gardenPlants"_qs, Json{{"garden_id", garden}, {"plant_id", appleId}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return localIds().contains(other); }, 20000));
    EXPECT_FALSE(localIds().contains(queuedGone)) << "the follower brought a queued removal back";
    // Back online, a manual sync reads every plant of the user's gardens before the queue replays.
    online = true;
    ASSERT_TRUE(awaitTask(device->repository->triggerManualSync()).has_value());
    EXPECT_EQ(localIds(), (QSet<qint64>{sentGone, other})) << "the pull brought a queued removal back";

    // Once removed in the cloud too, a copy read before that still names the plant: the
    // cloud row is put back here to stand for such a read, and must stay out of the list.
    ASSERT_TRUE(awaitTask(device->repository->removeGardenPlant(sentGone)).has_value());
    ASSERT_EQ(cloudCount(u"id = %1"_qs.arg(sentGone)), u"0"_qs);
    insertRow(u"gardenPlants"_qs, Json{{"id", sentGone}, {"garden_id", garden}, {"plant_id", appleId}});
    ASSERT_TRUE(awaitTask(device->repository->triggerManualSync()).has_value());
    EXPECT_EQ(localIds(), (QSet<qint64>{other}));

    const ReplayReport report = awaitTask(device->replayer->processQueue());
    EXPECT_EQ(report.failed, 0);
    EXPECT_EQ(cloudCount(u"id = %1"_qs.arg(queuedGone)), u"0"_qs);
    EXPECT_EQ(localIds(), (QSet<qint64>{other}));
}
