// The group and event cubits over their real repositories and the local cloud:
// groups made, linked, reloaded and removed, overlapping loads of the groups; a plant's
// events added, edited, reloaded and removed, each step shown in the state.
#include "integration/app_state/app_state_fixture.h"

#include "application/garden/garden_plant_group_cubit.h"
#include "domain/plant/plant.h"
#include "infrastructure/db/garden_plant_events_dao.h"
#include "infrastructure/db/group_dao.h"
#include "infrastructure/repositories/garden_plant_event/garden_plant_event_repository_impl.h"
#include "domain/core/next_signal.h"
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"

using hortana::application::GardenPlantEventCubit;
using hortana::application::GardenPlantGroupCubit;
using hortana::test::awaitTask;
namespace domain = hortana::domain;
namespace infrastructure = hortana::infrastructure;

namespace {

// The real repository, whose groups of one garden are read only once the gate's name
// changes: that load's answer comes after those asked for later.
class GatedGroups final : public domain::GardenPlantGroupRepository
{
public:
    // Keeps only a reference, so the real repository must outlive this object; the overlap test
    // declares `real` first for that reason.
    GatedGroups(domain::GardenPlantGroupRepository &real, qint64 gatedGarden) : m_real(real), m_gatedGarden(gatedGarden) {}
    QCoro::Task<domain::Result<QList<domain::GardenPlantGroup>>> getGroupsForGarden(qint64 gardenId) override
    {
        // Only the gated garden waits here. The read of the real repository starts after the gate
        // opens, so its answer is late, while a load of another garden passes straight through.
        if (gardenId == m_gatedGarden)
            (void)co_await domain::nextSignal(&gate, &QObject::objectNameChanged);
        co_return co_await m_real.getGroupsForGarden(gardenId);
    }
    QCoro::Task<domain::Result<QList<domain::GardenPlant>>> getGardenPlantsWithGroups(qint64 gardenId) override
    {
        // This forwarder and those below are plain functions, not coroutines: they hand on the
        // real repository's task as it is, with its own result and timing.
        return m_real.getGardenPlantsWithGroups(gardenId);
    }
    QCoro::Task<domain::Result<QList<domain::GardenPlantWithOrder>>> getPlantsInGroup(qint64 groupId) override
    {
        return m_real.getPlantsInGroup(groupId);
    }
    QCoro::Task<domain::Result<domain::GardenPlantGroup>> addGroup(domain::GardenPlantGroup group) override
    {
        return m_real.addGroup(std::move(group));
    }
    QCoro::Task<domain::UnitResult> removeGroup(qint64 groupId) override { return m_real.removeGroup(groupId); }
    QCoro::Task<domain::UnitResult> addPlantToGroup(qint64 gardenPlantId, qint64 groupId, int orderIndex) override
    {
        return m_real.addPlantToGroup(gardenPlantId, groupId, orderIndex);
    }
    QCoro::Task<domain::UnitResult> removePlantFromGroup(qint64 gardenPlantId, qint64 groupId) override
    {
        return m_real.removePlantFromGroup(gardenPlantId, groupId);
    }

    // Public so that a test can open it: setting a new object name emits objectNameChanged, which
    // resumes a waiting load. Setting the name it already has emits nothing.
    QObject gate;

private:
    domain::GardenPlantGroupRepository &m_real;
    qint64 m_gatedGarden;
};

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class GroupsEventsCloudTest : public hortana::test::AppStateTest
{
};

} // namespace

TEST_F(GroupsEventsCloudTest, GroupsAreMadeLinkedReloadedAndRemovedThroughTheCubit)
{
    const qint64 garden = cloudGarden(u"Grouped"_qs);
    signIn(u"groups"_qs);
    const qint64 gardenPlant = plantInGarden(garden);
    infrastructure::GroupDao dao(*m_database);
    infrastructure::GardenPlantGroupRepositoryImpl repository(dao, *m_cloud, *m_database, *m_outbox);
    GardenPlantGroupCubit groups(&repository);
    EXPECT_EQ(groups.repository(), &repository);

    awaitTask(groups.loadGroups(garden));
    EXPECT_FALSE(groups.state().isLoading);
    EXPECT_TRUE(groups.state().groups.isEmpty());
    // The group goes in with id 0 as a placeholder; the id to work with is the one read back from
    // the state below.
    awaitTask(groups.addGroup(domain::GardenPlantGroup(0, u"guild"_qs, garden, u"guild"_qs)));
    ASSERT_EQ(groups.state().groups.size(), 1);
    const qint64 group = groups.state().groups.front().id();
    EXPECT_GT(group, 0) << "online, the group has its cloud id";
    awaitTask(groups.addPlantToGroup(gardenPlant, group, 0));
    EXPECT_EQ(groups.state().failure, nullptr);
    // Looks at the link table itself, because the cubit's state shows only the groups here and a
    // missing failure does not prove that a row was written.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.groups_of_gardenplants WHERE groupid = %1"_qs.arg(group)), u"1"_qs);

    // A second cubit starts with no groups of its own, so what it shows after loading must have
    // come through the repository and not from the first cubit's state.
    GardenPlantGroupCubit reloaded(&repository);
    awaitTask(reloaded.loadGroups(garden));
    ASSERT_EQ(reloaded.state().groups.size(), 1);
    EXPECT_EQ(reloaded.state().groups.front().name(), u"guild"_qs);

    // The plant is unlinked while the group still exists; after removeGroup there would be no
    // group left to take it out of.
    awaitTask(groups.removePlantFromGroup(gardenPlant, group));
    awaitTask(groups.removeGroup(group));
    EXPECT_TRUE(groups.state().groups.isEmpty());
    // A removal that only emptied the cubit's list would pass the check above but fail here.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.groups WHERE id = %1"_qs.arg(group)), u"0"_qs);
}

