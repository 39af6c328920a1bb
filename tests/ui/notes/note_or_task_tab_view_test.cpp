// A garden plant's notes and tasks tabs against scripted note bloc states: only the plant's
// own notes of its own garden, the tasks tab only tasks, the list kept while the bloc reloads,
// an overdue task red and a done one grey and struck through, and the copy of a note.
#include "support/fake_scheduler.h"
#include "support/scene_lookups.h"
#include "support/ui_harness.h"
#include "ui/notes/notes_list_scene_fixture.h"

#include "presentation/notes/garden_plant_notes_model.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace hortana;
using hortana::test::UiHarness;
using hortana::test::notesui::listNote;
using hortana::test::notesui::ScriptedStates;

namespace {

// Runs the real page on replaced sources: the tests push bloc states into notes, the model reads
// them through the callbacks set up here, and whatever it shows in a snack bar or copies lands in
// the two lists.
class NoteOrTaskTabViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        presentation::GardenPlantNotesModel::Sources s;
        // Read again at each call, so the model gets the state of the last push and not the one
        // from the time of installing.
        s.notes.state = [this] { return notes.state(); };
        // The connection is bound to the given context object, so Qt drops it when that object is
        // destroyed and no callback reaches a model that is gone.
        s.notes.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&notes, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        s.show = [this](app::SnackBar bar) { messages.append(bar.text); };
        s.copy = [this](const QString &text) { copied.append(text); };
        // The sources are installed before the harness exists; until then, and after it is reset,
        // the key itself is returned.
        s.texts = [this](const QString &key, const QVariantMap &args) {
            return ui ? ui->localization().translations().text(key, args) : key;
        };
        s.localeName = [] { return u"en"_qs; };
        // A fixed noon on 14 March, so whether a task is overdue does not depend on the day the
        // test runs.
        s.now = [] { return QDateTime(QDate(2026, 3, 14), QTime(12, 0)); };
        // Installed before the harness and the page are created, so a model made by the page finds
        // these sources and not the app's own.
        presentation::GardenPlantNotesModel::install(s);
        ui = std::make_unique<UiHarness>();
    }
    void TearDown() override
    {
        // The page goes first, while its sources are still in place. After that they are
        // uninstalled, because their callbacks hold a pointer to this fixture.
        ui.reset();
        presentation::GardenPlantNotesModel::install(std::nullopt);
    }
    // The ids 1 and 7 are the ones ofPlant gives its notes, so these notes belong to the tab
    // unless a test names another garden.
    void open(bool tasks)
    {
        ASSERT_TRUE(ui->loadPage(u"Hortana.Notes"_qs, u"NoteOrTaskTabView"_qs,
                                 {{u"gardenId"_qs, 1}, {u"gardenPlantId"_qs, 7}, {u"gardenName"_qs, u"Waldgarten"_qs},
                                  {u"showTasks"_qs, tasks}, {u"width"_qs, 600}},
                                 {620, 800}))
            << ui->errors().join(u'\n').toStdString();
    }
    // Hidden items still exist in the scene, so only visible titles count as cards. Their order is
    // the order on the page.
    [[nodiscard]] QStringList cards() const
    {
        QStringList names;
        for (QQuickItem *item : ui->items(u"gardenPlantNoteTitle"_qs))
            if (item->isVisible())
                names.append(item->property("text").toString());
        return names;
    }
    // The names of the parts repeat in every card, so the card is found by its note's id first and
    // the part is looked up inside it.
    [[nodiscard]] QQuickItem *inCard(const QString &id, const QString &name) const
    {
        QQuickItem *card = ui->item(u"gardenPlantNoteCard_"_qs + id);
        return card ? UiHarness::visualChild(card, name) : nullptr;
    }
    // The plant id stays 7 even for another garden, so such a note can only be left out because of
    // its garden.
    static domain::Note ofPlant(const QString &id, const QString &title, const char *garden = "1", bool task = false)
    {
        domain::Note note = listNote(id, title, 10, task);
        note.gardenId = QString::fromLatin1(garden);
        note.gardenPlantId = u"7"_qs;
        return note;
    }

    ScriptedStates<application::NoteState> notes{application::NoteInitial{}};
    QStringList messages;
    QStringList copied;
    std::unique_ptr<UiHarness> ui;
};

} // namespace

