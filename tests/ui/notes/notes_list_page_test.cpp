// The notes and tasks pages against scripted note bloc states: the views that stand in for
// the list, the debounced search and its clear button, the refresh and its end, the tabs,
// the rows and their chips, and pictures of both pages in light and dark at two widths.
#include "ui/notes/notes_list_scene_fixture.h"

#include "services/statistics/season_slots.h"

#include <QSignalSpy>
#include <QTest>

using namespace hortana;
using hortana::test::UiHarness;
using hortana::test::notesui::listNote;
using application::NoteFailure;
using application::NoteInitial;
using application::NoteLoading;
using application::NotesLoadSuccess;

namespace {

class NotesListPageTest : public hortana::test::notesui::NotesListScene
{
protected:
    // Three notes (one pinned, one with a garden, one titled "Apfelbaum") and a task.
    QList<domain::Note> someNotes() const
    {
        domain::Note pinned = listNote(u"pinned"_qs, u"Old but pinned"_qs, 600);
        pinned.pinned = true;
        domain::Note garden = listNote(u"garden"_qs, u"Mulch the beds"_qs, 20);
        garden.gardenId = u"1"_qs;
        garden.note = u"Straw *under* the **currants**"_qs;
        domain::Note apple = listNote(u"apple"_qs, u"Apfelbaum"_qs, 10);
        apple.isPublic = true;
        return {pinned, garden, apple, listNote(u"task"_qs, u"Water"_qs, 5, true)};
    }
    void loadGardens()
    {
        domain::Garden::Fields f;
        f.id = 1;
        f.name = u"Waldgarten"_qs;
        gardens.push(application::GardenListLoaded{{domain::Garden(f)}});
    }
};

} // namespace

TEST_F(NotesListPageTest, TheViewsStandInForTheListUntilThereIsOne)
{
    open(u"NotesListPage"_qs);
    EXPECT_EQ(model->view(), u"loading"_qs);
    EXPECT_TRUE(shown(u"loadingNotesView"_qs));
    EXPECT_EQ(ui->items(u"loadingNoteCard"_qs).size(), 3);

    // A failed first load: the error view, whose retry loads again.
    notes.push(NoteFailure{{}, u"Server down"_qs});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"errorNotesView"_qs); }));
    EXPECT_EQ(textOf(u"errorNotesMessage"_qs), u"Server down"_qs);
    EXPECT_FALSE(snackBars->current().has_value()) << "no message over the error view";
    ASSERT_TRUE(ui->click(u"errorNotesRetry"_qs));
    EXPECT_EQ(loadsSent(), 2);
    EXPECT_TRUE(model->refreshing());
    notes.push(NoteLoading{});
    EXPECT_TRUE(model->refreshing()) << "a loading state does not end the refresh";
    EXPECT_TRUE(shown(u"loadingNotesView"_qs));

    // The cached list with nothing for this tab while the cloud's is on its way: still loading.
    notes.push(NotesLoadSuccess{{listNote(u"task"_qs, u"Water"_qs, 5, true)}, {}, true});
    EXPECT_FALSE(model->refreshing()) << "the cached list ends the refresh";
    EXPECT_EQ(model->view(), u"loading"_qs);
    notes.push(NotesLoadSuccess{{listNote(u"task"_qs, u"Water"_qs, 5, true)}, {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"emptyNotesView"_qs); }));
    EXPECT_EQ(textOf(u"emptyNotesTitle"_qs), tr("notes_list_empty")) << "a task never shows on the notes page";

    // A later failure keeps the list and says so.
    notes.push(NotesLoadSuccess{someNotes(), {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"notesList"_qs); }));
    notes.push(NoteFailure{someNotes(), u"Timeout"_qs});
    EXPECT_EQ(model->view(), u"list"_qs);
    ASSERT_TRUE(snackBars->current().has_value());
    EXPECT_EQ(snackBars->current()->text, tr("tERROR") + u": Timeout"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(NotesListPageTest, TheEmptyViewSaysWhatIsMissing)
{
    struct Case
    {
        QString query;
        int tab;
        const char *title;
        const char *icon;
    };
    const Case cases[] = {
        {{}, 0, "notes_list_empty", "note_add"},
        {{}, 1, "no_garden_notes", "eco"},
        {{}, 2, "no_garden_plant_notes", "local_florist"},
        // The animals tab has the texts of "All"; a search has its own on every tab.
        {{}, 3, "notes_list_empty", "note_add"},
        {u"kiwi"_qs, 3, "no_notes_found_for", "search_off"},
        {u"kiwi"_qs, 0, "no_notes_found_for", "search_off"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + " " + c.query.toStdString());
        const QVariantMap texts = presentation::NotesListModel::emptyTextsFor(c.query, c.tab);
        EXPECT_EQ(texts.value(u"title"_qs).toString(), QString::fromLatin1(c.title));
        EXPECT_EQ(texts.value(u"icon"_qs).toString(), QString::fromLatin1(c.icon));
        EXPECT_EQ(texts.value(u"subtitle"_qs).toString(),
                  c.query.isEmpty() ? u"tap_to_add_note"_qs : u"search_different_keywords"_qs);
    }

    // On the page: the animals tab, then a search there.
    open(u"NotesListPage"_qs, {420, 800});
    notes.push(NotesLoadSuccess{someNotes(), {}, false});
    ASSERT_TRUE(ui->click(u"noteListTab_3"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->tab() == 3 && shown(u"emptyNotesView"_qs); }));
    EXPECT_EQ(textOf(u"emptyNotesTitle"_qs), tr("notes_list_empty"));
    ASSERT_TRUE(ui->type(ui->item(u"noteSearchField"_qs), u"kiwi"_qs));
    scheduler->advance(presentation::NotesListModel::debounceMs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return textOf(u"emptyNotesTitle"_qs).contains(u"kiwi"_qs); }));
    EXPECT_EQ(textOf(u"emptyNotesSubtitle"_qs), tr("search_different_keywords"));
    ui->screenshot(u"notes_list_empty_search_420"_qs);
}