// A page that asked for the groups before it knew its garden (garden 0), then for its garden:
// the earlier answer, coming last, does not replace the groups of the garden.
TEST_F(GroupsEventsCloudTest, OfOverlappingGroupLoadsTheOneAskedForLastGivesTheGroups)
{
    const qint64 garden = cloudGarden(u"Overlapping"_qs);
    signIn(u"groups-overlap"_qs);
    infrastructure::GroupDao dao(*m_database);
    infrastructure::GardenPlantGroupRepositoryImpl real(dao, *m_cloud, *m_database, *m_outbox);
    // Added through the real repository and not through the cubit, so the cubit under test starts
    // without the group and can only get it by loading.
    ASSERT_TRUE(awaitTask(real.addGroup(domain::GardenPlantGroup(0, u"hedge"_qs, garden, u"row"_qs))).has_value());
    GatedGroups repository(real, 0);
    GardenPlantGroupCubit groups(&repository);

    // A QCoro task starts running when it is called, so this load is under way before the next
    // line asks for the garden's groups. The task is kept, not awaited: awaiting it here would
    // wait for a gate that opens only further down.
    QCoro::Task<> early = groups.loadGroups(0);
    awaitTask(groups.loadGroups(garden));
    ASSERT_EQ(groups.state().groups.size(), 1);
    // Proves that the loads really overlap: the later one has answered while the earlier one still
    // waits at the gate. Without this the test could pass with two loads run one after the other.
    EXPECT_FALSE(early.isReady());
    // Opens the gate: the name changes from empty to "answer", and the load for garden 0 goes on
    // to read its groups.
    repository.gate.setObjectName(u"answer"_qs);
    // The task can only be moved, not copied, so `early` must not be used after this.
    awaitTask(std::move(early));
    ASSERT_EQ(groups.state().groups.size(), 1) << "the earlier load's empty answer replaced the garden's groups";
    EXPECT_EQ(groups.state().groups.front().name(), u"hedge"_qs);
    // The superseded load must not leave the loading flag set when it ends either.
    EXPECT_FALSE(groups.state().isLoading);
}

TEST_F(GroupsEventsCloudTest, APlantsEventsAreAddedEditedReloadedAndRemovedThroughTheCubit)
{
    const qint64 garden = cloudGarden(u"Events"_qs);
    signIn(u"events"_qs);
    const qint64 gardenPlant = plantInGarden(garden);
    infrastructure::GardenPlantEventsDao dao(*m_database);
    infrastructure::GardenPlantEventRepositoryImpl repository(dao, *m_cloud);
    GardenPlantEventCubit events(&repository);

    // A fixed time in UTC keeps the test independent of the day and the time zone it runs in.
    const QDateTime when(QDate(2025, 4, 2), QTime(10, 0), Qt::UTC);
    // The event is handed over with the temporary id -1; the positive id checked below shows that
    // the state holds the stored event and not the one passed in.
    awaitTask(events.addEvent(domain::GardenPlantEvent(-1, gardenPlant, u"pruning"_qs, when)));
    ASSERT_EQ(events.state().events.size(), 1);
    const qint64 id = events.state().events.front().id();
    EXPECT_GT(id, 0);
    awaitTask(events.updateEventNote(id, u"cut back"_qs));
    ASSERT_EQ(events.state().events.size(), 1);
    EXPECT_EQ(events.state().events.front().note(), u"cut back"_qs);

    // As with the groups, a fresh cubit shows that the edited note was stored, not just changed in
    // the first cubit's list.
    GardenPlantEventCubit reloaded(&repository);
    awaitTask(reloaded.loadEvents(gardenPlant));
    EXPECT_FALSE(reloaded.state().isLoading);
    EXPECT_FALSE(reloaded.state().hasMore) << "one event is less than a page";
    ASSERT_EQ(reloaded.state().events.size(), 1);
    EXPECT_EQ(reloaded.state().events.front().note(), u"cut back"_qs);

    // Removed through the first cubit, whose list still holds the event; the reloaded cubit has a
    // state of its own and is not checked again.
    awaitTask(events.removeEvent(id));
    EXPECT_TRUE(events.state().events.isEmpty());
    EXPECT_EQ(events.state().failure, nullptr);
}

TEST_F(GroupsEventsCloudTest, ANewEventsTemporaryIdLiesBelowEveryLocalOne)
{
    const qint64 garden = cloudGarden(u"Temporary ids"_qs);
    signIn(u"temporary"_qs);
    const qint64 gardenPlant = plantInGarden(garden);
    infrastructure::GardenPlantEventsDao dao(*m_database);
    infrastructure::GardenPlantEventRepositoryImpl impl(dao, *m_cloud);
    domain::GardenPlantEventRepository &repository = impl;

    EXPECT_EQ(awaitTask(repository.getNextLocalId()), -1) << "no local event yet";
    const QDateTime when(QDate(2025, 7, 5), QTime(10, 0), Qt::UTC);
    // The rows go in through the dao, past the repository, so that their ids are exactly those
    // given here: two local ones with a gap at -2, and one positive id.
    for (const qint64 id : {qint64(-1), qint64(-3), qint64(900)}) {
        awaitTask(dao.replaceEvent(infrastructure::GardenPlantEventEntityMapper::toCompanion(
            domain::GardenPlantEvent(id, gardenPlant, u"pruning"_qs, when))));
    }
    // The lowest local id is -3, so the next one is -3 - 1 = -4. Taking -1 minus the number of
    // local events would give -3 and collide with a stored row.
    EXPECT_EQ(awaitTask(repository.getNextLocalId()), -4) << "a cloud id does not count, a gap is not filled";
}
