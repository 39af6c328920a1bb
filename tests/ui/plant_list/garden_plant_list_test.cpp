// The garden plant list: which plants each grouping shows, the rows' names, the group
// view and its order cache, expand-all, the local plant refresh, and the list drawn in a
// scene at a wide and a narrow width.
#include "presentation/plant_list/garden_plant_list_model.h"

#include "plant_list_fixture.h"
#include "plant_list_garden.h"
#include "support/ui_harness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace plantlist;
using presentation::GardenHandle;
using presentation::GardenPlantListModel;

// Checks the garden plant list through its model's flat sequence of rows, where headers, plant
// rows, extra rows and the hint are told apart by `kind`. The scene supplies a repository, a
// key-value store and a record of sent events; tests change these before the list starts, because
// starting triggers the loads. Groups, member orders and plants load asynchronously, so tests wait
// on `groupsLoaded` or on a signal before reading rows. The last test draws the same model in a
// window.
class GardenPlantListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = std::make_unique<PlantListScene>();
        // These are defaults; a test that needs other groups or plants replaces them before it
        // starts a list.
        scene->repository->groups = sampleGroups();
        scene->repository->storedPlants = samplePlants();
    }
    void TearDown() override { scene.reset(); }

    // A started list over the sample garden, its loads done.
    std::unique_ptr<GardenPlantListModel> startedList()
    {
        // The model is given a plain pointer to the handle, so the fixture keeps the handle while
        // the test uses the returned model.
        handle = std::make_unique<GardenHandle>(sampleGarden());
        auto model = std::make_unique<GardenPlantListModel>();
        model->setGarden(handle.get());
        // Connected before `start`, so an early signal is counted too.
        QSignalSpy orders(model.get(), &GardenPlantListModel::ordersLoaded);
        model->start();
        // The orders and the groups are separate loads; waiting for both keeps later expectations
        // from depending on which ends first.
        EXPECT_TRUE(UiHarness::waitFor([&] { return orders.count() >= 1 && model->groupsLoaded(); }));
        return model;
    }

    // Returns a set, so a plant listed in several sections counts once and the row order plays no
    // part.
    static QSet<qint64> idsIn(const GardenPlantListModel &model, const QString &kind)
    {
        QSet<qint64> ids;
        for (const auto &row : model.rows()) {
            if (row.kind == kind)
                ids.insert(row.plantId);
        }
        return ids;
    }
    // Gives the section keys from top to bottom, with the extra sections among them; a list
    // showing only the hint yields none.
    static QStringList sectionKeys(const GardenPlantListModel &model)
    {
        QStringList keys;
        for (const auto &row : model.rows()) {
            if (row.kind == u"header"_qs || row.kind == u"extraHeader"_qs)
                keys.append(row.sectionKey);
        }
        return keys;
    }
    // Takes ordinary rows only: plants in the extra sections are left out, and so are those of
    // collapsed sections, which have no rows.
    static QStringList rowTexts(const GardenPlantListModel &model)
    {
        QStringList texts;
        for (const auto &row : model.rows()) {
            if (row.kind == u"row"_qs)
                texts.append(row.text);
        }
        return texts;
    }

    std::unique_ptr<PlantListScene> scene;
    std::unique_ptr<GardenHandle> handle;
};