TEST_F(NotesListPageTest, TheSearchFiltersAfterAPauseAndItsClearButtonFollowsTheQuery)
{
    open(u"NotesListPage"_qs);
    notes.push(NotesLoadSuccess{someNotes(), {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowIds().size() == 3; }));
    EXPECT_EQ(rowIds(), (QStringList{u"pinned"_qs, u"apple"_qs, u"garden"_qs})) << "pinned first, then newest";

    QQuickItem *field = ui->item(u"noteSearchField"_qs);
    ASSERT_TRUE(ui->type(field, u"   "_qs));
    scheduler->advance(presentation::NotesListModel::debounceMs);
    EXPECT_EQ(model->query(), QString());
    EXPECT_FALSE(shown(u"noteSearchClear"_qs)) << "blanks are no query";
    EXPECT_EQ(rowIds().size(), 3);

    ASSERT_TRUE(ui->type(field, u"CURRANT"_qs));
    scheduler->advance(presentation::NotesListModel::debounceMs - 1);
    EXPECT_EQ(rowIds().size(), 3) << "nothing filters before the pause is over";
    EXPECT_FALSE(shown(u"noteSearchClear"_qs)) << "the button follows the committed query, not the keys";
    scheduler->advance(1);
    EXPECT_EQ(model->query(), u"CURRANT"_qs) << "trimmed at the ends only";
    EXPECT_EQ(rowIds(), QStringList{u"garden"_qs}) << "the Markdown text matches, whatever its case";
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"noteSearchClear"_qs); }));

    ASSERT_TRUE(ui->click(u"noteSearchClear"_qs));
    EXPECT_EQ(field->property("text").toString(), QString());
    scheduler->advance(presentation::NotesListModel::debounceMs);
    EXPECT_EQ(rowIds().size(), 3);
    EXPECT_FALSE(shown(u"noteSearchClear"_qs));

    // Ctrl+F puts the cursor into the field.
    ui->item(u"notesList"_qs)->forceActiveFocus();
    ui->key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(field->hasActiveFocus());
}

