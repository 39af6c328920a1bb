// The report's options dialog as a user works it: every stored picture picked at first,
// profiles that reset what they decide and keep what the user set, the custom list
// reordered by its handles, removed to its chips, renamed and deleted pictures, and
// nothing stored before Export.
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include "infrastructure/preferences/key_value_store.h"
#include "presentation/garden_export/export_config_manager_model.h"
#include "services/export/export_preferences.h"
#include "support/await_task.h"
#include "support/picture_server.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace hortana;
using presentation::ExportConfigManagerModel;
using services::ExportPreferences;
using test::UiHarness;

namespace {

// Each test works the real page and its model over a preferences store and a picture folder of its
// own. Pictures are added first, open() then loads the page, clicks go by object name, and the
// outcome is read from the model or, after Export, from the store.
class ExportOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The snapshot service is one shared instance, so a fresh temporary root keeps the
        // pictures of one test out of the next one's list and first selection.
        services::MapSnapshotService::instance().setRoot(snapshotRoot.path());
        // Loading and saving go to the fixture's store, which lets a test read the saved keys
        // directly. The functions hold this, so TearDown has to take them out before the fixture
        // ends.
        ExportConfigManagerModel::install(ExportConfigManagerModel::Backend{
            [this] { return ExportPreferences::load(store); },
            [this](const services::ExportConfig &config) { return ExportPreferences::save(store, config); },
            []() -> services::MapSnapshotService & { return services::MapSnapshotService::instance(); }});
    }
    void TearDown() override
    {
        // The page goes first, while the backend is still installed and the store still exists;
        // only then is the backend removed.
        ui.reset();
        ExportConfigManagerModel::install(std::nullopt);
    }
    // A stored picture of the garden, one minute after the one before.
    QString addSnapshot(const QString &name, services::SnapshotSource source, QColor colour)
    {
        services::MapSnapshotService &snapshots = services::MapSnapshotService::instance();
        // Every reading of the clock moves it on by a minute, starting at 10:01 since the counter
        // goes up before it is used. Pictures added later are therefore newer, which the
        // newest-first expectations rest on.
        snapshots.setClock([this] { return QDateTime(QDate(2024, 6, 1), QTime(10, 0)).addSecs(60 * ++m_taken); });
        services::MapSnapshotInput input;
        input.gardenId = gardenId;
        input.name = name;
        input.source = source;
        input.png = test::PictureServer::png(colour, {280, 200});
        const auto stored = test::awaitTask(snapshots.add(input));
        // EXPECT and not ASSERT, as a gtest ASSERT cannot be used in a function that returns a
        // value. After a failed add the caller gets an empty id.
        EXPECT_TRUE(stored.has_value());
        return stored ? stored->id : QString();
    }
    void open()
    {
        // A test that opens the page a second time resets ui itself before: this assignment alone
        // would build the new harness while the old one is still alive.
        ui = std::make_unique<UiHarness>();
        ASSERT_TRUE(ui->loadPage(u"Hortana.GardenExport"_qs, u"ExportConfigManager"_qs,
                                 // Tall enough to show every row without scrolling.
                                 {{u"garden"_qs, QVariantMap{{u"id"_qs, gardenId}, {u"name"_qs, u"Obstwiese"_qs}}},
                                  {u"width"_qs, 520},
                                  {u"height"_qs, 1600}},
                                 {520, 1600}))
            << ui->errors().join(u'\n').toStdString();
        // Read from the page just loaded, so each opening replaces the pointer and none is used
        // across a ui.reset().
        model = ui->item(u"exportConfigManager"_qs)->property("model").value<ExportConfigManagerModel *>();
        ASSERT_NE(model, nullptr);
        // Tests click and compare right after open(), so it returns only once the model reports
        // its data as loaded.
        ASSERT_TRUE(UiHarness::waitFor([this] { return model->loaded(); }));
    }
    [[nodiscard]] bool shows(const QString &name) const
    {
        // isVisible() takes hidden parents into account, so an item inside a hidden part counts as
        // not shown. A name that finds no item gives false too, which lets tests ask for rows and
        // chips that may not exist.
        QQuickItem *item = ui->item(name);
        return item && item->isVisible();
    }
    bool confirm()
    {
        // The spy has to exist before the click, as the signal may come during it. The count is
        // then already 1 and wait() is skipped, since it would wait for a second signal. A later
        // signal gets wait()'s default of five seconds.
        QSignalSpy confirmed(model, &ExportConfigManagerModel::confirmed);
        return ui->click(u"exportConfirm"_qs) && (confirmed.count() == 1 || confirmed.wait());
    }

    qint64 gardenId = 3;
    QTemporaryDir folder;
    QTemporaryDir snapshotRoot;
    // Built from folder's path, so folder has to stay declared above it.
    infrastructure::KeyValueStore store{folder.filePath(u"prefs.json"_qs)};
    std::unique_ptr<UiHarness> ui;
    ExportConfigManagerModel *model = nullptr;

