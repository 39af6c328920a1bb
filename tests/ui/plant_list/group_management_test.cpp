// Group management: the plants offered for a group, the chip labels and their numbering,
// adding behind the members, the create dialog's checks, the members' order rewrite, a
// failed member read, deleting only after a yes, and the page drawn wide and narrow.
#include "presentation/plant_list/group_management_model.h"
#include "presentation/plant_list/group_members_model.h"

#include "plant_list_fixture.h"
#include "plant_list_garden.h"
#include "support/ui_harness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace plantlist;
using domain::GardenPlantGroup;
using presentation::GroupManagementModel;
using presentation::GroupMembersModel;


// Each test gets a fresh scene whose repository holds three groups, and a cubit built on that
// repository is installed in the shared backend. The models take no repository in their
// constructors, so the backend must be in place before one is created. Tests that need other
// members or failing reads change the repository first, then start a page or a members model and
// wait for its signals.
class GroupManagementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = std::make_unique<PlantListScene>();
        // Groups 10 and 11 share the type guild and 12 is a row, which is what the tests on kinds
        // rest on. Only 12 has a note, and 11 starts without members.
        scene->repository->groups = {GardenPlantGroup(10, u"Obstgilde"_qs, 1, u"guild"_qs),
                                     GardenPlantGroup(11, u"Beerengilde"_qs, 1, u"guild"_qs),
                                     GardenPlantGroup(12, u"Heckenreihe"_qs, 1, u"row"_qs, u"Nordseite"_qs)};
        // In the sample list a plant used here sits at its id minus one: plants[0] is the walnut
        // with id 1, plants[4] the apple with id 5.
        scene->repository->storedPlants = samplePlants();
        const auto plants = samplePlants();
        // Walnut and apple are in the fruit guild, the yew in the hedge row.
        scene->repository->members[10] = {{plants[0], 0}, {plants[4], 1}};
        scene->repository->members[12] = {{plants[2], 0}};
        *scene->gardenState = application::GardenListLoaded{{sampleGarden()}, {}, std::nullopt, {}};
        // The cubit gets a plain pointer to the repository and does not keep it alive, so the
        // scene has to be made before it.
        cubit = std::make_shared<application::GardenPlantGroupCubit>(scene->repository.get());
        // The current backend is copied and only its group cubit replaced, so the other entries
        // stay as they were.
        presentation::PlantListBackend backend = presentation::PlantListBackend::current();
        backend.groupCubit = cubit;
        presentation::PlantListBackend::install(backend);
    }
    void TearDown() override
    {
        // The fixture lets go of its cubit before the scene, because the cubit points into the
        // scene's repository.
        cubit.reset();
        scene.reset();
    }

    // Returns a page that has finished its first refresh. Changes to the repository that the first
    // read should see must be made before this call.
    std::unique_ptr<GroupManagementModel> startedPage()
    {
        auto page = std::make_unique<GroupManagementModel>();
        page->setGarden({{u"id"_qs, 1}, {u"name"_qs, u"Waldgarten"_qs}});
        // The spy is attached before start(), so a refresh signalled during that call is counted
        // too.
        QSignalSpy refreshed(page.get(), &GroupManagementModel::refreshed);
        page->start();
        // EXPECT is used because gtest's fatal ASSERT macros need a function returning void. After
        // a timeout the page is still returned and the failure is recorded.
        EXPECT_TRUE(UiHarness::waitFor([&] { return refreshed.count() == 1 && !page->loading(); }));
        return page;
    }
    // Searches the offered plants by id. An empty map means the plant is not offered, and its
    // missing values then read as false or as an empty string.
    static QVariantMap candidate(const GroupManagementModel &page, qint64 id)
    {
        for (const QVariant &entry : page.candidates()) {
            if (entry.toMap().value(u"id"_qs).toLongLong() == id)
                return entry.toMap();
        }
        return {};
    }

    std::unique_ptr<PlantListScene> scene;
    std::shared_ptr<application::GardenPlantGroupCubit> cubit;
};

