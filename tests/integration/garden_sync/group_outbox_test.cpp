// Plant groups and their links written while the cloud is out of reach: queued in the
// outbox of a real database file and sent to the local cloud by the replayer, links only
// once the ids they name are the cloud's.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"
#include "services/outbox/outbox_replayer.h"

#include <QTemporaryDir>

using hortana::domain::GardenPlantGroup;
using hortana::infrastructure::GardenPlantGroupRepositoryImpl;
using hortana::infrastructure::GroupDao;
using hortana::infrastructure::OutboxRepository;
using hortana::test::awaitTask;
namespace db = hortana::infrastructure::db;

namespace {

class GroupOutboxTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"groups"_qs);
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        m_dao = std::make_unique<GroupDao>(*m_database);
        m_outbox = std::make_shared<OutboxRepository>(*m_database, [this] { return std::optional(m_user.id); });
        const hortana::infrastructure::CloudConfig unreachable{QUrl(u"http://127.0.0.1:9"_qs), env().anonKey};
        m_unreachable = std::make_unique<hortana::infrastructure::SupabaseCloudService>(
            unreachable, std::make_unique<hortana::infrastructure::MemorySessionStore>());
        m_offline = std::make_unique<GardenPlantGroupRepositoryImpl>(*m_dao, *m_unreachable, *m_database, *m_outbox);
        m_online = std::make_shared<GardenPlantGroupRepositoryImpl>(*m_dao, *m_cloud, *m_database, *m_outbox);

        hortana::services::ReplayConnectivity connectivity;
        connectivity.isOnline = [] { return true; };
        connectivity.probe = []() -> QCoro::Task<bool> { co_return true; };
        hortana::infrastructure::OutboxTargets targets;
        targets.groups = [this] { return m_online; };
        m_replayer = std::make_unique<hortana::services::OutboxReplayer>(
            m_outbox, connectivity, targets, [this] { return std::optional(m_user.id); });

        Json garden = Json::object();
        garden["name"] = "grouped";
        m_gardenId = insert(u"gardens"_qs, garden);
        for (int i = 0; i < 3; ++i) {
            Json plant = Json::object();
            plant["garden_id"] = m_gardenId;
            plant["plant_id"] = 1;
            m_plants.append(insert(u"gardenPlants"_qs, plant));
        }
    }

    qint64 insert(const QString &table, Json row)
    {
        return awaitTask(m_cloud->single(CloudQuery::from(table).insert(std::move(row)).select())).at("id").get<qint64>();
    }

    GardenPlantGroup draft(const QString &name) const
    {
        return GardenPlantGroup(0, name, m_gardenId, u"row"_qs, std::nullopt);
    }

    qint64 queued() const
    {
        return localValue(u"SELECT count(*) FROM pending_ops"_qs);
    }
    qint64 localValue(const QString &query) const
    {
        db::SqliteConnection raw(m_dir.filePath(u"db.sqlite"_qs));
        return std::get<qint64>(raw.query(query).front().at(0));
    }
    QString cloudGroups() const
    {
        return sqlValue(u"SELECT string_agg(name, ',' ORDER BY name) FROM public.groups WHERE gardenid = %1"_qs.arg(m_gardenId));
    }
    // "plant:group:order" of the garden's cloud links, in plant and group order.
    QString cloudLinks() const
    {
        return sqlValue(u"SELECT string_agg(l.gardenplantid || ':' || g.name || ':' || l.orderindex, ',' "
                        u"ORDER BY l.gardenplantid, g.name) FROM public.groups_of_gardenplants l "
                        u"JOIN public.groups g ON g.id = l.groupid WHERE g.gardenid = %1"_qs.arg(m_gardenId));
    }
    QString plant(int index) const { return QString::number(m_plants.at(index)); }

    QTemporaryDir m_dir;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_unreachable;
    hortana::test::TestUser m_user;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::unique_ptr<GroupDao> m_dao;
    std::shared_ptr<OutboxRepository> m_outbox;
    std::unique_ptr<GardenPlantGroupRepositoryImpl> m_offline;
    std::shared_ptr<GardenPlantGroupRepositoryImpl> m_online;
    std::unique_ptr<hortana::services::OutboxReplayer> m_replayer;
    qint64 m_gardenId = 0;
    QList<qint64> m_plants;
};

} // namespace