private:
    int m_taken = 0;
};

TEST_F(ExportOptionsTest, EveryStoredPictureIsPickedAtFirstAndNoneHandsBackNoIds)
{
    // The dashboard picture is taken between the two maps, so newest first over all pictures gives
    // another order than the rows, which group them by source.
    const QString map = addSnapshot(u"Plan"_qs, services::SnapshotSource::map, Qt::darkGreen);
    const QString dashboard = addSnapshot(u"Zahlen"_qs, services::SnapshotSource::dashboard, Qt::blue);
    const QString newerMap = addSnapshot(u"Plan neu"_qs, services::SnapshotSource::map, Qt::green);
    open();
    EXPECT_EQ(model->selectedSnapshotIds(), (QStringList{newerMap, dashboard, map}));
    // Map first whatever the dates, each row newest first.
    QStringList rows;
    // Each row becomes one string such as "map: Plan neu, Plan", so a single comparison checks the
    // grouping, the order of the rows and the order within them.
    for (const QVariant &row : model->snapshotRows()) {
        QStringList names;
        for (const QVariant &snapshot : row.toMap().value(u"snapshots"_qs).toList())
            names.append(snapshot.toMap().value(u"name"_qs).toString());
        rows.append(row.toMap().value(u"source"_qs).toString() + u": "_qs + names.join(u", "_qs));
    }
    EXPECT_EQ(rows, (QStringList{u"map: Plan neu, Plan"_qs, u"dashboard: Zahlen"_qs}));
    EXPECT_TRUE(shows(u"exportSnapshotRow_map"_qs));
    EXPECT_FALSE(shows(u"exportSnapshotsMissing"_qs));
    ui->screenshot(u"export_options_snapshots"_qs);

    // An empty selection is a valid choice: Export still confirms and the config carries no ids,
    // instead of falling back to all pictures.
    ASSERT_TRUE(ui->click(u"exportSnapshotsNone"_qs));
    ASSERT_TRUE(confirm());
    EXPECT_TRUE(model->config()->selectedSnapshotIds().isEmpty());
    // No profile was clicked, so this is the one a first opening on an empty store starts with.
    EXPECT_EQ(store.getString(ExportPreferences::lastProfileKey), u"quickList"_qs);
}