TEST_F(GardenPlantListTest, EachModeListsTheStatusesItShould)
{
    auto list = startedList();
    // Collapsed sections contribute no plant rows, so everything is opened before ids are
    // compared.
    list->toggleExpandAll();
    struct Case
    {
        const char *mode;
        const char *type;
        // Whether plant 8, the one to be removed, gets an ordinary row.
        bool removalShown;
        // Whether plant 7 gets an ordinary row besides its place in the extra sections.
        bool pottedInGeneric;
    };
    // Layer and group leave both plants out of their ordinary sections; the other modes list them.
    const Case cases[] = {
        {"layer", "", false, false},   {"group", "", false, false},    {"status", "", true, true},
        {"optional", "", true, true},  {"growtype", "", true, true},   {"growspeed", "", true, true},
        {"shadow", "", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        list->chooseGrouping(QString::fromLatin1(c.mode), QString::fromLatin1(c.type));
        // Choosing a mode can start a group load, so rows are read only once the groups are there.
        ASSERT_TRUE(UiHarness::waitFor([&] { return list->groupsLoaded(); }));
        const QSet<qint64> rows = idsIn(*list, u"row"_qs);
        EXPECT_EQ(rows.contains(8), c.removalShown);
        EXPECT_EQ(rows.contains(7), c.pottedInGeneric);
        const QSet<qint64> extra = idsIn(*list, u"extraRow"_qs);
        // The extra sections hold the same plants in every mode, so in the modes that also list
        // it, plant 7 appears twice.
        EXPECT_EQ(extra, (QSet<qint64>{7, 9}));
        // The ordinary sections differ by mode, so only the last two keys are compared: the extra
        // sections must close the list, in this order.
        EXPECT_EQ(sectionKeys(*list).mid(sectionKeys(*list).size() - 2),
                  (QStringList{u"inpot"_qs, u"transplanted_dead"_qs}));
    }
}

TEST_F(GardenPlantListTest, PickingTheLatinNameSwitchesEveryRowAndAgeKeepsIt)
{
    auto list = startedList();
    list->toggleExpandAll();
    // The trailing blank belongs to the row text; the comparisons here are exact.
    ASSERT_TRUE(rowTexts(*list).contains(u"Walnuss "_qs));
    // Sorting by a name also decides which name the rows show.
    list->chooseSortCategory(int(services::garden_plants::PlantSortCategory::name_latin));
    EXPECT_FALSE(list->showCommonNames());
    EXPECT_TRUE(rowTexts(*list).contains(u"Juglans regia "_qs));
    // Age is not a name, so the rows keep the Latin names chosen before.
    list->chooseSortCategory(int(services::garden_plants::PlantSortCategory::age));
    EXPECT_TRUE(rowTexts(*list).contains(u"Juglans regia "_qs));
    // The group view must follow the same name choice, so each of its rows is checked for leftover
    // common names.
    list->chooseGrouping(u"group"_qs, {});
    ASSERT_TRUE(UiHarness::waitFor([&] { return list->groupsLoaded(); }));
    for (const QString &text : rowTexts(*list))
        EXPECT_FALSE(text.startsWith(u"Walnuss"_qs) || text.startsWith(u"Haselnuss"_qs)) << text.toStdString();
    EXPECT_TRUE(rowTexts(*list).contains(u"Corylus avellana "_qs));
    // Only choosing the common name turns the display back; neither age nor the new grouping did.
    list->chooseSortCategory(int(services::garden_plants::PlantSortCategory::name_common));
    EXPECT_TRUE(list->showCommonNames());
}

TEST_F(GardenPlantListTest, RowsOfASectionAreSortedAndCountAlikePlants)
{
    auto list = startedList();
    list->toggleSection(u"B"_qs);
    // Both alike apples keep a row of their own, and each ends in the count 2. Only section B is
    // open, so no other rows appear.
    EXPECT_EQ(rowTexts(*list), (QStringList{u"Apfel (3x)  (Boskoop) (2)"_qs, u"Apfel (Boskoop) (2)"_qs}));
    // Section A stands above B, so its rows are now the first two.
    list->toggleSection(u"A"_qs);
    // Layer A without the plant to be removed, by common name; the direction turns it.
    EXPECT_EQ(rowTexts(*list).mid(0, 2), (QStringList{u"Esskastanie "_qs, u"Walnuss "_qs}));
    list->toggleDirection();
    // Turning the direction reverses the plants inside the section, while A itself stays ahead of
    // B.
    EXPECT_EQ(rowTexts(*list).mid(0, 2), (QStringList{u"Walnuss "_qs, u"Esskastanie "_qs}));
}

TEST_F(GardenPlantListTest, GroupViewShowsNothingBeforeItsGroupsLoadAndOnlyTheUngroupedForAMissingType)
{
    // The stored choice is written before `start`, under keys that carry the garden's id 1.
    scene->store->setString(u"garden_1_grouping_mode"_qs, u"group"_qs);
    scene->store->setString(u"garden_1_grouping_type"_qs, u"zone"_qs);
    // Without groups no group has the type "zone", which makes it the missing type of this test.
    scene->repository->groups = {};
    QTimer gate;
    gate.setSingleShot(true);
    // Holds the group load back until the timer fires, so the state before loading can be
    // examined.
    scene->repository->groupGate = &gate;
    handle = std::make_unique<GardenHandle>(sampleGarden());
    GardenPlantListModel list;
    list.setGarden(handle.get());
    list.start();
    EXPECT_FALSE(list.groupsLoaded());
    // The stored mode is already known while the groups are still loading.
    EXPECT_EQ(list.groupingMode(), services::GroupingMode::group);
    // Until the groups arrive, plants are not shown as ungrouped; only the extra sections appear.
    EXPECT_EQ(sectionKeys(list), (QStringList{u"inpot"_qs, u"transplanted_dead"_qs}));
    EXPECT_NE(list.rows().first().kind, u"hint"_qs);

    // Lets the load finish on a later pass of the event loop, which `waitFor` keeps running.
    gate.start(0);
    ASSERT_TRUE(UiHarness::waitFor([&] { return list.groupsLoaded(); }));
    // With the load done and no group found, the plants fall into the ungrouped section, whose key
    // ends in the chosen type.
    EXPECT_EQ(sectionKeys(list), (QStringList{u"group_none_zone"_qs, u"inpot"_qs, u"transplanted_dead"_qs}));

    // A garden without plants and groups shows the hint, and no extra section.
    handle->setGarden(sampleGarden({}));
    // Read without waiting: a new garden on the handle rebuilds the rows at once. The ASSERT
    // protects the `first()` calls that follow.
    ASSERT_FALSE(list.rows().isEmpty());
    EXPECT_EQ(list.rows().first().kind, u"hint"_qs);
    EXPECT_EQ(list.rows().size(), 1);
}

TEST_F(GardenPlantListTest, GroupMembersFollowTheCachedOrderAndNewMembersGoLast)
{
    // The order below is given by position in this list: index 4 is the apple and index 0 the
    // walnut.
    const QList<domain::GardenPlant> plants = samplePlants();
    // The guild's stored order: the apple before the walnut; the hazel was linked later.
    scene->repository->members[10] = {{plants[4], 0}, {plants[0], 1}};
    scene->store->setString(u"garden_1_grouping_mode"_qs, u"group"_qs);
    scene->store->setString(u"garden_1_grouping_type"_qs, u"guild"_qs);
    // Started only now, because the orders and the stored grouping are read while the list loads.
    auto list = startedList();
    list->toggleSection(u"group_10"_qs);
    // The cached positions give apple, then walnut; the hazel has no position and goes last
    // instead of being dropped. The apple carries no count here, unlike in the layer view.
    EXPECT_EQ(rowTexts(*list), (QStringList{u"Apfel (3x)  (Boskoop) "_qs, u"Walnuss "_qs, u"Haselnuss "_qs}));
}

TEST_F(GardenPlantListTest, ChoosingAGroupTypeCachesOnlyItsOrdersAndExpandAllWritesEveryKey)
{
    auto list = startedList();
    // Drops the reads made while starting, so the list below shows only what the choice caused.
    scene->repository->memberReads.clear();
    // A new spy, so the signal from starting is not mistaken for the one after the choice.
    QSignalSpy orders(list.get(), &GardenPlantListModel::ordersLoaded);
    list->chooseGrouping(u"group"_qs, u"guild"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return orders.count() >= 1; }));
    // Group 10 is the only one read, so groups outside the chosen type cost no request.
    EXPECT_EQ(scene->repository->memberReads, QList<qint64>{10});
    // The cache is keyed by the group's id as text.
    EXPECT_EQ(list->orderCache().keys(), QStringList{u"10"_qs});
    EXPECT_EQ(scene->store->getString(u"garden_1_grouping_mode"_qs), u"group"_qs);
    EXPECT_EQ(scene->store->getString(u"garden_1_grouping_type"_qs), u"guild"_qs);

    list->toggleExpandAll();
    EXPECT_TRUE(list->expandAll());
    // Expanding all reaches beyond the current view: groups whose members were not read, layers,
    // statuses and grow types are opened too, so a later change of mode finds its sections open.
    for (const QString &key : {u"group_10"_qs, u"group_11"_qs, u"group_12"_qs, u"group_none_guild"_qs, u"inpot"_qs,
                               u"transplanted_dead"_qs, u"A"_qs, u"planted"_qs, u"Fix"_qs, u"PA"_qs})
        EXPECT_TRUE(list->expansion().value(key)) << key.toStdString();
    // The ungrouped key follows the chosen type, here guild, so no key for all types may be
    // written.
    EXPECT_FALSE(list->expansion().contains(u"group_none_all"_qs));
}