TEST_F(GroupManagementTest, APlantInAGroupOfAKindIsOfferedOnlyForGroupsOfOtherKinds)
{
    auto page = startedPage();
    // Group 11 has no members itself. The walnut is held back because group 10, another guild,
    // already has it.
    page->selectGroup(11);
    EXPECT_TRUE(candidate(*page, 1).isEmpty()) << "the walnut is in a guild already";
    EXPECT_FALSE(candidate(*page, 3).isEmpty());
    // Group 12 is a row, so the walnut's place in a guild does not count against it here.
    page->selectGroup(12);
    const QVariantMap walnut = candidate(*page, 1);
    // The walnut is in one group and its label ends in (1). The chestnut below is in none and has
    // no number.
    EXPECT_EQ(walnut.value(u"label"_qs).toString(), u"Walnuss (1)"_qs);
    EXPECT_TRUE(walnut.value(u"grouped"_qs).toBool());
    EXPECT_TRUE(candidate(*page, 3).isEmpty()) << "the yew is in the row";
    // A plant that is not offered would also read as not grouped; the label check that follows
    // proves the chestnut is in the list.
    EXPECT_FALSE(candidate(*page, 2).value(u"grouped"_qs).toBool());
    EXPECT_EQ(candidate(*page, 2).value(u"label"_qs).toString(), u"Esskastanie"_qs);
    page->setShowVariant(true);
    EXPECT_EQ(candidate(*page, 6).value(u"label"_qs).toString(), u"Apfel Boskoop"_qs);
}

TEST_F(GroupManagementTest, ChipsAreNumberedInTapOrderAndRenumberedWhenOneIsDropped)
{
    auto page = startedPage();
    page->selectGroup(11);
    for (qint64 id : {2, 3, 7})
        page->togglePlant(id);
    EXPECT_TRUE(candidate(*page, 2).value(u"label"_qs).toString().startsWith(u"1. "_qs));
    EXPECT_TRUE(candidate(*page, 3).value(u"label"_qs).toString().startsWith(u"2. "_qs));
    EXPECT_TRUE(candidate(*page, 7).value(u"label"_qs).toString().startsWith(u"3. "_qs));
    EXPECT_TRUE(candidate(*page, 7).value(u"selected"_qs).toBool());
    // Dropping the first tap closes the gap: plant 3 goes from 2 to 1 and plant 7 from 3 to 2.
    page->togglePlant(2);
    EXPECT_FALSE(candidate(*page, 2).value(u"selected"_qs).toBool());
    // The leading number is the place in the tap order, the one in brackets belongs to the plant:
    // the yew is in the hedge row.
    EXPECT_EQ(candidate(*page, 3).value(u"label"_qs).toString(), u"1. Eibe (1)"_qs);
    EXPECT_TRUE(candidate(*page, 7).value(u"label"_qs).toString().startsWith(u"2. "_qs));
    // Another group empties the selection.
    page->selectGroup(12);
    EXPECT_FALSE(page->hasSelection());
}

TEST_F(GroupManagementTest, AddedPlantsGoBehindTheMembersInTapOrder)
{
    const auto plants = samplePlants();
    // The members have to be stored before the page starts. They are plants 6, 7 and 9 with the
    // order indexes 0 to 2.
    scene->repository->members[11] = {{plants[5], 0}, {plants[6], 1}, {plants[8], 2}};
    auto page = startedPage();
    page->selectGroup(11);
    // Plant 3 is tapped before plant 2, so tap order and id order give different results.
    page->togglePlant(3);
    page->togglePlant(2);
    QSignalSpy added(page.get(), &GroupManagementModel::selectionAdded);
    page->addSelected();
    // The add is finished when the signal arrives. The wait is fatal because the checks below read
    // what was stored.
    ASSERT_TRUE(UiHarness::waitFor([&] { return added.count() == 1; }));
    QHash<qint64, qint64> order;
    // The order is read from the repository, so the test checks what was written and not what the
    // page shows.
    for (const auto &member : scene->repository->members[11])
        order.insert(member.gardenPlant.id().value_or(0), member.orderIndex);
    // The last member has index 2, so the first tap gets 3 and the second 4. Sorting by id would
    // have swapped them.
    EXPECT_EQ(order.value(3), 3);
    EXPECT_EQ(order.value(2), 4);
    EXPECT_FALSE(page->hasSelection());
    // The type sets are read again: the chestnut is in a guild now.
    EXPECT_TRUE(page->typeSets().value(2).contains(u"guild"_qs));
}