TEST_F(ExportOptionsTest, AProfileResetsItsSectionsAndSwitchesButKeepsTheThreeRememberedOnes)
{
    open();
    EXPECT_TRUE(shows(u"exportSnapshotsMissing"_qs)) << "no picture stored: only the hint";
    ASSERT_TRUE(ui->click(u"exportProfile_seasonPlan"_qs));
    ASSERT_EQ(model->profile(), u"seasonPlan"_qs);
    ui->screenshot(u"export_options_season_plan"_qs);
    ASSERT_TRUE(ui->click(u"exportOption_includeUserNotes"_qs));
    ASSERT_TRUE(ui->click(u"exportOption_includeUserPhotos"_qs));
    // The quick list's notes and photos were off; the user turned them on.
    ASSERT_TRUE(model->options().value(u"includeUserNotes"_qs).toBool());
    ASSERT_TRUE(model->options().value(u"includeUserPhotos"_qs).toBool());
    // The portrait and QR switches are hidden without portraits and cards; their values still count.
    EXPECT_FALSE(shows(u"exportOption_includeCareBlocks"_qs));
    // The first is the third remembered switch. The other two are set against what the profile
    // gives, care blocks on and QR codes off, so that a reset can be seen.
    model->setOption(u"skipEmptyUsageBlocks"_qs, false);
    model->setOption(u"includeCareBlocks"_qs, false);
    model->setOption(u"includePlantQrCodes"_qs, true);
    // Going through another profile and back makes the user's values survive two changes of
    // profile, and makes seasonPlan decide its own values afresh.
    ASSERT_TRUE(ui->click(u"exportProfile_quickList"_qs));
    ASSERT_TRUE(ui->click(u"exportProfile_seasonPlan"_qs));
    EXPECT_EQ(model->sections(), (QStringList{u"header"_qs, u"mapSnapshot"_qs, u"seasonCalendar"_qs,
                                              u"dashboardSnapshot"_qs, u"overview"_qs, u"eventsTimeline"_qs}));
    // Comparing the whole map also catches an option added or lost. Notes, photos and
    // skipEmptyUsageBlocks hold the user's values; the other four are the profile's, with care
    // blocks back from false to true and QR codes from true to false.
    EXPECT_EQ(model->options(), (QVariantMap{{u"includeUserNotes"_qs, true},
                                             {u"includeUserPhotos"_qs, true},
                                             {u"skipEmptyUsageBlocks"_qs, false},
                                             {u"includeUsageBlocks"_qs, true},
                                             {u"includeCareBlocks"_qs, true},
                                             {u"includeDescriptionText"_qs, true},
                                             {u"includePlantQrCodes"_qs, false}}));
}

TEST_F(ExportOptionsTest, CustomizingStartsFromTheCustomSectionsAndTheHandlesReorderThem)
{
    open();
    ASSERT_TRUE(ui->click(u"exportProfile_crisisPrep"_qs));
    EXPECT_TRUE(shows(u"exportOption_includeCareBlocks"_qs)) << "portraits in the report: their switches show";
    ASSERT_TRUE(ui->click(u"exportCustomize"_qs));
    // The custom profile's own three sections, not a copy of crisisPrep's: the portraits whose
    // switches showed above are not among them.
    ASSERT_EQ(model->sections(), (QStringList{u"header"_qs, u"overview"_qs, u"seasonCalendar"_qs}));
    EXPECT_FALSE(shows(u"exportCustomize"_qs));
    ui->screenshot(u"export_options_custom"_qs);

    // The first row's handle let go below the third row: the first goes last.
    QQuickItem *handle = ui->item(u"exportSelectedHandle_header"_qs);
    QQuickItem *third = ui->item(u"exportSelected_seasonCalendar"_qs);
    ASSERT_TRUE(handle && third);
    const QPoint from = test::statsui::centreOf(handle);
    // In scene coordinates, as the handle's centre is. The x stays the same for a drag straight
    // down, and the y lies 6 below the lower edge of the third row, past the end of the list.
    const QPoint to(from.x(), third->mapToScene(QPointF(0, third->height())).toPoint().y() + 6);
    test::statsui::dragPointer(*ui, from, to, 12);
    // Waits for the drop to reach the model before the whole list is compared; a drag that moved
    // nothing fails here.
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->sections().first() != u"header"; }));
    EXPECT_EQ(model->sections(), (QStringList{u"overview"_qs, u"seasonCalendar"_qs, u"header"_qs}));

    // A chip adds its section at the end.
    ASSERT_TRUE(ui->click(u"exportChip_gardenVision"_qs));
    EXPECT_EQ(model->sections().last(), u"gardenVision"_qs);
}