TEST_F(NoteOrTaskTabViewTest, TheNotesTabListsThePlantsOwnNotesAndCopiesThem)
{
    domain::Note plain = ofPlant(u"n1"_qs, QString());
    // The title is set but empty, which keeps the card's title empty; a title that is not set at
    // all reads "No Title", as the tasks test shows.
    plain.title = u""_qs;
    plain.note = u"## H\n\n\n\n- **b**"_qs;
    domain::Note mulch = ofPlant(u"n2"_qs, u"Mulch"_qs);
    mulch.note = u"Ernte 🍎 heute"_qs;
    // Only the first and the last note belong here: "other" has the right plant id in garden 2,
    // and "task" belongs to the tasks tab.
    const QList<domain::Note> list{plain, ofPlant(u"other"_qs, u"Other garden"_qs, "2"),
                                   ofPlant(u"task"_qs, u"A task"_qs, "1", true), mulch};
    // Pushed before the page opens, so the page must take up the state that is already there and
    // not wait for a change.
    notes.push(application::NotesLoadSuccess{list, {}, false});
    open(false);
    EXPECT_EQ(cards(), (QStringList{QString(), u"Mulch"_qs})) << "in the bloc's order, an empty title empty";
    // The preview loses its marks, while the copy below keeps them: shown text and copied text
    // come from different rules.
    EXPECT_EQ(inCard(u"n1"_qs, u"gardenPlantNotePreview"_qs)->property("text").toString(), u"H\n\n• b"_qs);
    EXPECT_TRUE(inCard(u"n2"_qs, u"gardenPlantNoteDate"_qs)->property("text").toString().startsWith(
        hortana::test::sceneTr(*ui, "tCREATED_AT")));
    // Each copy button is looked up inside its own card, so the order of the copied texts shows
    // that each one takes its own note.
    ASSERT_TRUE(ui->click(inCard(u"n1"_qs, u"gardenPlantNoteCopy"_qs)));
    ASSERT_TRUE(ui->click(inCard(u"n2"_qs, u"gardenPlantNoteCopy"_qs)));
    EXPECT_EQ(copied, (QStringList{u"## H\n\n\n\n- **b**"_qs, u"Mulch\n\nErnte heute"_qs}))
        << "an empty title leaves the text alone, with its marks; no emoji";
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.value(0), hortana::test::sceneTr(*ui, "tCOPIED"));

    // A reload that still holds the notes keeps them; a first load shows the spinner only.
    notes.push(application::NoteLoading{list});
    // The loading state still carries the list, so both cards stay and no spinner covers them.
    EXPECT_EQ(cards().size(), 2);
    EXPECT_FALSE(hortana::test::sceneShows(*ui, u"gardenPlantNotesLoading"_qs));
    // A loading state without notes has nothing to keep, so the cards and the add button give way
    // to the spinner. The spinner is waited for, since the scene may need a moment to follow the
    // state.
    notes.push(application::NoteLoading{});
    ASSERT_TRUE(UiHarness::waitFor([&] { return hortana::test::sceneShows(*ui, u"gardenPlantNotesLoading"_qs); }));
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_FALSE(hortana::test::sceneShows(*ui, u"gardenPlantAddNote"_qs));
    // Loaded but empty is not the same as loading: now the hint and the add button are shown.
    notes.push(application::NotesLoadSuccess{{}, {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return hortana::test::sceneShows(*ui, u"gardenPlantNotesNone"_qs); }));
    EXPECT_EQ(hortana::test::sceneText(*ui, u"gardenPlantNotesNone"_qs), hortana::test::sceneTr(*ui, "tNO_NOTES_YET"));
    EXPECT_TRUE(hortana::test::sceneShows(*ui, u"gardenPlantAddNote"_qs));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(NoteOrTaskTabViewTest, TheTasksTabShowsOverdueRedAndDoneGreyStruckThrough)
{
    domain::Note overdue = ofPlant(u"late"_qs, u"Prune"_qs, "1", true);
    // 09:00 on the day before the fixture's fixed now, so the task is overdue.
    overdue.task->dueDate = QDateTime(QDate(2026, 3, 13), QTime(9, 0));
    domain::Note done = ofPlant(u"done"_qs, u"Water"_qs, "1", true);
    // The same due time as the overdue task, so any difference between the two cards comes from
    // the done flag alone.
    done.task->dueDate = QDateTime(QDate(2026, 3, 13), QTime(9, 0));
    done.task->isDone = true;
    domain::Note untitled = ofPlant(u"untitled"_qs, QString(), "1", true);
    // Removes the title altogether, which is what brings up the "No Title" text.
    untitled.title.reset();
    notes.push(application::NotesLoadSuccess{{overdue, done, untitled, ofPlant(u"note"_qs, u"A note"_qs)}, {}, false});
    open(true);
    EXPECT_EQ(cards(), (QStringList{u"Prune"_qs, u"Water"_qs, u"No Title"_qs})) << "only tasks";
    // The bounds leave the exact shade open; the due line is then compared with this very colour,
    // so title and date have to match.
    const QColor red = inCard(u"late"_qs, u"gardenPlantNoteTitle"_qs)->property("color").value<QColor>();
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 100);
    EXPECT_EQ(inCard(u"late"_qs, u"gardenPlantNoteDate"_qs)->property("color").value<QColor>(), red);
    EXPECT_EQ(inCard(u"late"_qs, u"gardenPlantNoteDate"_qs)->property("text").toString(),
              hortana::test::sceneTr(*ui, "tDUE") + u": 3/13/2026"_qs);
    QQuickItem *doneTitle = inCard(u"done"_qs, u"gardenPlantNoteTitle"_qs);
    EXPECT_TRUE(doneTitle->property("font").value<QFont>().strikeOut());
    // Done outranks overdue: the due time has passed here as well, yet the title is grey and not
    // red.
    EXPECT_EQ(doneTitle->property("color").value<QColor>(), QColor(u"grey"_qs));
    EXPECT_NE(inCard(u"done"_qs, u"gardenPlantNoteDate"_qs)->property("color").value<QColor>(), red)
        << "a done task's due line is no longer red";
    ui->screenshot(u"garden_plant_tasks_tab"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}