TEST_F(GroupManagementTest, TheCreateDialogNeedsANameAndStoresABlankNoteAsNone)
{
    // One draft per row. An error is a text key, and an empty one means that the draft passes.
    struct Case
    {
        QString name;
        QString type;
        QString error;
        QString chosenType;
    };
    const Case cases[] = {
        {u"   "_qs, {}, u"tERROR_ENTER_NAME"_qs, u"other"_qs},
        {u"Reihe 2"_qs, {}, {}, u"other"_qs},
        {u" Zone Ost "_qs, u"zone"_qs, {}, u"zone"_qs},
    };
    for (const Case &c : cases) {
        // The check is static and needs no page. A name of blanks fails but still gets a type, and
        // an empty type becomes "other" whether or not the name passes.
        const QVariantMap draft = GroupManagementModel::checkDraft(c.name, c.type);
        EXPECT_EQ(draft.value(u"error"_qs).toString(), c.error) << c.name.toStdString();
        EXPECT_EQ(draft.value(u"type"_qs).toString(), c.chosenType) << c.name.toStdString();
    }
    auto page = startedPage();
    QSignalSpy created(page.get(), &GroupManagementModel::groupCreated);
    // The name is padded and the note is only blanks: the name must be stored trimmed, the note as
    // no value instead of an empty text.
    page->createGroup(u" Zone Ost "_qs, u"zone"_qs, u"   "_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return created.count() == 1; }));
    const GardenPlantGroup stored = scene->repository->groups.last();
    EXPECT_EQ(stored.name(), u"Zone Ost"_qs);
    EXPECT_EQ(stored.type(), u"zone"_qs);
    EXPECT_EQ(stored.gardenid(), 1);
    EXPECT_EQ(stored.note(), std::nullopt);
    // Three groups from the fixture and the new one. The page's own list must already hold it when
    // groupCreated has arrived.
    EXPECT_EQ(page->groups().size(), 4);
}

TEST_F(GroupManagementTest, DraggingTheLastMemberToTheTopRewritesEveryOrderIndex)
{
    const auto plants = samplePlants();
    scene->repository->members[11] = {{plants[5], 0}, {plants[6], 1}, {plants[8], 2}};
    // The members model works without a page: setting the group id starts the read, and answered()
    // tells when it is over.
    GroupMembersModel members;
    members.setGroupId(11);
    ASSERT_TRUE(UiHarness::waitFor([&] { return members.answered(); }));
    // A row's text is its place counted from 1, the name, and the variant in brackets, with a dash
    // there for the lavender.
    EXPECT_EQ(members.data(members.index(0), GroupMembersModel::TextRole).toString(), u"1. Apfel (Boskoop)"_qs);
    EXPECT_EQ(members.data(members.index(1), GroupMembersModel::TextRole).toString(), u"2. Lavendel (-)"_qs);
    // The key is built from the plant's id and not from its row, so it stays with the plant when
    // rows move.
    EXPECT_EQ(members.data(members.index(0), GroupMembersModel::KeyRole).toString(), u"gp_6"_qs);
    QSignalSpy reordered(&members, &GroupMembersModel::reordered);
    // From row 2 to row 0: plant 9 gets index 0, plant 6 goes from 0 to 1 and plant 7 from 1 to 2.
    members.move(2, 0);
    ASSERT_TRUE(UiHarness::waitFor([&] { return reordered.count() == 1; }));
    QHash<qint64, qint64> order;
    for (const auto &member : scene->repository->members[11])
        order.insert(member.gardenPlant.id().value_or(0), member.orderIndex);
    // Comparing the whole map also shows that no member was lost or added by the rewrite.
    EXPECT_EQ(order, (QHash<qint64, qint64>{{9, 0}, {6, 1}, {7, 2}}));
    EXPECT_EQ(members.data(members.index(0), GroupMembersModel::GardenPlantIdRole).toLongLong(), 9);
}

