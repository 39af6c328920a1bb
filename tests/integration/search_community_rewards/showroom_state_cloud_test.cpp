// The showroom page's cubit over the real showroom procedures: a load shows
// the snapshot and the placeable plants once, accepted changes reload the
// showroom, refused ones leave it as it was, and a closed cubit drops late
// results.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/showroom/showroom_cubit.h"
#include "services/rewards/activity_service.h"
#include "services/showroom/showroom_service.h"

using hortana::application::ShowroomCubit;
using hortana::application::ShowroomState;
using hortana::domain::ShowroomSnapshot;
using hortana::services::ShowroomService;
using hortana::test::awaitTask;

// Adds nothing to the shared cloud fixture and only groups these tests. Each of them signs in a
// user of its own and drives the cubit over the real service, so the expected numbers come from
// the cloud's procedures.
class ShowroomStateCloudTest : public hortana::test::CloudClientTest
{
};

TEST_F(ShowroomStateCloudTest, LoadShowsTheSnapshotAndThePlaceablePlantsOnce)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"roomcubit"_qs);
    // The ids are read from the catalogue instead of being fixed, so the test does not depend on
    // how it is numbered. With fewer than two plants the second query finds no id and the
    // assertion below stops the test.
    const qint64 firstPlant = sqlValue(u"SELECT min(id) FROM plants"_qs).toLongLong();
    const qint64 secondPlant = sqlValue(u"SELECT min(id) FROM plants WHERE id > %1"_qs.arg(firstPlant)).toLongLong();
    ASSERT_GT(secondPlant, firstPlant) << "the local cloud holds a catalogue";
    // Logging a discovery makes a plant placeable: of the whole catalogue only the logged one
    // appears in the list below.
    hortana::services::ActivityService activities(*cloud);
    (void)awaitTask(activities.log(u"plant_discovered"_qs, QString::number(firstPlant)));

    ShowroomService service(*cloud);
    ShowroomCubit cubit(&service);
    EXPECT_EQ(cubit.state(), ShowroomState{});
    // A new cubit already counts as loading, which is why the first load has no loading state of
    // its own to publish.
    EXPECT_TRUE(cubit.state().loading);
    EXPECT_EQ(cubit.state().snapshot, ShowroomSnapshot::empty());
    EXPECT_EQ(cubit.state().selectedLayerKey, u"tree"_qs);

    QObject context;
    // Keeps a copy of every published state, so the steps in between can be checked after the load
    // has ended.
    QList<ShowroomState> states;
    cubit.listen(&context, [&states](const ShowroomState &s) { states.append(s); });
    awaitTask(cubit.load());
    // Loading was already shown; then the snapshot, then the plants.
    ASSERT_EQ(states.size(), 2);
    // The snapshot is shown as soon as it is there, while the plants are still missing; the second
    // state adds them.
    EXPECT_FALSE(states[0].loading);
    EXPECT_FALSE(states[0].plantsLoaded);
    EXPECT_EQ(states[0].snapshot.layers.size(), 6);
    EXPECT_TRUE(states[1].plantsLoaded);
    ASSERT_EQ(cubit.state().availablePlants.size(), 1);
    EXPECT_EQ(cubit.state().availablePlants[0]["id"].get<qint64>(), firstPlant);
    EXPECT_TRUE(cubit.state().availablePlants[0].contains("name_latin"));

    // The plant list is read on the first load only.
    (void)awaitTask(activities.log(u"plant_discovered"_qs, QString::number(secondPlant)));
    states.clear();
    awaitTask(cubit.load());
    ASSERT_EQ(states.size(), 2) << "loading, then loaded";
    EXPECT_TRUE(states[0].loading);
    // Two plants are logged by now, yet the list keeps its one entry, so the second load did not
    // read it again.
    EXPECT_EQ(cubit.state().availablePlants.size(), 1);

    // Choosing a layer is the page's own business.
    states.clear();
    cubit.selectLayer(u"ground_cover"_qs);
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(cubit.state().selectedLayerKey, u"ground_cover"_qs);
    // Only the selected layer changes; the snapshot is carried over.
    EXPECT_EQ(cubit.state().snapshot, states[0].snapshot);
    cubit.close();
}

