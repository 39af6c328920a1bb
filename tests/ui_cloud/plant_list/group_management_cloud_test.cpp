// The group page over a real database file and the local cloud: plants offered by the
// kinds of their groups, chips numbered in tap order, members added behind the others and
// reordered with their indexes in the cloud, and groups made while the cloud is out of
// reach reaching it with their members.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/garden/garden_plant_group_cubit.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/models/plant/plant_model.h"
#include "infrastructure/repositories/garden/garden_plant_writes.h"
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"
#include "presentation/plant_list/group_management_model.h"
#include "presentation/plant_list/group_members_model.h"
#include "services/outbox/outbox_replayer.h"
#include "support/ui_harness.h"
#include "ui/plant_list/plant_list_fixture.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace db = hortana::infrastructure::db;
namespace domain = hortana::domain;
namespace plantlist = hortana::test::plantlist;
using hortana::application::GardenPlantGroupCubit;
using hortana::infrastructure::GardenPlantGroupRepositoryImpl;
using hortana::infrastructure::GroupDao;
using hortana::infrastructure::OutboxRepository;
using hortana::presentation::GroupManagementModel;
using hortana::presentation::GroupMembersModel;
using hortana::test::awaitTask;
using hortana::test::UiHarness;

namespace {

// The names are UTF-16 literals so that the table can be constexpr; SetUp turns them into strings.
// A seed's position is also its index in m_plants, so inserting or reordering rows changes which
// plant the tests mean by m_plants[3].
struct Seed
{
    const char16_t *common;
    const char16_t *latin;
};

// Walnut, apple, chestnut, hazel, quince: the page offers them in this order.
constexpr Seed seeds[] = {{u"Walnuss", u"Juglans"},
                          {u"Apfel", u"Malus"},
                          {u"Esskastanie", u"Castanea"},
                          {u"Hasel", u"Corylus"},
                          {u"Quitte", u"Cydonia"}};

// Two repositories share one DAO, database and outbox and differ in their cloud service alone. A
// test picks one with useRepository, then builds a page with openPage, and compares what the page
// shows with rows read straight from the cloud and from the local file.
class GroupPageCloudTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        // Runs first because client(), env() and the other helpers used below come from the base
        // fixture.
        CloudClientTest::SetUp();
        // A fatal failure here leaves SetUp early and skips the test body, but TearDown still runs
        // and may find m_cubit empty.
        ASSERT_TRUE(m_dir.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"group-page"_qs);
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        m_dao = std::make_unique<GroupDao>(*m_database);
        // The owner is looked up through a callback that reads m_user when called. The replayer in
        // the second test gets the same user, so it works on the entries queued here.
        m_outbox = std::make_shared<OutboxRepository>(*m_database, [this] { return std::optional(m_user.id); });
        // Takes the environment's key but an address at which the tests expect no cloud to answer,
        // so calls through this service fail as they would without a connection.
        const hortana::infrastructure::CloudConfig unreachable{QUrl(u"http://127.0.0.1:9"_qs), env().anonKey};
        m_unreachable = std::make_unique<hortana::infrastructure::SupabaseCloudService>(
            unreachable, std::make_unique<hortana::infrastructure::MemorySessionStore>());
        // Sharing the DAO, database and outbox lets the online repository pick up what the offline
        // one has stored and queued.
        m_online = std::make_shared<GardenPlantGroupRepositoryImpl>(*m_dao, *m_cloud, *m_database, *m_outbox);
        m_offline = std::make_shared<GardenPlantGroupRepositoryImpl>(*m_dao, *m_unreachable, *m_database, *m_outbox);

