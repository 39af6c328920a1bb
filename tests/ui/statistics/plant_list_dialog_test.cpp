// The plant list dialog: its remembered sort under the "_cat", "_asc" and "_sec" keys, the
// statistics flag, and duplicates appended last until the list is sorted again.
#include "application/preferences/user_preferences.h"
#include "presentation/statistics/garden_handle.h"
#include "presentation/statistics/plant_list_dialog_model.h"
#include "statistics_ui_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using hortana::presentation::GardenHandle;
using hortana::presentation::PlantListDialogModel;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// Opens the dialog on a garden of three trees with a fresh preferences file. Adding and removing
// go to hooks that record the plant or the id and leave the garden alone, so a changed list comes
// from the model itself.
class StatsPlantListDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto store = std::make_shared<hortana::infrastructure::KeyValueStore>(dir.filePath(u"prefs.json"_qs));
        preferences = std::make_shared<hortana::application::UserPreferences>();
        preferences->initialize(store);
        // Kirsche and Apfel take the same ground; Birne more; the Apfel has 3 copies.
        const auto tree = [](qint64 id, const QString &name, double diameter, qint64 copies) {
            return statsui::gardenPlant(id, statsui::plant(id, name), [=](auto &f) {
                // Length is 10 / diameter, which makes the area 10 m² whatever the diameter. The
                // point in geoData gives a duplicate something to drop.
                f.diameter = diameter;
                f.copies = copies;
                f.isHedge = true;
                f.hedgeLength = 10.0 / diameter; // diameter × length = 10 m² (or 20 for the pear)
                f.geoData = hortana::domain::Json::parse(R"({"type": "Point", "coordinates": [11.0, 48.0]})");
            });
        };
        plants = {tree(1, u"Kirsche"_qs, 1.0, 1), tree(2, u"Birne"_qs, 0.5, 1), tree(3, u"Apfel"_qs, 1.0, 3)};
        auto birne = plants[1].fields();
        // The change is made on a copy of the fields, and a plant built from it replaces the old
        // one. The pear then takes 0.5 × 40 = 20 m².
        birne.hedgeLength = 40.0;
        plants[1] = hortana::domain::GardenPlant(birne);
        handle = new GardenHandle(statsui::garden(plants), &owner);
    }

    // A modal dialog still open when its window goes takes the window down with it.
    void TearDown() override
    {
        // open() may have failed or not run, which leaves no dialog to close.
        if (!dialog)
            return;
        QMetaObject::invokeMethod(dialog, "close");
        // The dialog may stay visible for a while after close, so the window is kept until it is
        // gone.
        UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); });
    }

    PlantListDialogModel *open()
    {
        if (!ui.loadPopup(u"Hortana.Statistics"_qs, u"PlantListDialog"_qs, {}, {700, 900}))
            return nullptr;
        dialog = ui.window()->property("page").value<QObject *>();
        auto *model = dialog->property("listModel").value<PlantListDialogModel *>();
        PlantListDialogModel::Hooks hooks;
        hooks.preferences = preferences;
        hooks.addPlant = [this](hortana::domain::GardenPlant plant) { added.append(plant); };
        hooks.removePlant = [this](qint64 id) { removed.append(id); };
        // Hooks, garden, plants and kind are in place before the dialog opens, because the stored
        // settings are looked up by the kind's name.
        model->setHooks(hooks);
        model->setGarden(handle);
        model->setGardenPlants(handle->plants());
        model->setProperty("plantTypeName", u"Baum"_qs);
        model->setProperty("categoryKey", u"B"_qs);
        QMetaObject::invokeMethod(dialog, "open");
        UiHarness::waitFor([&] { return dialog->property("opened").toBool(); });
        return model;
    }

    // Common names in the order the model holds them; a name shared by two entries appears twice.
    static QStringList names(const PlantListDialogModel &model)
    {
        QStringList out;
        for (const auto &plant : model.plants())
            out.append(plant.plant().name_common());
        return out;
    }

    QTemporaryDir dir;
    // Parent of the handle. Declared before ui, it is destroyed after it, so the handle outlives
    // the harness.
    QObject owner;
    std::shared_ptr<hortana::application::UserPreferences> preferences;
    QList<hortana::domain::GardenPlant> plants;
    GardenHandle *handle = nullptr;
    QList<hortana::domain::GardenPlant> added;
    QList<qint64> removed;
    UiHarness ui;
    QObject *dialog = nullptr;
};

} // namespace