TEST_F(GroupOutboxTest, GroupsMadeOfflineReachTheCloudWithTheirLinksAfterTheIdSwap)
{
    QList<qint64> ids;
    for (const QString &name : {u"a"_qs, u"b"_qs, u"c"_qs})
        ids.append(awaitTask(m_offline->addGroup(draft(name))).value().id());
    EXPECT_EQ(ids, (QList<qint64>{-1, -2, -3}));
    ASSERT_TRUE(awaitTask(m_offline->addPlantToGroup(m_plants[0], -1, 0)));
    ASSERT_TRUE(awaitTask(m_offline->addPlantToGroup(m_plants[1], -1, 1)));
    ASSERT_TRUE(awaitTask(m_offline->addPlantToGroup(m_plants[0], -2, 0)));
    // Re-ordered before it was ever sent: one queued link per pair, with the newest position.
    ASSERT_TRUE(awaitTask(m_offline->addPlantToGroup(m_plants[1], -1, 0)));
    // A garden plant that has only its temporary id too.
    ASSERT_TRUE(awaitTask(m_offline->addPlantToGroup(-9, -3, 0)));
    EXPECT_EQ(queued(), 3 + 4);
    EXPECT_EQ(cloudGroups(), QString());

    // Back online: the groups go up and swap ids; the link to the temporary plant waits.
    auto report = awaitTask(m_replayer->processQueue());
    EXPECT_EQ(report.done, 6);
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(cloudGroups(), u"a,b,c"_qs);
    EXPECT_EQ(cloudLinks(), u"%1:a:0,%1:b:0,%2:a:0"_qs.arg(plant(0), plant(1)));
    EXPECT_EQ(localValue(u"SELECT count(*) FROM groups WHERE id < 0"_qs), 0);
    EXPECT_EQ(localValue(u"SELECT count(*) FROM groups_of_garden_plants WHERE group_id < 0"_qs), 0);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.groups WHERE gardenid = %1 AND id IN "
                       u"(%2)"_qs.arg(m_gardenId)
                           .arg([&] {
                               QStringList local;
                               // Held in a local: the loop would otherwise read from a destroyed result.
                               const auto groups = awaitTask(m_online->getGroupsForGarden(m_gardenId));
                               for (const auto &group : groups.value())
                                   local.append(QString::number(group.id()));
                               return local.join(u',');
                           }())),
              u"3"_qs);

    // The garden plant gets its cloud id the way the garden writes swap it; then its link goes up.
    const qint64 swapped = m_plants[2];
    auto job = [pending = m_database->pendingOps(), swapped](db::DbSession &session) {
        session.execute(u"UPDATE groups_of_garden_plants SET gardenplant_id = ? WHERE gardenplant_id = -9"_qs,
                        {db::SqlValue(swapped)}, {u"groups_of_garden_plants"_qs});
        OutboxRepository::moveGardenPlantId(session, pending, -9, swapped);
    };
    awaitTask(m_database->transaction(std::move(job)));
    report = awaitTask(m_replayer->processQueue());
    EXPECT_EQ(report.done, 1);
    EXPECT_EQ(report.failed, 0);
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(cloudLinks(), u"%1:a:0,%1:b:0,%2:a:0,%3:c:0"_qs.arg(plant(0), plant(1), plant(2)));
}

