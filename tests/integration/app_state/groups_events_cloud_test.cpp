// The group and event cubits over their real repositories and the local cloud:
// groups made, linked, reloaded and removed; a plant's events added, edited,
// reloaded and removed, each step shown in the state.
#include "integration/app_state/app_state_fixture.h"

#include "application/garden/garden_plant_group_cubit.h"
#include "domain/plant/plant.h"
#include "infrastructure/db/garden_plant_events_dao.h"
#include "infrastructure/db/group_dao.h"
#include "infrastructure/repositories/garden_plant_event/garden_plant_event_repository_impl.h"
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"

using hortana::application::GardenPlantEventCubit;
using hortana::application::GardenPlantGroupCubit;
using hortana::test::awaitTask;
namespace domain = hortana::domain;
namespace infrastructure = hortana::infrastructure;

namespace {

class GroupsEventsCloudTest : public hortana::test::AppStateTest
{
protected:
    qint64 plantInGarden(qint64 garden)
    {
        addCatalogue({7});
        domain::GardenPlant::Fields f;
        f.gardenId = garden;
        f.plant = domain::Plant(7, u"Apple"_qs, u"Malus"_qs);
        const auto stored = awaitTask(m_gardens->addGardenPlant(domain::GardenPlant(f)));
        EXPECT_TRUE(stored.has_value() && stored->id() && *stored->id() > 0);
        return stored ? stored->id().value_or(0) : 0;
    }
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
    awaitTask(groups.addGroup(domain::GardenPlantGroup(0, u"guild"_qs, garden, u"guild"_qs)));
    ASSERT_EQ(groups.state().groups.size(), 1);
    const qint64 group = groups.state().groups.front().id();
    EXPECT_GT(group, 0) << "online, the group has its cloud id";
    awaitTask(groups.addPlantToGroup(gardenPlant, group, 0));
    EXPECT_EQ(groups.state().failure, nullptr);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.groups_of_gardenplants WHERE groupid = %1"_qs.arg(group)), u"1"_qs);

    GardenPlantGroupCubit reloaded(&repository);
    awaitTask(reloaded.loadGroups(garden));
    ASSERT_EQ(reloaded.state().groups.size(), 1);
    EXPECT_EQ(reloaded.state().groups.front().name(), u"guild"_qs);

    awaitTask(groups.removePlantFromGroup(gardenPlant, group));
    awaitTask(groups.removeGroup(group));
    EXPECT_TRUE(groups.state().groups.isEmpty());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.groups WHERE id = %1"_qs.arg(group)), u"0"_qs);
}

TEST_F(GroupsEventsCloudTest, APlantsEventsAreAddedEditedReloadedAndRemovedThroughTheCubit)
{
    const qint64 garden = cloudGarden(u"Events"_qs);
    signIn(u"events"_qs);
    const qint64 gardenPlant = plantInGarden(garden);
    infrastructure::GardenPlantEventsDao dao(*m_database);
    infrastructure::GardenPlantEventRepositoryImpl repository(dao, *m_cloud);
    GardenPlantEventCubit events(&repository);

    const QDateTime when(QDate(2025, 4, 2), QTime(10, 0), Qt::UTC);
    awaitTask(events.addEvent(domain::GardenPlantEvent(-1, gardenPlant, u"pruning"_qs, when)));
    ASSERT_EQ(events.state().events.size(), 1);
    const qint64 id = events.state().events.front().id();
    EXPECT_GT(id, 0);
    awaitTask(events.updateEventNote(id, u"cut back"_qs));
    ASSERT_EQ(events.state().events.size(), 1);
    EXPECT_EQ(events.state().events.front().note(), u"cut back"_qs);

    GardenPlantEventCubit reloaded(&repository);
    awaitTask(reloaded.loadEvents(gardenPlant));
    EXPECT_FALSE(reloaded.state().isLoading);
    EXPECT_FALSE(reloaded.state().hasMore) << "one event is less than a page";
    ASSERT_EQ(reloaded.state().events.size(), 1);
    EXPECT_EQ(reloaded.state().events.front().note(), u"cut back"_qs);

    awaitTask(events.removeEvent(id));
    EXPECT_TRUE(events.state().events.isEmpty());
    EXPECT_EQ(events.state().failure, nullptr);
}