TEST_F(NotesListPageTest, ARefreshEndsWithItsLoadEvenWhenNoNewStateComes)
{
    open(u"NotesListPage"_qs);
    const QList<domain::Note> list = someNotes();
    notes.push(NotesLoadSuccess{list, {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->view() == u"list"; }));

    // The button: the bloc brings the same list, drops it as equal, and only says it is done.
    ASSERT_TRUE(ui->click(u"noteListRefresh"_qs));
    EXPECT_EQ(loadsSent(), 2);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"noteListRefreshing"_qs); }));
    notes.push(NotesLoadSuccess{list, {}, false});
    EXPECT_TRUE(model->refreshing());
    ASSERT_TRUE(loadFinished);
    loadFinished();
    EXPECT_FALSE(model->refreshing());

    // F5; a load that never ends stops spinning after 10 s.
    ui->key(Qt::Key_F5);
    EXPECT_EQ(loadsSent(), 3);
    EXPECT_TRUE(model->refreshing());
    ui->key(Qt::Key_F5);
    EXPECT_EQ(loadsSent(), 3) << "one refresh at a time";
    scheduler->advance(presentation::NotesListModel::refreshCapMs - 1);
    EXPECT_TRUE(model->refreshing());
    scheduler->advance(1);
    EXPECT_FALSE(model->refreshing());

    // A pull down past the top.
    QQuickItem *listView = ui->item(u"notesList"_qs);
    const QPoint top = listView->mapToScene(QPointF(listView->width() / 2, 40)).toPoint();
    hortana::test::statsui::dragPointer(*ui, top, top + QPoint(0, 300), 20);
    ASSERT_TRUE(UiHarness::waitFor([&] { return loadsSent() == 4; }));
    EXPECT_TRUE(model->refreshing());
}