TEST_F(GroupOutboxTest, AGroupMadeOnlineEndsWithItsCloudIdAndReorderingReachesTheCloud)
{
    const GardenPlantGroup group = awaitTask(m_online->addGroup(draft(u"guild"_qs))).value();
    EXPECT_GT(group.id(), 0);
    EXPECT_EQ(sqlValue(u"SELECT name FROM public.groups WHERE id = %1"_qs.arg(group.id())), u"guild"_qs);
    EXPECT_EQ(localValue(u"SELECT count(*) FROM groups WHERE id = %1"_qs.arg(group.id())), 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(awaitTask(m_online->addPlantToGroup(m_plants[i], group.id(), i)));
    // Re-ordering writes every member's new position.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(awaitTask(m_online->addPlantToGroup(m_plants[i], group.id(), 2 - i)));
    EXPECT_EQ(cloudLinks(), u"%1:guild:2,%2:guild:1,%3:guild:0"_qs.arg(plant(0), plant(1), plant(2)));
    EXPECT_EQ(queued(), 0);

    // A link removed while offline is removed in the cloud by the replay, and a removal
    // followed by a new add of the same pair sends only the add.
    ASSERT_TRUE(awaitTask(m_offline->removePlantFromGroup(m_plants[0], group.id())));
    ASSERT_TRUE(awaitTask(m_offline->removePlantFromGroup(m_plants[1], group.id())));
    ASSERT_TRUE(awaitTask(m_offline->addPlantToGroup(m_plants[1], group.id(), 5)));
    EXPECT_EQ(queued(), 2);
    EXPECT_EQ(awaitTask(m_replayer->processQueue()).failed, 0);
    EXPECT_EQ(cloudLinks(), u"%1:guild:5,%2:guild:0"_qs.arg(plant(1), plant(2)));
}

TEST_F(GroupOutboxTest, RemovedGroupsLeaveNothingQueuedAndDoNotComeBack)
{
    // Made and removed offline: its queued add and links go with it.
    const qint64 temporary = awaitTask(m_offline->addGroup(draft(u"gone"_qs))).value().id();
    ASSERT_TRUE(awaitTask(m_offline->addPlantToGroup(m_plants[0], temporary, 0)));
    ASSERT_TRUE(awaitTask(m_offline->removeGroup(temporary)));
    EXPECT_EQ(queued(), 0);

    // A cloud group removed offline stays removed through a mirror until the replay deletes it.
    const qint64 kept = awaitTask(m_online->addGroup(draft(u"kept"_qs))).value().id();
    const qint64 removed = awaitTask(m_online->addGroup(draft(u"removed"_qs))).value().id();
    ASSERT_TRUE(awaitTask(m_offline->removeGroup(removed)));
    EXPECT_EQ(queued(), 1);
    const auto mirrored = awaitTask(m_online->getGroupsForGarden(m_gardenId)).value();
    ASSERT_EQ(mirrored.size(), 1);
    EXPECT_EQ(mirrored.front().id(), kept);
    EXPECT_EQ(awaitTask(m_replayer->processQueue()).done, 1);
    EXPECT_EQ(cloudGroups(), u"kept"_qs);
    EXPECT_EQ(queued(), 0);
}

// Group and link writes name an id only; whose they are is decided by the cloud's policies.
TEST_F(GroupOutboxTest, AnotherAccountCanNeitherReorderUnlinkNorDeleteTheGroups)
{
    const GardenPlantGroup group = awaitTask(m_online->addGroup(draft(u"guild"_qs))).value();
    ASSERT_TRUE(awaitTask(m_online->addPlantToGroup(m_plants[0], group.id(), 0)));
    ASSERT_TRUE(awaitTask(m_online->addPlantToGroup(m_plants[1], group.id(), 1)));
    const QString before = cloudLinks();

    QTemporaryDir otherDir;
    auto otherCloud = client();
    const hortana::test::TestUser intruder = signedInUser(*otherCloud, u"intruder"_qs);
    auto otherDatabase = std::make_unique<db::LocalDriftDatabase>(db::openConnection(otherDir.path()));
    GroupDao otherDao(*otherDatabase);
    auto otherOutbox = std::make_shared<OutboxRepository>(*otherDatabase, [&] { return std::optional(intruder.id); });
    GardenPlantGroupRepositoryImpl other(otherDao, *otherCloud, *otherDatabase, *otherOutbox);

    (void)awaitTask(other.addPlantToGroup(m_plants[1], group.id(), 0));
    (void)awaitTask(other.addPlantToGroup(m_plants[0], group.id(), 1));
    (void)awaitTask(other.removePlantFromGroup(m_plants[0], group.id()));
    (void)awaitTask(other.removeGroup(group.id()));
    EXPECT_EQ(cloudGroups(), u"guild"_qs);
    EXPECT_EQ(cloudLinks(), before);
    EXPECT_EQ(before, u"%1:guild:0,%2:guild:1"_qs.arg(plant(0), plant(1)));
    // Nor does the other account see them.
    EXPECT_TRUE(awaitTask(other.getGroupsForGarden(m_gardenId)).value().isEmpty());
}