TEST_F(ExportOptionsTest, RemovingEverySectionLeavesTheTenChipsAndStoresAnEmptyList)
{
    open();
    ASSERT_TRUE(ui->click(u"exportProfile_custom"_qs));
    for (const QString &section : model->sections())
        ASSERT_TRUE(ui->click(u"exportSelectedRemove_"_qs + section));
    // The loop above clicks each row's own remove button by section name, so the order in which
    // the rows close up does not matter.
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->sections().isEmpty(); }));
    int chips = 0;
    // shows() adds 1 or 0, so a chip that is missing or hidden lowers the count. With nothing
    // chosen, all sections are on offer.
    for (const QString &section : model->availableSections())
        chips += shows(u"exportChip_"_qs + section);
    EXPECT_EQ(chips, 10);
    EXPECT_FALSE(shows(u"exportSelectedSections"_qs));
    ASSERT_TRUE(confirm());
    EXPECT_EQ(store.getStringList(ExportPreferences::lastSectionsKey), QStringList());
    // The empty list alone would not prove that something was saved; the stored profile does.
    EXPECT_EQ(store.getString(ExportPreferences::lastProfileKey), u"custom"_qs);
}

TEST_F(ExportOptionsTest, RenamingAPickedPictureKeepsItPickedAndDeletingItDropsIt)
{
    const QString kept = addSnapshot(u"Plan"_qs, services::SnapshotSource::map, Qt::darkGreen);
    const QString gone = addSnapshot(u"Alt"_qs, services::SnapshotSource::map, Qt::gray);
    open();
    ui->screenshot(u"export_options_rename_before"_qs);
    // The tile's actions, as a long press or its button opens them.
    const auto openActions = [this](const QString &id) {
        ASSERT_TRUE(ui->click(u"exportSnapshotMore_"_qs + id));
        ASSERT_TRUE(UiHarness::waitFor([this] { return ui->openPopup(u"exportSnapshotActions"_qs) != nullptr; }));
        // The entries are clicked next, so the popup has to have come to rest first.
        ASSERT_TRUE(ui->settlePopups());
    };
    openActions(kept);
    ASSERT_TRUE(ui->click(u"exportSnapshotRename"_qs));
    ASSERT_TRUE(ui->settlePopups());
    QQuickItem *field = ui->item(u"exportSnapshotRenameField"_qs);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), u"Plan"_qs);
    // Emptied first, so that the typed text replaces the old name instead of being added to it.
    field->setProperty("text", QString());
    // The blanks around the name are typed on purpose: the stored name is compared without them
    // below.
    ASSERT_TRUE(ui->type(field, u"  Plan 2024 "_qs));
    ASSERT_TRUE(ui->click(u"exportSnapshotRenameSave"_qs));
    // Asks the service and not the tile, so the wait ends only when the new name is stored.
    // Returning false while the picture is not found keeps it polling.
    ASSERT_TRUE(UiHarness::waitFor([this, kept] {
        for (const auto &s : services::MapSnapshotService::instance().list(gardenId))
            if (s.id == kept)
                return s.name == u"Plan 2024";
        return false;
    }));
    // The selection goes by id, which a rename leaves as it was.
    EXPECT_TRUE(model->selectedSnapshotIds().contains(kept));

    openActions(gone);
    ASSERT_TRUE(ui->click(u"exportSnapshotDelete"_qs));
    // Nothing unpicks the picture here: the model has to drop the id of a deleted picture by
    // itself, or Export would hand on an id without a picture.
    ASSERT_TRUE(UiHarness::waitFor([this, gone] { return !model->selectedSnapshotIds().contains(gone); }));
    EXPECT_EQ(model->selectedSnapshotIds(), QStringList{kept});
    EXPECT_EQ(services::MapSnapshotService::instance().list(gardenId).size(), 1);
}

TEST_F(ExportOptionsTest, CancelStoresNothing)
{
    open();
    ASSERT_TRUE(ui->click(u"exportProfile_crisisPrep"_qs));
    ASSERT_TRUE(ui->click(u"exportOption_includeUserNotes"_qs));
    QSignalSpy cancelled(model, &ExportConfigManagerModel::cancelled);
    ASSERT_TRUE(ui->click(u"exportCancel"_qs));
    // Read without a wait, so the signal has to have come by the time click() returns.
    EXPECT_EQ(cancelled.count(), 1);
    // No key at all may exist: neither opening the page nor changing the profile and a switch
    // writes one.
    EXPECT_TRUE(store.keys().isEmpty()) << store.keys().join(u", "_qs).toStdString();
}