TEST_F(StatsPlantListDialogTest, ChosenSortIsStoredWithItsSecondKeyAndReadBack)
{
    PlantListDialogModel *model = open();
    ASSERT_NE(model, nullptr) << ui.errors().join(u'\n').toStdString();
    // First opening: by common name, ascending, statistics shown.
    EXPECT_EQ(names(*model), (QStringList{u"Apfel"_qs, u"Birne"_qs, u"Kirsche"_qs}));
    EXPECT_TRUE(model->showStats());
    // 3 entries with 1 + 1 + 3 = 5 copies, on 10 + 20 + 10 = 40 m². The apple's area counts once,
    // not per copy.
    EXPECT_EQ(model->title(), u" 3 - 5 trees on 40m²"_qs);
    EXPECT_FALSE(ui.screenshot(u"stats_plant_list_dialog"_qs).isEmpty());

    ASSERT_TRUE(ui.click(u"plantListSortLabel"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return statsui::findItem(ui, u"plantListSort3"_qs) != nullptr; }));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"plantListSort3"_qs)));
    QObject *sheet = ui.object(u"plantListSortSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); }));
    // By area, ties (Apfel and Kirsche, 10 m² each) by common name.
    EXPECT_EQ(names(*model), (QStringList{u"Apfel"_qs, u"Kirsche"_qs, u"Birne"_qs}));
    const QString key = u"plant_sort_12_Baum"_qs;
    // 3 is the area sort. The name sort it replaced is kept as 0 under "_sec" and decides ties.
    EXPECT_EQ(preferences->store().getInt(key + u"_cat"_qs), 3);
    EXPECT_EQ(preferences->store().getBool(key + u"_asc"_qs), true);
    EXPECT_EQ(preferences->store().getInt(key + u"_sec"_qs), 0);

    ASSERT_TRUE(ui.click(u"plantListDirection"_qs));
    // The direction turns ties around too: Kirsche now comes before Apfel at the same 10 m².
    EXPECT_EQ(names(*model), (QStringList{u"Birne"_qs, u"Kirsche"_qs, u"Apfel"_qs}));
    EXPECT_EQ(preferences->store().getBool(key + u"_asc"_qs), false);
    ASSERT_TRUE(ui.click(u"plantListStatsHeader"_qs));
    // The statistics flag has a key of its own, apart from the sort's three.
    EXPECT_EQ(preferences->store().getBool(u"plant_stats_12_Baum"_qs), false);
    ASSERT_NE(ui.item(u"plantListPollinators"_qs), nullptr);
    EXPECT_FALSE(ui.item(u"plantListPollinators"_qs)->isVisible());

    // A new dialog for the same garden and kind starts from the stored settings.
    PlantListDialogModel again;
    PlantListDialogModel::Hooks hooks;
    hooks.preferences = preferences;
    again.setHooks(hooks);
    again.setGarden(handle);
    again.setGardenPlants(handle->plants());
    // The kind's name is part of the stored keys, so it must be set before load().
    again.setProperty("plantTypeName", u"Baum"_qs);
    again.load();
    EXPECT_EQ(again.sortCategory(), 3);
    EXPECT_EQ(again.secondarySortCategory(), 0);
    EXPECT_FALSE(again.ascending());
    EXPECT_FALSE(again.showStats());
    EXPECT_EQ(names(again), (QStringList{u"Birne"_qs, u"Kirsche"_qs, u"Apfel"_qs}));
}

TEST_F(StatsPlantListDialogTest, DuplicateIsAppendedLastAndDeleteRemovesEveryEntryOfTheId)
{
    PlantListDialogModel *model = open();
    ASSERT_NE(model, nullptr) << ui.errors().join(u'\n').toStdString();
    ASSERT_EQ(names(*model).first(), u"Apfel"_qs);

    EXPECT_EQ(model->duplicate(0), u"Apfel duplicated"_qs);
    EXPECT_EQ(names(*model), (QStringList{u"Apfel"_qs, u"Birne"_qs, u"Kirsche"_qs, u"Apfel"_qs}));
    ASSERT_EQ(added.size(), 1);
    // The copy is a new plant: it has no id, no place on the map and a fresh addedOn, but it keeps
    // the 3 copies.
    EXPECT_FALSE(added[0].id().has_value());
    EXPECT_FALSE(added[0].fields().geoData.has_value());
    EXPECT_EQ(added[0].fields().copies, 3);
    ASSERT_TRUE(added[0].fields().addedOn.has_value());
    // Five seconds leave room for a slow run.
    EXPECT_LE(added[0].fields().addedOn->secsTo(QDateTime::currentDateTime()), 5);
    EXPECT_FALSE(ui.screenshot(u"stats_plant_list_duplicated"_qs).isEmpty());

    // remove() takes a row while the hook gets the plant's id: row 2 is Kirsche, whose id is 1.
    EXPECT_EQ(model->remove(2), u"Kirsche removed"_qs);
    EXPECT_EQ(removed, (QList<qint64>{1}));
    EXPECT_EQ(names(*model), (QStringList{u"Apfel"_qs, u"Birne"_qs, u"Apfel"_qs}));
    EXPECT_EQ(model->remove(7), QString()) << "a row that is not there does nothing";

    // Sorting again puts the copy in its place.
    model->toggleDirection();
    // The whole list is sorted by name, now descending, so both Apfel entries stand together after
    // Birne.
    EXPECT_EQ(names(*model), (QStringList{u"Birne"_qs, u"Apfel"_qs, u"Apfel"_qs}));
}

TEST_F(StatsPlantListDialogTest, EmptyKindShowsItsTextAndZeroPollinators)
{
    // The garden is emptied before open(), which hands the handle's plants to the model.
    handle->setGarden(statsui::garden({}));
    PlantListDialogModel *model = open();
    ASSERT_NE(model, nullptr) << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(model->count(), 0);
    EXPECT_EQ(model->pollinatorText(), u"0.0N & 0.0P"_qs);
    ASSERT_NE(ui.item(u"plantListEmpty"_qs), nullptr);
    EXPECT_TRUE(ui.item(u"plantListEmpty"_qs)->isVisible());
    // With no entries the title gives a single number instead of a range like "3 - 5".
    EXPECT_EQ(model->title(), u" 0 trees on 0m²"_qs);
}