        // RETURNING id hands the new key back as text. The garden belongs to the signed-in user,
        // as whom m_cloud writes.
        m_gardenId = sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', 'Gruppengarten') RETURNING id"_qs
                                  .arg(m_user.id))
                         .toLongLong();
        // Latin names are unique in the catalogue, which keeps its rows between runs.
        const QString run = freshTag();
        QList<domain::GardenPlant> plants;
        std::vector<db::PlantsCompanion> catalogueRows;
        std::vector<db::GardenPlantsCompanion> plantRows;
        for (const Seed &seed : seeds) {
            const QString common = QString::fromUtf16(seed.common);
            const QString latin = QString::fromUtf16(seed.latin) + u" groups "_qs + run;
            // The two-argument arg() fills both places in one pass, so a percent sign in a name is
            // not replaced again. The Latin name comes first here, while domain::Plant below takes
            // the common name first.
            const qint64 plantId = sqlValue(u"INSERT INTO plants (name_latin, name_common, read_permission) VALUES ('%1', '%2', 'TEST') RETURNING id"_qs
                                                .arg(latin, common))
                                       .toLongLong();
            // The table name is quoted because PostgreSQL folds unquoted names to lower case.
            const qint64 id = sqlValue(u"INSERT INTO \"gardenPlants\" (garden_id, plant_id) VALUES (%1, %2) RETURNING id"_qs
                                           .arg(m_gardenId)
                                           .arg(plantId))
                                  .toLongLong();
            // Appending in seed order makes m_plants[i] the garden plant of seeds[i]; cloudMembers
            // relies on this to turn ids back into positions.
            m_plants.append(id);
            domain::GardenPlant::Fields f;
            f.id = id;
            f.gardenId = m_gardenId;
            f.plant = domain::Plant(plantId, common, latin);
            f.layer = domain::PlantLayer::B;
            f.diameter = 2.0;
            plants.append(domain::GardenPlant(f));
            catalogueRows.push_back(hortana::infrastructure::PlantModel::fromDomain(f.plant).toCompanion());
            plantRows.push_back(hortana::infrastructure::GardenPlantWrites::localRow(plants.last(), true));
        }
        // The local tables hold the garden's plants as the garden sync leaves them.
        awaitTask(m_database->batchInsert(m_database->plants(), std::move(catalogueRows), db::InsertMode::InsertOrReplace));
        // Comes after the catalogue rows that these plants refer to. Both vectors are moved from
        // and must not be used again.
        awaitTask(m_database->batchInsert(m_database->gardenPlants(), std::move(plantRows), db::InsertMode::InsertOrReplace));
        // The scene's garden state gets the same five plants as a loaded garden, since openPage
        // passes an empty gardenPlants list in the route arguments.
        domain::Garden::Fields garden;
        garden.id = m_gardenId;
        garden.name = u"Gruppengarten"_qs;
        garden.gardenPlants = plants;
        *m_scene.gardenState = hortana::application::GardenListLoaded{{domain::Garden(garden)}, {}, std::nullopt, {}};
    }
    // The installed backend is static state that shares ownership of the repository and the cubit.
    // Clearing it first lets m_cubit.reset() drop the fixture's own hold while the repositories
    // still exist.
    void TearDown() override
    {
        hortana::presentation::PlantListBackend::install(std::nullopt);
        m_cubit.reset();
    }

    // The page's backend on `repository`, with a group cubit of its own.
    void useRepository(const std::shared_ptr<GardenPlantGroupRepositoryImpl> &repository)
    {
        // The cubit is given a plain pointer, so the repository has to outlive it; the fixture's
        // own shared pointers see to that.
        m_cubit = std::make_shared<GardenPlantGroupCubit>(repository.get());
        // Changing a copy of the current backend keeps its other entries and swaps just the group
        // repository and its cubit. This must happen before openPage, which reads m_cubit without
        // a null check.
        auto backend = hortana::presentation::PlantListBackend::current();
        backend.groups = repository;
        backend.groupCubit = m_cubit;
        hortana::presentation::PlantListBackend::install(backend);
    }

    // The page loaded at `size` with its first load done and `groups` groups listed.
    GroupManagementModel *openPage(UiHarness &ui, qsizetype groups, QSize size = {1280, 900})
    {
        const QVariantMap args{{u"garden"_qs, QVariantMap{{u"id"_qs, m_gardenId}, {u"name"_qs, u"Gruppengarten"_qs}}},
                               {u"gardenPlants"_qs, QVariantList{}}};
        // ASSERT macros need a function returning void, so a failed load is recorded by hand and
        // reported as a null page, which the callers assert on.
        if (!ui.loadPage(u"Hortana.PlantList"_qs, u"GroupManagementPage"_qs, {{u"routeArgs"_qs, args}}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return nullptr;
        }
        auto *page = ui.item(u"groupManagementPage"_qs)->property("pageModel").value<GroupManagementModel *>();
        page->start();
        // The size alone is not enough: with zero groups expected, a list that has not loaded yet
        // already matches, so both flags must be down as well.
        const bool listed = UiHarness::waitFor(
            [&] { return !page->loading() && !page->refreshing() && page->groups().size() == groups; });
        // What the page waited for, should it ever wait in vain: its list, the group cubit's own
        // state and the groups in the local table.
        EXPECT_TRUE(listed) << page->groups().size() << " groups listed, the page " << (page->loading() ? "loading" : "loaded")
                            << (page->refreshing() ? " and refreshing" : "") << ", the cubit "
                            << (m_cubit->state().isLoading ? "loading" : "idle") << " with "
                            << m_cubit->state().groups.size() << " groups and failure '"
                            << hortana::domain::failureName(m_cubit->state().failure).toStdString() << "', "
                            << localCount(u"SELECT count(*) FROM groups WHERE garden_id = %1"_qs.arg(m_gardenId))
                            << " local groups of the garden";
        // The page is returned even if the list never reached the expected size; that failure is
        // recorded without ending the test.
        return page;
    }

    // An empty map means that the selected group does not offer the plant.
    static QVariantMap candidate(const GroupManagementModel &page, qint64 id)
    {
        for (const QVariant &entry : page.candidates()) {
            if (entry.toMap().value(u"id"_qs).toLongLong() == id)
                return entry.toMap();
        }
        return {};
    }
    // Gives an empty string for a plant that is not offered, so a label comparison then fails
    // instead of crashing.
    static QString label(const GroupManagementModel &page, qint64 id)
    {
        return candidate(page, id).value(u"label"_qs).toString();
    }
    // Returns 0 when no group has the name. That cannot be mistaken for a temporary id, which is
    // negative, or a cloud id, which is positive.
    static qint64 groupNamed(const GroupManagementModel &page, const QString &name)
    {
        for (const QVariant &group : page.groups()) {
            if (group.toMap().value(u"name"_qs).toString() == name)
                return group.toMap().value(u"id"_qs).toLongLong();
        }
        return 0;
    }
    // Null when the card is not visible. The pointer belongs to the present card, so fetch it
    // again after anything that may rebuild the page.
    static GroupMembersModel *membersOf(const UiHarness &ui, qint64 groupId)
    {
        QQuickItem *card = plantlist::findVisible(ui, u"groupCard_%1"_qs.arg(groupId));
        return card ? card->property("members").value<GroupMembersModel *>() : nullptr;
    }
    // The card of the group shows `count` members, read anew each time: a rebuilt page
    // replaces its cards.
    static bool showsMembers(const UiHarness &ui, qint64 groupId, int count)
    {
        return UiHarness::waitFor(
            [&] {
                // answered() is checked besides the count, so a number read before the members
                // have arrived does not pass.
                GroupMembersModel *members = membersOf(ui, groupId);
                return members && members->answered() && members->count() == count;
            },
            UiHarness::defaultTimeoutMs);
    }

    // Writes through the online repository whichever one the page uses. The 0 is a placeholder;
    // the id comes from the group that is handed back.
    qint64 addGroup(const QString &name, const QString &type, std::optional<QString> note = std::nullopt)
    {
        return awaitTask(m_online->addGroup(domain::GardenPlantGroup(0, name, m_gardenId, type, std::move(note))))
            .value()
            .id();
    }
    // "plant index:order" of a group's cloud links in order, the plants named by their
    // position in `seeds`.
    QString cloudMembers(qint64 groupId) const
    {
        const QString links = sqlValue(u"SELECT string_agg(gardenplantid || ':' || orderindex, ',' ORDER BY orderindex) "
                                       u"FROM public.groups_of_gardenplants WHERE groupid = %1"_qs.arg(groupId));
        QStringList named;
        // Splitting an empty string gives one empty piece; skipping it makes a group without links
        // come out as an empty string.
        for (const QString &link : links.split(u',', Qt::SkipEmptyParts)) {
            const QStringList parts = link.split(u':');
            // With quince at order 3, its garden plant id is found at position 4 and the link
            // reads "4:3". An id not created by SetUp would show as -1.
            named.append(u"%1:%2"_qs.arg(m_plants.indexOf(parts[0].toLongLong())).arg(parts[1]));
        }
        return named.join(u',');
    }
    // Opens a second connection to the database file, so it counts committed rows and not what the
    // repository merely holds in memory. The query must return a row whose first column is an
    // integer, as count(*) does.
    qint64 localCount(const QString &query) const
    {
        db::SqliteConnection raw(m_dir.filePath(u"db.sqlite"_qs));
        return std::get<qint64>(raw.query(query).front().at(0));
    }

    // Members are destroyed in reverse order, so the repositories go before the DAO, the database
    // and the cloud services they were built on, and the directory outlasts the open database
    // file.
    QTemporaryDir m_dir;
    plantlist::PlantListScene m_scene;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_unreachable;
    hortana::test::TestUser m_user;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::unique_ptr<GroupDao> m_dao;
    std::shared_ptr<OutboxRepository> m_outbox;
    std::shared_ptr<GardenPlantGroupRepositoryImpl> m_online;
    std::shared_ptr<GardenPlantGroupRepositoryImpl> m_offline;
    std::shared_ptr<GardenPlantGroupCubit> m_cubit;
    qint64 m_gardenId = 0;
    QList<qint64> m_plants;
};

} // namespace