TEST_F(ExportOptionsTest, ATapTogglesAPictureAndALongPressOpensItsActionsWithoutToggling)
{
    const QString first = addSnapshot(u"Plan"_qs, services::SnapshotSource::map, Qt::darkGreen);
    const QString second = addSnapshot(u"Beete"_qs, services::SnapshotSource::map, Qt::darkBlue);
    open();
    ASSERT_EQ(model->selectedSnapshotIds(), (QStringList{second, first}));
    // The older picture stands last in the newest-first selection, so taking it out and appending
    // it again gives the same list as before.
    QQuickItem *tile = ui->item(u"exportSnapshot_"_qs + first);
    ASSERT_NE(tile, nullptr);
    // Left of the name strip and clear of the actions button.
    const QPoint onTile = tile->mapToScene(QPointF(30, 50)).toPoint();

    QTest::mouseClick(ui->window(), Qt::LeftButton, {}, onTile);
    // Only second is left now. Waiting here makes sure the first tap has been taken before the
    // next one is sent.
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->selectedSnapshotIds().size() == 1; }));
    QTest::mouseClick(ui->window(), Qt::LeftButton, {}, onTile);
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->selectedSnapshotIds().size() == 2; }));
    EXPECT_EQ(model->selectedSnapshotIds(), (QStringList{second, first})) << "picked again: at the end";

    // Held still until the actions open: they are titled with the picture's name, and
    // letting go is no tap.
    QElapsedTimer held;
    held.start();
    QTest::mousePress(ui->window(), Qt::LeftButton, {}, onTile);
    QObject *actions = ui->waitForPopup(u"exportSnapshotActions"_qs);
    // The event's time says how long it was held, as a person's release does.
    QTest::mouseRelease(ui->window(), Qt::LeftButton, {}, onTile, int(held.elapsed()));
    // Checked only after the release, so that a popup that never came does not leave the button
    // pressed.
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->property("title").toString(), u"Plan"_qs);
    ASSERT_TRUE(ui->settlePopups());
    // Had the release counted as a tap, first would be missing here.
    EXPECT_EQ(model->selectedSnapshotIds(), (QStringList{second, first}));
    ui->screenshot(u"export_options_snapshot_actions"_qs);

    // Dismissed by a press beside it, the picture stays as it was.
    QTest::mouseClick(ui->window(), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->openPopupNames().isEmpty(); }));
    EXPECT_EQ(services::MapSnapshotService::instance().list(gardenId).size(), 2);
    EXPECT_EQ(model->selectedSnapshotIds(), (QStringList{second, first}));
    EXPECT_EQ(ui->errors(), QStringList());
}