// Tries the changes first without money or ownership and then with a balance, counting published
// states to tell a reload from a plain refusal.
TEST_F(ShowroomStateCloudTest, AcceptedChangesReloadAndRefusedOnesDoNot)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"roomchange"_qs);
    const qint64 plantId = sqlValue(u"SELECT min(id) FROM plants"_qs).toLongLong();
    hortana::services::ActivityService activities(*cloud);
    (void)awaitTask(activities.log(u"plant_discovered"_qs, QString::number(plantId)));

    ShowroomService service(*cloud);
    ShowroomCubit cubit(&service);
    awaitTask(cubit.load());
    int published = 0;
    QObject context;
    // Attached after the first load, so the count starts at zero for the changes themselves.
    cubit.listen(&context, [&published](const ShowroomState &) { ++published; });

    // Refused: no money, no such slot, not owned. Nothing reloads.
    EXPECT_EQ(awaitTask(cubit.upgradeTree()), -4);
    EXPECT_EQ(awaitTask(cubit.purchaseSkin(u"ground_moss"_qs)), ShowroomService::insufficientMossbits);
    EXPECT_FALSE(awaitTask(cubit.plant(u"shrub"_qs, plantId, 12)));
    EXPECT_FALSE(awaitTask(cubit.equipSkin(u"bg_autumn_forest"_qs)));
    EXPECT_FALSE(awaitTask(cubit.setTreeType(u"palm"_qs)));
    // Slot 0 is still empty, so there is nothing to clear; the same call succeeds further down
    // once a plant stands in it.
    EXPECT_FALSE(awaitTask(cubit.clearSlot(u"shrub"_qs, 0)));
    // Zero means that a refusal does not even show a passing loading state.
    EXPECT_EQ(published, 0);

    // Accepted: each one shows in the reloaded snapshot.
    sql(u"UPDATE users SET mossbits = 250 WHERE id = '%1'"_qs.arg(user.id));
    EXPECT_EQ(awaitTask(cubit.purchaseSkin(u"ground_moss"_qs)), ShowroomService::purchased);
    // The skin cost 100 of the 250. The new balance is visible without calling load here, so the
    // purchase itself reloaded the showroom.
    EXPECT_EQ(cubit.state().snapshot.mossbits, 150);
    EXPECT_TRUE(cubit.state().snapshot.ownedSkins.contains(u"ground_moss"_qs));
    EXPECT_TRUE(awaitTask(cubit.equipSkin(u"ground_moss"_qs)));
    EXPECT_EQ(cubit.state().snapshot.activeGroundSkin, u"ground_moss"_qs);
    // Refused above without money; now the answer is the new stage, which the reloaded snapshot
    // shows too.
    EXPECT_EQ(awaitTask(cubit.upgradeTree()), 1);
    EXPECT_EQ(cubit.state().snapshot.treeStage, 1);
    EXPECT_TRUE(awaitTask(cubit.setTreeType(u"pear"_qs)));
    EXPECT_EQ(cubit.state().snapshot.treeType, u"pear"_qs);
    EXPECT_TRUE(awaitTask(cubit.plant(u"shrub"_qs, plantId, 0)));
    ASSERT_TRUE(cubit.state().snapshot.plantingAt(u"shrub"_qs, 0).has_value());
    EXPECT_EQ(cubit.state().snapshot.plantingAt(u"shrub"_qs, 0)->plantId, plantId);
    EXPECT_TRUE(awaitTask(cubit.clearSlot(u"shrub"_qs, 0)));
    EXPECT_FALSE(cubit.state().snapshot.plantingAt(u"shrub"_qs, 0).has_value());
    EXPECT_FALSE(cubit.state().loading);
    cubit.close();
}

// Closes the cubit while its load is still under way and checks that the answer no longer changes
// the state.
TEST_F(ShowroomStateCloudTest, AClosedCubitDropsLateResults)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"roomclosed"_qs);
    ShowroomService service(*cloud);
    ShowroomCubit cubit(&service);
    // A QCoro task starts running when it is called, so the load is already waiting for the cloud
    // when the cubit is closed.
    QCoro::Task<> loading = cubit.load();
    cubit.close();
    // Waits for the load to end; otherwise the state would be compared before the late result had
    // a chance to arrive.
    awaitTask(std::move(loading));
    EXPECT_EQ(cubit.state(), ShowroomState{});
}