TEST_F(GroupPageCloudTest, OffersPlantsByTheKindsOfTheirGroupsAndWritesTheMembersOrderToTheCloud)
{
    const qint64 fruitGuild = addGroup(u"Obstgilde"_qs, u"guild"_qs);
    const qint64 berryGuild = addGroup(u"Beerengilde"_qs, u"guild"_qs);
    const qint64 hedgeRow = addGroup(u"Heckenreihe"_qs, u"row"_qs, u"Nordseite"_qs);
    // The last argument is the order index, so the members hold 0, 1 and 2 and the next free index
    // is 3.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(awaitTask(m_online->addPlantToGroup(m_plants[i], fruitGuild, i)));
    useRepository(m_online);
    UiHarness ui;
    GroupManagementModel *page = openPage(ui, 3);
    ASSERT_NE(page, nullptr);

    // The three fruit guild members are in a guild already: another guild offers only the rest.
    page->selectGroup(berryGuild);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(candidate(*page, m_plants[i]).isEmpty()) << i;
    // Hazel is in no group yet, so its label carries no count.
    EXPECT_EQ(label(*page, m_plants[3]), u"Hasel"_qs);
    // A row is another kind: the walnut is offered with its one group and a green chip.
    page->selectGroup(hedgeRow);
    EXPECT_EQ(label(*page, m_plants[0]), u"Walnuss (1)"_qs);
    ASSERT_TRUE(ui.waitForItem(u"plantChip_%1"_qs.arg(m_plants[0])));
    const QColor chip = ui.item(u"plantChip_%1"_qs.arg(m_plants[0]))->property("color").value<QColor>();
    // Comparing the channels instead of an exact colour lets the shade change without breaking the
    // test.
    EXPECT_GT(chip.greenF(), chip.redF());
    EXPECT_GT(chip.greenF(), chip.blueF());

    // Numbered in tap order, renumbered when the first is dropped.
    for (int i : {3, 4, 0})
        page->togglePlant(m_plants[i]);
    // The number in front is the tap position and the one in brackets the count of groups, so the
    // walnut, tapped third and in one group, shows both.
    EXPECT_EQ(label(*page, m_plants[3]), u"1. Hasel"_qs);
    EXPECT_EQ(label(*page, m_plants[4]), u"2. Quitte"_qs);
    EXPECT_EQ(label(*page, m_plants[0]), u"3. Walnuss (1)"_qs);
    // A second tap deselects the plant, and quince and walnut move up from 2 and 3 to 1 and 2.
    page->togglePlant(m_plants[3]);
    EXPECT_EQ(label(*page, m_plants[4]), u"1. Quitte"_qs);
    EXPECT_EQ(label(*page, m_plants[0]), u"2. Walnuss (1)"_qs);
    ui.screenshot(u"group_management_cloud_selection"_qs);

    // Two plants added to a group of three get the order indexes 3 and 4, in tap order.
    page->selectGroup(fruitGuild);
    // Quince and walnut were still selected for the row. The links expected below hold only if
    // choosing another group dropped that selection, as this tap would otherwise deselect quince.
    page->togglePlant(m_plants[4]);
    page->togglePlant(m_plants[3]);
    // The spy is set up before the click so that a signal sent during the click is counted too.
    QSignalSpy added(page, &GroupManagementModel::selectionAdded);
    ASSERT_TRUE(ui.click(u"addSelectedButton"_qs));
    // wait() reports only signals that arrive after it is called, so the count is looked at first.
    ASSERT_TRUE(added.count() == 1 || added.wait(UiHarness::defaultTimeoutMs));
    // Quince (4) was tapped before hazel (3), hence 4:3 and then 3:4.
    EXPECT_EQ(cloudMembers(fruitGuild), u"0:0,1:1,2:2,4:3,3:4"_qs);
    EXPECT_EQ(page->typeSets().value(m_plants[4]), QSet<QString>{u"guild"_qs});

    // The card reads its members again after the addition.
    ASSERT_TRUE(showsMembers(ui, fruitGuild, 5));
    // Dragging the last member to the top rewrites every member's index.
    GroupMembersModel *members = membersOf(ui, fruitGuild);
    // Fetched after the wait above, because the card seen earlier may have been replaced.
    ASSERT_NE(members, nullptr);
    QSignalSpy reordered(members, &GroupMembersModel::reordered);
    // The order is 0, 1, 2, 4, 3 by seed position; taking row 4 to row 0 gives 3, 0, 1, 2, 4, so
    // all five indexes change, apart from none that could stay behind.
    members->move(4, 0);
    ASSERT_TRUE(reordered.count() == 1 || reordered.wait(UiHarness::defaultTimeoutMs));
    EXPECT_EQ(cloudMembers(fruitGuild), u"3:0,0:1,1:2,2:3,4:4"_qs);
    // The model itself must show the new order too, not just the cloud.
    EXPECT_EQ(members->data(members->index(0), GroupMembersModel::GardenPlantIdRole).toLongLong(), m_plants[3]);
    ui.screenshot(u"group_management_cloud_members"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(GroupPageCloudTest, GroupsMadeOnThePageOutOfReachGetCloudIdsWithTheirMembersWhenItIsBack)
{
    useRepository(m_offline);
    {
        // This harness and its page live in an inner scope, so they are gone before the replay
        // changes the group ids.
        UiHarness ui;
        GroupManagementModel *page = openPage(ui, 0);
        ASSERT_NE(page, nullptr);
        const std::pair<QString, QString> made[] = {{u"Reihe Ost"_qs, u"row"_qs}, {u"Zone Süd"_qs, u"zone"_qs}};
        for (const auto &[name, type] : made) {
            // A new spy for each group starts its count at zero.
            QSignalSpy created(page, &GroupManagementModel::groupCreated);
            page->createGroup(name, type, QString());
            ASSERT_TRUE(created.count() == 1 || created.wait(UiHarness::defaultTimeoutMs));
        }
        // Temporary ids count down from -1 in the order of creation, which keeps them apart from
        // cloud ids.
        EXPECT_EQ(groupNamed(*page, u"Reihe Ost"_qs), -1);
        EXPECT_EQ(groupNamed(*page, u"Zone Süd"_qs), -2);
        // Both are listed under their temporary ids and take members.
        const std::pair<qint64, QList<int>> fills[] = {{-1, {0, 1}}, {-2, {2}}};
        for (const auto &[group, plants] : fills) {
            page->selectGroup(group);
            for (int i : plants)
                page->togglePlant(m_plants[i]);
            QSignalSpy added(page, &GroupManagementModel::selectionAdded);
            page->addSelected();
            ASSERT_TRUE(added.count() == 1 || added.wait(UiHarness::defaultTimeoutMs));
        }
        ASSERT_TRUE(UiHarness::waitFor([&] { return plantlist::findVisible(ui, u"groupCard_-2"_qs) != nullptr; }));
        ASSERT_TRUE(showsMembers(ui, -1, 2));
        ui.screenshot(u"group_management_offline"_qs);
        // This query goes to the cloud, not the local file, and shows that nothing was sent while
        // the groups were made and filled.
        EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.groups WHERE gardenid = %1"_qs.arg(m_gardenId)), u"0"_qs);
    }

    // Back in reach: the outbox sends the groups, then their links under the cloud ids.
    hortana::services::ReplayConnectivity connectivity;
    // Both the online flag and the probe answer yes, so the replayer has no reason to hold the
    // queue back.
    connectivity.isOnline = [] { return true; };
    connectivity.probe = []() -> QCoro::Task<bool> { co_return true; };
    hortana::infrastructure::OutboxTargets targets;
    // The entries were queued through the offline repository but are replayed through the online
    // one, which talks to the reachable cloud.
    targets.groups = [this] { return m_online; };
    hortana::services::OutboxReplayer replayer(m_outbox, connectivity, targets, [this] { return std::optional(m_user.id); });
    const hortana::services::ReplayReport report = awaitTask(replayer.processQueue());
    EXPECT_TRUE(report.complete()) << report.done << " done, " << report.failed << " failed";
    // After the replay no group may keep a negative id in the local table; the cloud ids have
    // taken their place.
    EXPECT_EQ(localCount(u"SELECT count(*) FROM groups WHERE id < 0"_qs), 0);

    // Installs a new cubit, so the second page does not start from the state of the first one.
    useRepository(m_online);
    UiHarness ui;
    GroupManagementModel *page = openPage(ui, 2);
    ASSERT_NE(page, nullptr);
    const qint64 row = groupNamed(*page, u"Reihe Ost"_qs);
    const qint64 zone = groupNamed(*page, u"Zone Süd"_qs);
    // The check also catches a missing group, for which groupNamed returns 0.
    EXPECT_GT(row, 0);
    EXPECT_GT(zone, 0);
    // The order indexes start at 0 within each group, so the row has 0 and 1 and the zone's single
    // plant has 0 again.
    EXPECT_EQ(cloudMembers(row), u"0:0,1:1"_qs);
    EXPECT_EQ(cloudMembers(zone), u"2:0"_qs);
    // The page reads the members under the new ids.
    EXPECT_EQ(page->typeSets().value(m_plants[2]), QSet<QString>{u"zone"_qs});
    EXPECT_TRUE(showsMembers(ui, row, 2));
}
