// The grouping sheet: the six modes, the group types of the garden's groups in first-seen
// order with their icons and titles, the hint without types, and managing the groups.
#include "presentation/plant_list/grouping_sheet_model.h"

#include "plant_list_fixture.h"
#include "plant_list_garden.h"
#include "support/ui_harness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace plantlist;
using domain::GardenPlantGroup;

// Reads the text of a named part inside an entry. A missing entry or part gives an empty string,
// so a comparison with a real text fails instead of crashing.
QString textOf(QQuickItem *entry, const char *part)
{
    QQuickItem *label = entry ? UiHarness::visualChild(entry, QString::fromLatin1(part)) : nullptr;
    return label ? label->property("text").toString() : QString();
}

// Tests fill the repository first and then open the sheet, which is handed a pointer to the
// fixture's garden. The members are destroyed in reverse order, so the harness with the sheet goes
// before the garden and the scene it uses.
class GroupingSheetTest : public ::testing::Test
{
protected:
    // Loads the sheet, opens it by a call by name and waits for it to report itself opened. If
    // loading fails, the failure is recorded and null returned, so callers check the result before
    // using it.
    QObject *openSheet(QSize size = {1280, 800})
    {
        if (!ui.loadPopup(u"Hortana.PlantList"_qs, u"ChooseGroupingModeSheet"_qs,
                          {{u"garden"_qs, QVariant::fromValue(&garden)}}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return nullptr;
        }
        QObject *sheet = ui.window()->property("page").value<QObject *>();
        QMetaObject::invokeMethod(sheet, "open");
        UiHarness::waitFor([&] { return sheet->property("opened").toBool(); });
        return sheet;
    }
    void TearDown() override
    {
        // This also runs after a failed load, when there may be no window or sheet, and after a
        // tap has closed the sheet. In that last case the wait ends at once.
        if (QObject *sheet = ui.window() ? ui.window()->property("page").value<QObject *>() : nullptr) {
            QMetaObject::invokeMethod(sheet, "close");
            UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); });
        }
    }

    PlantListScene scene;
    presentation::GardenHandle garden{sampleGarden()};
    UiHarness ui;
};

TEST_F(GroupingSheetTest, GroupTypesAreListedOnceInFirstSeenOrder)
{
    // Five groups with the types zone, guild, zone, hedge and none. The second zone and the group
    // without a type must add nothing, which leaves three entries.
    scene.repository->groups = {GardenPlantGroup(1, u"Ost"_qs, 1, u"zone"_qs), GardenPlantGroup(2, u"Obst"_qs, 1, u"guild"_qs),
                                GardenPlantGroup(3, u"West"_qs, 1, u"zone"_qs), GardenPlantGroup(4, u"Hecke"_qs, 1, u"hedge"_qs),
                                GardenPlantGroup(5, u"Lose"_qs, 1)};
    ASSERT_NE(openSheet(), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return findVisible(ui, u"groupingType_hedge"_qs) != nullptr; }));
    QQuickItem *zone = findVisible(ui, u"groupingType_zone"_qs);
    QQuickItem *guild = findVisible(ui, u"groupingType_guild"_qs);
    QQuickItem *hedge = findVisible(ui, u"groupingType_hedge"_qs);
    ASSERT_TRUE(zone && guild && hedge);
    // Positions in the scene show the drawn order from top to bottom. Zone before guild is
    // first-seen order; sorting by name would turn them round.
    EXPECT_LT(zone->mapToScene({}).y(), guild->mapToScene({}).y());
    EXPECT_LT(guild->mapToScene({}).y(), hedge->mapToScene({}).y());
    EXPECT_EQ(textOf(zone, "entryIcon"), u"grid_view"_qs);
    EXPECT_EQ(textOf(hedge, "entryIcon"), u"folder_open"_qs);
    // There is no text for the type hedge, so its key appears in the title, while zone has a
    // translated name.
    EXPECT_EQ(textOf(hedge, "entryTitle"), u"Group by tGROUP_HEDGE"_qs);
    EXPECT_EQ(textOf(zone, "entryTitle"), u"Group by Zone"_qs);
    EXPECT_NE(findVisible(ui, u"groupingMode_group_all"_qs), nullptr);
    EXPECT_EQ(findVisible(ui, u"groupingNoGroupsHint"_qs), nullptr);
    ui.screenshot(u"grouping_sheet_types"_qs);

    const auto entries = presentation::GroupingSheetModel::typeEntries(scene.repository->groups);
    // The same groups given straight to the static function must lead to the same three types,
    // without the sheet.
    EXPECT_EQ(entries.size(), 3);
}

TEST_F(GroupingSheetTest, GroupsWithoutTypeShowTheHintAndNoEntryForAll)
{
    scene.repository->groups = {GardenPlantGroup(1, u"Lose"_qs, 1)};
    QObject *sheet = openSheet({420, 800});
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return findVisible(ui, u"groupingNoGroupsHint"_qs) != nullptr; }));
    // The entry for all groups and the hint exclude each other: with at least one type the entry
    // shows, without one the hint does.
    EXPECT_EQ(findVisible(ui, u"groupingMode_group_all"_qs), nullptr);
    ui.screenshot(u"grouping_sheet_no_types_420"_qs);

    // The six modes stay usable: a tap closes the sheet with its choice.
    QSignalSpy chosen(sheet, SIGNAL(chosen(QString, QString)));
    ASSERT_TRUE(ui.click(findVisible(ui, u"groupingMode_shadow"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return chosen.count() == 1; }));
    EXPECT_EQ(chosen.first().at(0).toString(), u"shadow"_qs);
    // The second argument stays empty for a mode that is not tied to a group type.
    EXPECT_EQ(chosen.first().at(1).toString(), QString());
}

TEST_F(GroupingSheetTest, AFailedGroupReadShowsTheHint)
{
    // The failure is set before the sheet opens, because the groups are read for it then. To the
    // user it looks like a garden without group types.
    scene.repository->failGroups = true;
    ASSERT_NE(openSheet(), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return findVisible(ui, u"groupingNoGroupsHint"_qs) != nullptr; }));
    EXPECT_NE(findVisible(ui, u"groupingMode_layer"_qs), nullptr);
}

TEST_F(GroupingSheetTest, ManagingGroupsClosesWithoutAChoice)
{
    scene.repository->groups = {GardenPlantGroup(1, u"Ost"_qs, 1, u"zone"_qs)};
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // The sheet is known here only as a QObject, so its signal is named as a string.
    QSignalSpy chosen(sheet, SIGNAL(chosen(QString, QString)));
    ASSERT_TRUE(ui.click(findVisible(ui, u"manageGroupsButton"_qs)));
    // The count is read after the sheet has gone, so a choice sent while it closes would still be
    // noticed.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(chosen.count(), 0);
}

} // namespace
} // namespace hortana::test