TEST_F(GroupManagementTest, AFailedMemberReadIsShownInItsCardOnly)
{
    scene->repository->failingMemberReads = {11};
    GroupMembersModel failing;
    failing.setGroupId(11);
    GroupMembersModel fine;
    fine.setGroupId(10);
    // A failed read counts as answered too, so this wait ends for both models, and failed() tells
    // them apart.
    ASSERT_TRUE(UiHarness::waitFor([&] { return failing.answered() && fine.answered(); }));
    EXPECT_TRUE(failing.failed());
    EXPECT_FALSE(fine.failed());
    EXPECT_EQ(fine.count(), 2);
    // The type-set refresh skips that group.
    auto page = startedPage();
    // Group 11 still fails here, yet the walnut's type from group 10 must arrive. One failed read
    // may not stop the refresh.
    EXPECT_TRUE(page->typeSets().value(1).contains(u"guild"_qs));
}

TEST_F(GroupManagementTest, PageDeletesAGroupOnlyAfterAYesAndShowsNotes)
{
    for (const QSize size : {QSize(1280, 900), QSize(420, 900)}) {
        SCOPED_TRACE(size.width());
        // The harness lives inside the loop, so each width draws a page of its own.
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.PlantList"_qs, u"GroupManagementPage"_qs,
                                {{u"routeArgs"_qs, QVariantMap{{u"garden"_qs, QVariantMap{{u"id"_qs, 1}}},
                                                               {u"gardenPlants"_qs, QVariantList{}}}}},
                                size)) << ui.errors().join(u'\n').toStdString();
        auto *page = ui.item(u"groupManagementPage"_qs)->property("pageModel").value<GroupManagementModel *>();
        ASSERT_NE(page, nullptr);
        page->start();
        ASSERT_TRUE(UiHarness::waitFor([&] { return !page->loading() && page->groups().size() == 3; }));
        // The walnut can be chosen for the row, which gives the picture a selected chip.
        page->selectGroup(12);
        page->togglePlant(1);
        ASSERT_TRUE(ui.waitForItem(u"groupCard_12"_qs));
        // A card and its members do not come together, so the yew's entry in group 12 is waited
        // for separately.
        ASSERT_TRUE(UiHarness::waitFor([&] { return findVisible(ui, u"gp_3"_qs) != nullptr; }));
        // Only the group with a note has the speech bubble.
        EXPECT_NE(UiHarness::visualChild(ui.item(u"groupCard_12"_qs), u"groupNoteButton"_qs), nullptr);
        // The card without a note has the button as well, only hidden, so its visibility is
        // checked and not whether it exists.
        EXPECT_FALSE(UiHarness::visualChild(ui.item(u"groupCard_10"_qs), u"groupNoteButton"_qs)->isVisible());
        ui.screenshot(u"group_management_%1"_qs.arg(size.width()));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantList"_qs, u"GroupManagementPage"_qs,
                            {{u"routeArgs"_qs, QVariantMap{{u"garden"_qs, QVariantMap{{u"id"_qs, 1}}}}}}, {1280, 900})) << ui.errors().join(u'\n').toStdString();
    auto *page = ui.item(u"groupManagementPage"_qs)->property("pageModel").value<GroupManagementModel *>();
    page->start();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !page->loading() && page->groups().size() == 3; }));
    ASSERT_TRUE(ui.waitForItem(u"groupCard_11"_qs));
    ASSERT_TRUE(ui.click(UiHarness::visualChild(ui.item(u"groupCard_11"_qs), u"groupDeleteButton"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return findVisible(ui, u"confirmDeleteNo"_qs) != nullptr; }));
    // A visible button is not enough for the tap: the popups are settled first, and again after
    // the no, before the delete button is tapped once more.
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(findVisible(ui, u"confirmDeleteNo"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    // The no must leave the repository as it was, with all three groups.
    EXPECT_EQ(scene->repository->groups.size(), 3);
    ASSERT_TRUE(ui.click(UiHarness::visualChild(ui.item(u"groupCard_11"_qs), u"groupDeleteButton"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return findVisible(ui, u"confirmDeleteYes"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    QSignalSpy deleted(page, &GroupManagementModel::groupDeleted);
    ASSERT_TRUE(ui.click(findVisible(ui, u"confirmDeleteYes"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return deleted.count() == 1; }));
    // Group 11 has to be gone from the repository and from the page's list, so both go from three
    // to two.
    EXPECT_EQ(scene->repository->groups.size(), 2);
    EXPECT_EQ(page->groups().size(), 2);
}

} // namespace
} // namespace hortana::test