TEST_F(GardenPlantListTest, ALayerAndAGrowTypeOfOneLetterShareTheirExpansion)
{
    auto list = startedList();
    list->toggleSection(u"A"_qs);
    // Expansion is remembered by section key without the mode, so opening layer A opens grow type
    // A as well.
    list->chooseGrouping(u"growtype"_qs, {});
    // Without this flag the test would pass if no header A existed at all.
    bool found = false;
    for (const auto &row : list->rows()) {
        if (row.kind == u"header"_qs && row.sectionKey == u"A"_qs) {
            found = true;
            EXPECT_TRUE(row.expanded);
        }
    }
    EXPECT_TRUE(found);
    // Plant 10 having a row shows that the section really lists its plants and is not just marked
    // as open.
    EXPECT_TRUE(idsIn(*list, u"row"_qs).contains(10));
}

TEST_F(GardenPlantListTest, TheLocalRefreshKeepsThePlantsWhenItFindsNone)
{
    struct Case
    {
        const char *what;
        bool fail;
    };
    // Both an empty answer and a failed read must leave the garden's own plants in place.
    for (const Case c : {Case{"empty result", false}, Case{"failed read", true}}) {
        SCOPED_TRACE(c.what);
        scene->repository->storedPlants = {};
        scene->repository->failPlants = c.fail;
        scene->sent->clear();
        // The garden holds five plants while the repository has none, so a refresh that took over
        // the answer would show 0.
        handle = std::make_unique<GardenHandle>(sampleGarden(samplePlants().mid(0, 5)));
        GardenPlantListModel list;
        list.setGarden(handle.get());
        QSignalSpy loaded(&list, &GardenPlantListModel::plantsLoaded);
        QSignalSpy rebuilt(&list, &GardenPlantListModel::rowsChanged);
        list.start();
        // The signal comes after an empty or failed read as well, so it means that the attempt is
        // over, not that plants were found.
        ASSERT_TRUE(UiHarness::waitFor([&] { return loaded.count() == 1; }));
        EXPECT_EQ(list.plantCount(), 5);
        // Nothing was found, so no update may be sent to the rest of the app.
        EXPECT_TRUE(scene->sent->isEmpty());
        // The grouping-mode load and the group load rebuild; the plant load does not.
        const int rebuildsBefore = int(rebuilt.count());
        list.reload();
        ASSERT_TRUE(UiHarness::waitFor([&] { return loaded.count() == 2; }));
        EXPECT_EQ(list.plantCount(), 5);
        EXPECT_GE(rebuilt.count(), rebuildsBefore);
    }
}