TEST_F(NotesListPageTest, RowsShowTheirChipsAndDateAndThePinSheetPinsAtOnce)
{
    loadGardens();
    open(u"NotesListPage"_qs);
    notes.push(NotesLoadSuccess{someNotes(), {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui->item(u"noteListItem_garden"_qs) != nullptr; }));
    QQuickItem *garden = ui->item(u"noteListItem_garden"_qs);
    QQuickItem *chip = UiHarness::visualChild(garden, u"noteLabelChip_garden"_qs);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->property("label").toString(), u"Waldgarten"_qs);
    EXPECT_EQ(chip->property("color").value<QColor>(), QColor(0xFF81C784));
    EXPECT_TRUE(UiHarness::visualChild(garden, u"noteDateLine"_qs)->property("text").toString().startsWith(tr("tCREATED_AT")));
    EXPECT_TRUE(UiHarness::visualChild(ui->item(u"noteListItem_apple"_qs), u"notePublicChip"_qs)->isVisible());
    EXPECT_TRUE(UiHarness::visualChild(ui->item(u"noteListItem_pinned"_qs), u"notePinIcon"_qs)->isVisible());

    // A long press on the newest unpinned note, "Pin note": it moves up at once.
    QQuickItem *apple = ui->item(u"noteListItem_apple"_qs);
    const QPoint centre = apple->mapToScene(QPointF(apple->width() / 2, apple->height() / 2)).toPoint();
    QTest::mousePress(ui->window(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(UiHarness::waitFor([&] { return hortana::test::statsui::findItem(*ui, u"notePinEntry"_qs) != nullptr; }));
    QTest::mouseRelease(ui->window(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(ui->settlePopups());
    QQuickItem *entry = hortana::test::statsui::findItem(*ui, u"notePinEntry"_qs);
    EXPECT_EQ(entry->property("text").toString(), tr("notes.pin_note"));
    ASSERT_TRUE(ui->click(entry));
    EXPECT_EQ(rowIds(), (QStringList{u"apple"_qs, u"pinned"_qs, u"garden"_qs})) << "pinned and newest of the pinned";
    const QList<application::UpdateNoteRequested> updates = sentOf<application::UpdateNoteRequested>();
    ASSERT_EQ(updates.size(), 1);
    EXPECT_TRUE(updates.front().note.pinned);
    EXPECT_TRUE(updates.front().photoIdsToDelete.isEmpty());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(NotesListPageTest, TheTasksPageListsOnlyTasksByGarden)
{
    loadGardens();
    open(u"TasksListPage"_qs);
    QList<domain::Note> list = someNotes();
    domain::Note gardenTask = listNote(u"gardenTask"_qs, u"Prune"_qs, 2, true);
    gardenTask.gardenId = u"1"_qs;
    gardenTask.gardenanimalId = u"4"_qs;
    list.append(gardenTask);
    notes.push(NotesLoadSuccess{list, {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->view() == u"list"; }));
    EXPECT_EQ(rowIds(), (QStringList{u"gardenTask"_qs, u"task"_qs}));
    ASSERT_TRUE(ui->click(u"noteListTab_1"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->tab() == 1; }));
    EXPECT_EQ(rowIds(), QStringList{u"gardenTask"_qs}) << "a garden animal does not take a task off the garden tab";
    const QVariantList groups = model->taskGroups();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.front().toMap().value(u"name"_qs).toString(), u"Waldgarten"_qs);

    // A search that finds nothing: the empty text.
    ASSERT_TRUE(ui->type(ui->item(u"noteSearchField"_qs), u"xyz"_qs));
    scheduler->advance(presentation::NotesListModel::debounceMs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"tasksListEmpty"_qs); }));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(NotesListPageTest, PicturesOfBothPagesInLightAndDark)
{
    loadGardens();
    for (const char *page : {"NotesListPage", "TasksListPage"}) {
        for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
            for (const bool dark : {false, true}) {
                SCOPED_TRACE(std::string(page) + (dark ? " dark " : " light ") + std::to_string(size.width()));
                app::AppTheme::instance().setForcedDark(dark);
                sent.clear();
                ui.reset();
                ui = std::make_unique<UiHarness>();
                open(QString::fromLatin1(page), size);
                QList<domain::Note> list = someNotes();
                domain::Note task = listNote(u"t2"_qs, u"Harvest the apples"_qs, 1, true);
                task.gardenId = u"1"_qs;
                task.task->isDone = true;
                list.append(task);
                notes.push(NotesLoadSuccess{list, {}, false});
                ASSERT_TRUE(UiHarness::waitFor([&] { return model->view() == u"list"; }));
                if (QString::fromLatin1(page) == u"TasksListPage")
                    ASSERT_TRUE(ui->click(u"taskGardenHeader_0"_qs));
                else
                    ASSERT_TRUE(ui->click(u"noteLegendToggle"_qs));
                ui->screenshot(u"%1_%2_%3"_qs.arg(QString::fromLatin1(page).toLower(), dark ? u"dark"_qs : u"light"_qs)
                                   .arg(size.width()));
                EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
                notes.push(NoteInitial{});
            }
        }
    }
}