TEST_F(ExportOptionsTest, TheNextOpeningShowsTheChoicesOfTheLastExportAndNotThoseOfACancel)
{
    const QString kept = addSnapshot(u"Plan"_qs, services::SnapshotSource::map, Qt::darkGreen);
    const QString gone = addSnapshot(u"Alt"_qs, services::SnapshotSource::dashboard, Qt::gray);
    open();
    // The custom list starts as header, overview, seasonCalendar. Taking overview out and adding
    // eventsTimeline at the end gives header, seasonCalendar, eventsTimeline, which both later
    // openings have to show.
    ASSERT_TRUE(ui->click(u"exportProfile_custom"_qs));
    ASSERT_TRUE(ui->click(u"exportSelectedRemove_overview"_qs));
    ASSERT_TRUE(ui->click(u"exportChip_eventsTimeline"_qs));
    ASSERT_TRUE(ui->click(u"exportOption_includeUserNotes"_qs));
    ASSERT_TRUE(ui->click(u"exportSnapshot_"_qs + gone));
    ASSERT_EQ(model->selectedSnapshotIds(), QStringList{kept});
    ASSERT_TRUE(confirm());

    // Only the store and the stored pictures outlive the page, so the remembered choices at the
    // next opening can come from nowhere else.
    ui.reset();
    // Opened again: the stored profile, sections and switch, shown as rows; the pictures
    // all picked again, as the selection is not remembered.
    open();
    EXPECT_EQ(model->profile(), u"custom"_qs);
    EXPECT_EQ(model->sections(), (QStringList{u"header"_qs, u"seasonCalendar"_qs, u"eventsTimeline"_qs}));
    EXPECT_TRUE(model->options().value(u"includeUserNotes"_qs).toBool());
    EXPECT_TRUE(shows(u"exportSelected_eventsTimeline"_qs));
    EXPECT_FALSE(shows(u"exportSelected_overview"_qs));
    EXPECT_TRUE(ui->item(u"exportOption_includeUserNotes"_qs)->property("checked").toBool());
    // The picture unpicked before the export is picked again and leads the list, being the newer
    // one.
    EXPECT_EQ(model->selectedSnapshotIds(), (QStringList{gone, kept}));
    ui->screenshot(u"export_options_reopened"_qs);

    // Changed and cancelled: the next opening shows the exported choices still.
    ASSERT_TRUE(ui->click(u"exportProfile_crisisPrep"_qs));
    // The export left this switch on, so the click turns it off. Had the cancel saved it, the last
    // check would read false.
    ASSERT_TRUE(ui->click(u"exportOption_includeUserNotes"_qs));
    ASSERT_TRUE(ui->click(u"exportCancel"_qs));
    ui.reset();
    open();
    EXPECT_EQ(model->profile(), u"custom"_qs);
    EXPECT_EQ(model->sections(), (QStringList{u"header"_qs, u"seasonCalendar"_qs, u"eventsTimeline"_qs}));
    EXPECT_TRUE(model->options().value(u"includeUserNotes"_qs).toBool());
}

TEST(ExportSectionReorderTest, TheDropPositionCountsBeforeTheSectionIsTakenOut)
{
    // No page and no store are needed here: loading gives the custom profile and saving only
    // reports success.
    ExportConfigManagerModel::install(ExportConfigManagerModel::Backend{
        [] { return services::ExportConfig::forProfile(services::ExportProfile::custom); },
        [](const services::ExportConfig &) { return true; },
        []() -> services::MapSnapshotService & { return services::MapSnapshotService::instance(); }});
    ExportConfigManagerModel model;
    model.setGardenId(5);
    // The installed backend is shared by all models, so it is taken out as soon as this one is set
    // up and cannot reach a later test.
    ExportConfigManagerModel::install(std::nullopt);
    // header, overview, seasonCalendar in rows 40 apart.
    struct Case
    {
        // The row's index before the drag.
        int from;
        // Where the row's upper edge is when it is let go; it may lie above the first row or below
        // the last.
        qreal top;
        // The gap it falls into, counted with the dragged row still in place: 0 is before the
        // first row, 3 after the last.
        int to;
        QStringList sections;
    };
    // Row 0 let go at 80 gets gap 3; with header out only two rows are left, so it goes in at
    // index 2, the end. At 50 it gets gap 2, which becomes index 1. Row 1 at 38 is just short of
    // its own place at 40, and gap 1 changes nothing. The tops at -30 and 500 lie outside the rows
    // and end at 0 and 3.
    for (const Case &c : {Case{0, 80, 3, {u"overview"_qs, u"seasonCalendar"_qs, u"header"_qs}},
                          Case{0, 50, 2, {u"overview"_qs, u"header"_qs, u"seasonCalendar"_qs}},
                          Case{2, -30, 0, {u"seasonCalendar"_qs, u"header"_qs, u"overview"_qs}},
                          Case{1, 38, 1, {u"header"_qs, u"overview"_qs, u"seasonCalendar"_qs}},
                          Case{1, 500, 3, {u"header"_qs, u"seasonCalendar"_qs, u"overview"_qs}}}) {
        // Puts the list back to its starting order, as the case before has moved a row.
        model.setProfile(u"custom"_qs);
        EXPECT_EQ(model.dropPosition(c.from, c.top, 40), c.to) << c.from << " at " << c.top;
        // Uses the computed position and not c.to, so the two functions are checked as they work
        // together.
        model.reorderSection(c.from, model.dropPosition(c.from, c.top, 40));
        EXPECT_EQ(model.sections(), c.sections) << c.from << " at " << c.top;
    }
}

} // namespace