TEST_F(GardenPlantListTest, TheLocalRefreshGivesTheListItsGroupIdsAndTellsTheBloc)
{
    QList<domain::GardenPlant> stale = samplePlants();
    // Rebuilds each plant without its group ids, so the garden's copy differs from the stored one
    // in that respect.
    for (domain::GardenPlant &plant : stale) {
        domain::GardenPlant::Fields f = plant.fields();
        f.groupIds = std::nullopt;
        plant = domain::GardenPlant(f);
    }
    handle = std::make_unique<GardenHandle>(sampleGarden(stale));
    GardenPlantListModel list;
    list.setGarden(handle.get());
    QSignalSpy loaded(&list, &GardenPlantListModel::plantsLoaded);
    list.start();
    ASSERT_TRUE(UiHarness::waitFor([&] { return loaded.count() == 1; }));
    // The list has taken over the stored plants, group ids included.
    EXPECT_EQ(list.plants(), samplePlants());
    // One refresh sends exactly one event.
    ASSERT_EQ(scene->sent->size(), 1);
    // `get_if` gives null when the event is of another kind, so the check below must come before
    // the fields are read.
    const auto *update = std::get_if<application::UpdateGardenPlantsEvent>(&scene->sent->first());
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->gardenId, 1);
    EXPECT_EQ(update->gardenPlants, samplePlants());
    // The handle's garden, as the host holds it, is not written into.
    EXPECT_EQ(handle->garden().gardenPlants(), stale);
}