TEST_F(NotesListPageTest, AnItemShowsItsKindTitleChipsAndADoneTaskFaded)
{
    struct Case
    {
        const char *name;
        QVariantMap note;
        const char *icon;
        const char *title;
        bool publicChip, pin, struck;
    };
    const Case cases[] = {
        {"an empty title", {{u"title"_qs, u""_qs}}, "notes", "notes.untitled_note", false, false, false},
        {"a note with a photo", {{u"title"_qs, u"Beet"_qs}, {u"hasPhotos"_qs, true}}, "image", "Beet", false, false,
         false},
        {"a task with photos", {{u"title"_qs, u"Gießen"_qs}, {u"isTask"_qs, true}, {u"hasPhotos"_qs, true}},
         "radio_button_unchecked", "Gießen", false, false, false},
        {"a public, pinned, done task",
         {{u"title"_qs, u"Ernten"_qs}, {u"text"_qs, u"Äpfel"_qs}, {u"isTask"_qs, true}, {u"done"_qs, true},
          {u"isPublic"_qs, true}, {u"pinned"_qs, true}},
         "check_circle_outline", "Ernten", true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui.reset();
        ui = std::make_unique<UiHarness>();
        QVariantMap note = c.note;
        note.insert(u"id"_qs, u"n"_qs);
        ASSERT_TRUE(ui->loadPage(u"Hortana.Notes"_qs, u"NoteListItem"_qs,
                                 {{u"note"_qs, note},
                                  {u"labels"_qs, QVariantList{QVariantMap{{u"type"_qs, u"animal"_qs},
                                                                          {u"label"_qs, u"Tiere"_qs}}}},
                                  {u"dateLine"_qs, u"Created at: 3/14/2026"_qs},
                                  {u"width"_qs, 420}},
                                 {440, 140}))
            << ui->errors().join(u'\n').toStdString();
        EXPECT_EQ(textOf(u"noteKindIcon"_qs), QString::fromLatin1(c.icon));
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(textOf(u"noteListTitle"_qs), title.contains(u'.') ? tr(c.title) : title);
        EXPECT_EQ(shown(u"notePublicChip"_qs), c.publicChip);
        EXPECT_EQ(shown(u"notePinIcon"_qs), c.pin);
        EXPECT_EQ(ui->item(u"noteListTitle"_qs)->property("font").value<QFont>().strikeOut(), c.struck);
        EXPECT_EQ(ui->item(u"noteDateLine"_qs)->property("font").value<QFont>().strikeOut(), c.struck);
        // An animal has the note icon on the grey chip.
        QQuickItem *chip = ui->item(u"noteLabelChip_animal"_qs);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->property("glyph").toString(), u"notes"_qs);
        EXPECT_EQ(chip->property("color").value<QColor>(), QColor(0xFFE0E0E0));
        if (c.struck) {
            const QColor text = ui->item(u"noteListText"_qs)->property("color").value<QColor>();
            EXPECT_NEAR(text.alphaF(), 0.5, 0.01) << "the text in the faded colour";
            ui->screenshot(u"note_list_item_done_task"_qs);
        }
        EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    }
}