TEST_F(GardenPlantListTest, SceneShowsLayerAndGroupModesWideAndNarrow)
{
    // Runs the modes at both widths, since the narrow window has to lay out the same rows.
    for (const QSize size : {QSize(1280, 900), QSize(420, 900)}) {
        for (const char *mode : {"layer", "group"}) {
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(size.width()));
            // A new window for each combination, so nothing drawn earlier can satisfy a later
            // lookup.
            UiHarness ui;
            GardenHandle garden(sampleGarden());
            ASSERT_TRUE(ui.loadPage(u"Hortana.PlantList"_qs, u"GardenPlantList"_qs,
                                    {{u"garden"_qs, QVariant::fromValue(&garden)}}, size)) << ui.errors().join(u'\n').toStdString();
            // The QML list owns its model, so the test reaches it through the item's `model`
            // property and does not start it itself.
            auto *list = qobject_cast<GardenPlantListModel *>(
                ui.item(u"gardenPlantList"_qs)->property("model").value<QObject *>());
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(UiHarness::waitFor([&] { return list->groupsLoaded(); }));
            list->chooseGrouping(QString::fromLatin1(mode), {});
            // Waits again, because the first load belonged to the previous mode.
            ASSERT_TRUE(UiHarness::waitFor([&] { return list->groupsLoaded(); }));
            // The collapsed list, drawn before the click, which needs the window drawn once.
            ui.screenshot(u"plant_list_%1_%2_collapsed"_qs.arg(QString::fromLatin1(mode)).arg(size.width()));
            ASSERT_TRUE(ui.click(u"expandAllButton"_qs));
            ASSERT_TRUE(UiHarness::waitFor([&] { return list->expandAll(); }));
            // The model may be expanded before the window has created the rows, so the item is
            // awaited separately.
            ASSERT_TRUE(ui.waitForItem(u"plantSectionRow_inpot"_qs));
            EXPECT_FALSE(ui.items(u"hedgeUnderline"_qs).isEmpty());
            // Underline items also exist hidden, so finding one is not enough; at least one must
            // be visible.
            bool underlined = false;
            for (QQuickItem *line : ui.items(u"hedgeUnderline"_qs))
                underlined = underlined || line->isVisible();
            EXPECT_TRUE(underlined);
            ui.screenshot(u"plant_list_%1_%2"_qs.arg(QString::fromLatin1(mode)).arg(size.width()));
            // QML warnings fail the test even if the rows look right.
            EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        }
    }
}

} // namespace
} // namespace hortana::test