TEST_F(NotesListPageTest, ASwipeAsksFirstAndTheDeleteWaitsForTheUndoOffer)
{
    open(u"NotesListPage"_qs);
    notes.push(NotesLoadSuccess{someNotes(), {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui->item(u"noteRow_garden"_qs) != nullptr; }));
    const auto swipeAway = [&] {
        QQuickItem *row = ui->item(u"noteRow_garden"_qs);
        ASSERT_NE(row, nullptr);
        const QPoint from = row->mapToScene(QPointF(row->width() - 30, row->height() / 2)).toPoint();
        hortana::test::statsui::dragPointer(*ui, from, from - QPoint(int(row->width() * 0.7), 0), 24);
        ASSERT_NE(ui->waitForPopup(u"deleteNoteDialog"_qs), nullptr);
        ASSERT_TRUE(ui->settlePopups());
    };
    const auto answer = [&](const char *button) {
        ASSERT_TRUE(ui->click(hortana::test::statsui::findItem(*ui, QString::fromLatin1(button))));
        ASSERT_TRUE(ui->settlePopups());
    };
    const auto deletes = [&] { return sentOf<application::DeleteNoteRequested>().size(); };

    swipeAway();
    ui->screenshot(u"notes_list_delete_dialog"_qs);
    answer("confirmDeleteNo");
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *row = ui->item(u"noteRow_garden"_qs);
        return row && row->property("swipe").value<QObject *>()->property("position").toReal() == 0;
    })) << "the row comes back";
    EXPECT_EQ(deletes(), 0);

    // Confirmed: gone from the list at once, the delete held back while "Undo" is offered.
    swipeAway();
    answer("confirmDeleteYes");
    EXPECT_EQ(rowIds(), (QStringList{u"pinned"_qs, u"apple"_qs}));
    ASSERT_TRUE(snackBars->current().has_value());
    EXPECT_EQ(snackBars->current()->actionLabel, tr("tUNDO"));
    // A reload meanwhile brings the note again: it stays out.
    notes.push(NotesLoadSuccess{someNotes(), {}, true});
    EXPECT_EQ(rowIds(), (QStringList{u"pinned"_qs, u"apple"_qs}));
    snackBars->triggerAction();
    EXPECT_EQ(rowIds(), (QStringList{u"pinned"_qs, u"apple"_qs, u"garden"_qs})) << "back in its place";
    scheduler->advance(10000);
    EXPECT_EQ(deletes(), 0) << "an undone delete is never sent";

    swipeAway();
    answer("confirmDeleteYes");
    scheduler->advance(presentation::NotesListModel::undoMs - 1);
    EXPECT_EQ(deletes(), 0);
    scheduler->advance(1);
    ASSERT_EQ(deletes(), 1);
    EXPECT_EQ(sentOf<application::DeleteNoteRequested>().front().noteId, u"garden"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(NotesListPageTest, TheSeasonsCarePlantsStandAboveTheTasksOrTheirAbsence)
{
    // The scene's clock says 1 April; the hazel's care field lists the garden's phase then,
    // with an unreadable entry beside it.
    domain::Garden::Fields f;
    f.id = 1;
    f.name = u"Waldgarten"_qs;
    const int phase = services::SeasonSlots::phaseForDate(domain::Garden(f), QDateTime(QDate(2026, 4, 1), QTime(12, 0)));
    domain::PlantArgs care;
    care.harvestmonth_other = u"%1,x,%2"_qs.arg((phase + 5) % 10).arg(phase);
    domain::GardenPlant::Fields hazel;
    hazel.id = 7;
    hazel.gardenId = 1;
    hazel.plant = domain::Plant(70, u"Hasel"_qs, u"Corylus avellana"_qs, care);
    f.gardenPlants = {domain::GardenPlant(hazel)};
    gardens.push(application::GardenListLoaded{{domain::Garden(f)}});
    open(u"TasksListPage"_qs, {420, 800});
    notes.push(NotesLoadSuccess{{listNote(u"task"_qs, u"Water"_qs, 5, true)}, {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->view() == u"list"; }));
    ASSERT_TRUE(shown(u"seasonCareTasksSection"_qs));
    EXPECT_EQ(ui->item(u"seasonCareTile"_qs)->property("title").toString(),
              tr("tPLANTCARETASKS") + u" 1 in 1 "_qs + tr("tGARDENS"));

    // A search that finds no task: the section still stands, above the empty text.
    ASSERT_TRUE(ui->type(ui->item(u"noteSearchField"_qs), u"xyz"_qs));
    scheduler->advance(presentation::NotesListModel::debounceMs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"tasksListEmpty"_qs); }));
    EXPECT_TRUE(shown(u"seasonCareTasksSection"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *section = ui->item(u"seasonCareTasksSection"_qs);
        return section->y() + section->height() <= ui->item(u"tasksListEmpty"_qs)->y();
    })) << "the section above the text";
    ASSERT_TRUE(ui->click(u"expansionTileHeader"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui->item(u"plantCarePlantCard"_qs) != nullptr; }));
    EXPECT_EQ(textOf(u"gardenDividerName"_qs), u"Waldgarten"_qs);
    ui->screenshot(u"tasks_list_season_care_420"_qs);

    // No plant due: no section at all.
    f.gardenPlants = {};
    gardens.push(application::GardenListLoaded{{domain::Garden(f)}});
    ASSERT_TRUE(UiHarness::waitFor([&] { return !shown(u"seasonCareTasksSection"_qs); }));
    EXPECT_EQ(ui->item(u"seasonCareTasksSection"_qs)->height(), 0);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}
