// The note editor against the local cloud: what a new or edited note goes out as (title
// rule, id, public flag, photos in order, dates as UTC instants, storage paths, marked
// photos), a task switched off taking its reminders with it, the offline start and save,
// a failed save keeping the input, the task and photo sections, and the garden row.
#include "ui_cloud/notes/note_edit_fixture.h"

#include "application/note/note_variant.h"
#include "domain/core/db_failure.h"
#include "presentation/notes/note_edit_page_model.h"

#include <QFileInfo>
#include <QUuid>

namespace application = hortana::application;
namespace domain = hortana::domain;
using hortana::presentation::NoteEditPageModel;
using hortana::test::UiHarness;
using hortana::test::notesui::NoteEditScene;

namespace {

// Works the note editor through its controls by object name and compares what the page shows, the
// events collected in sent, and the rows in the cloud or on the device. A test signs in under a
// name of its own before opening the page, because the user id goes into notes, storage paths and
// count queries. The route arguments given to open decide whether the page starts a new note or
// edits one. Helpers that assert run inside ASSERT_NO_FATAL_FAILURE, since a fatal assertion there
// only leaves the helper and the test would carry on. Closing delays pass through
// scheduler->advance, while answers from the cloud are awaited with saved or waitFor.
class NoteEditPageTest : public NoteEditScene
{
protected:
    // A note stored through the bloc as the device holds it afterwards, with its task and photos.
    [[nodiscard]] domain::Note storedNote(const QString &title, const QStringList &photoFiles)
    {
        domain::Note note;
        note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        note.userId = userId();
        note.title = title;
        note.note = u"Mulch auftragen"_qs;
        note.createdAt = QDateTime::currentDateTimeUtc();
        note.gardenId = u"12"_qs;
        note.isPublic = false;
        // The task's id stays empty here; tests take the real one from the note that comes back.
        // Both dates lie some days ahead, so the reminders are still pending when a test counts
        // them.
        note.task = domain::NoteTask{QString(), note.id, false, QDateTime::currentDateTime().addDays(4),
                                     QDateTime::currentDateTime().addDays(3), domain::RepeatInterval::weekly,
                                     QDateTime::currentDateTimeUtc()};
        // The first photo travels apart from the others: {one.png, two.png} gives one.png as the
        // photo path and {two.png} as further paths. On an empty list value(0) is an empty string
        // and mid(1) an empty list.
        notes->add(application::AddNoteRequested{note, photoFiles.value(0), std::nullopt, std::nullopt,
                                                 photoFiles.mid(1)});
        // An ASSERT cannot stand in a function that returns a value, so a timeout is recorded here
        // and the code runs on to the loop below.
        EXPECT_TRUE(UiHarness::waitFor(
            [this, &title] {
                // get_if is null in every other bloc state, which keeps the wait going. The note
                // must also carry a photo, so a call without photo files would time out. Titles
                // have to be unique for the user, as nothing else tells two stored notes apart.
                const auto *loaded = std::get_if<application::NotesLoadSuccess>(&notes->state());
                return loaded && !notes->isBusy() &&
                       std::any_of(loaded->notes.cbegin(), loaded->notes.cend(),
                                   [&title](const domain::Note &n) { return n.title == title && !n.photos.isEmpty(); });
            },
            30000));
        // The cloud gives the stored note its own id: it is found by its title.
        for (const domain::Note &n : application::notesOf(notes->state()))
            if (n.title == title)
                return n;
        // Reached when the note never appeared. It has no photos and no task id, so the caller has
        // to check what it got before using it.
        return note;
    }
};

} // namespace

// One page goes through two attempts: the form stops the first and the second is sent. The single
// add counted at the end therefore covers both.
TEST_F(NoteEditPageTest, OnlyATaskNeedsATitleAndANewNoteIsAPublicNoteWithAVersion4Id)
{
    signIn(u"note-title"_qs);
    ASSERT_NO_FATAL_FAILURE(open({{u"initialGardenId"_qs, u"12"_qs}, {u"gardenname"_qs, u"Hausgarten"_qs}}));
    EXPECT_EQ(textOf(u"noteEditTitle"_qs), tr("tADD_NOTE"));
    // The switch is looked up by its present value: isTaskSwitch_false while off,
    // isTaskSwitch_true once on. A click meant to turn the task off must use the second name.
    ASSERT_TRUE(ui->click(ui->item(u"isTaskSwitch_false"_qs)));
    // Three blanks rather than nothing, so the check has to trim the title before it calls it
    // missing.
    ASSERT_TRUE(ui->type(ui->item(u"noteTitleField"_qs), u"   "_qs));
    ui->key(Qt::Key_S, Qt::ControlModifier);
    // value() gives an empty string for an index out of range, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(messages.value(messages.size() - 1), tr("tPLEASE_FIX_FORM"));
    EXPECT_EQ(tones.value(tones.size() - 1), hortana::app::SnackBar::Tone::warning);
    EXPECT_TRUE(shown(u"noteTitleError"_qs));
    EXPECT_EQ(textOf(u"noteTitleError"_qs), tr("tTASK_TITLE_REQUIRED"));
    EXPECT_TRUE(sent.isEmpty()) << "nothing is sent";
    ui->screenshot(u"notes/note_edit_task_without_title"_qs);

    // Without the task the same blank title and an empty text are a note to keep.
    ASSERT_TRUE(ui->click(ui->item(u"isTaskSwitch_true"_qs)));
    // Switching the task off takes the error away at once, before another save is tried.
    EXPECT_FALSE(shown(u"noteTitleError"_qs));
    ASSERT_TRUE(ui->click(u"noteSaveButton"_qs));
    ASSERT_TRUE(saved());
    const QList<application::AddNoteRequested> adds = sentOf<application::AddNoteRequested>();
    ASSERT_EQ(adds.size(), 1);
    const domain::Note &note = adds.front().note;
    // Text that is no UUID parses to a null one, whose version is unknown, so this checks the form
    // of the id as well as its version.
    EXPECT_EQ(QUuid::fromString(note.id).version(), QUuid::Random);
    EXPECT_TRUE(note.isPublic);
    // A null and an empty QString compare equal, so either would pass here and on the next line.
    EXPECT_EQ(note.title, QString());
    EXPECT_EQ(note.note, QString());
    EXPECT_FALSE(note.task.has_value());
    EXPECT_EQ(note.gardenId, u"12"_qs);
    EXPECT_TRUE(adds.front().photoPath.isEmpty());
    EXPECT_FALSE(adds.front().storagePath.has_value());
    // An optional without a value is not equal to a QString. The line thus also proves that a
    // subtitle is present, though empty, unlike the add for a plant further down, where it is
    // absent.
    EXPECT_EQ(adds.front().subtitle, QString()) << "the trimmed title names photos of a note without a plant";
    // Counted by user and flag, not by the id that was sent, because the cloud gives the note
    // another one.
    EXPECT_EQ(cloudCount(u"notes"_qs, u"user_id = '%1' AND is_public"_qs.arg(userId())), 1);

    // The bloc's success shows, and the page closes 300 ms later with true.
    EXPECT_EQ(messages.value(messages.size() - 1), tr("tNOTE_ADDED_SUCCESS"));
    EXPECT_EQ(closes->size(), 0);
    // 299 ms and then 1 ms more put the check on both sides of the 300 ms limit: a page closing
    // early fails the first count, one closing late the second.
    scheduler->advance(299);
    EXPECT_EQ(closes->size(), 0);
    scheduler->advance(1);
    ASSERT_EQ(closes->size(), 1);
    // The outer front() is the first time the signal was emitted, the inner one its first
    // argument.
    EXPECT_TRUE(closes->front().front().toBool());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Follows one note from the controls to the sent event and on to the cloud rows, so a wrong date
// or photo order can be placed at the step that caused it.
TEST_F(NoteEditPageTest, ATaskWithThreePhotosGoesOutWithItsDatesAsUtcAndItsPhotosInOrder)
{
    signIn(u"note-photos"_qs);
    ASSERT_NO_FATAL_FAILURE(open({{u"initialGardenId"_qs, u"12"_qs},
                                  {u"initialGardenPlantId"_qs, 34},
                                  {u"gardenname"_qs, u"Hausgarten"_qs},
                                  {u"gpnamelatin"_qs, u"Malus domestica"_qs},
                                  {u"gpnamevariant"_qs, u"Boskoop"_qs}}));
    // The blanks around the title are there to be trimmed; the sent note must hold the bare words.
    ASSERT_TRUE(ui->type(ui->item(u"noteTitleField"_qs), u"  Apfel schneiden "_qs));
    ASSERT_TRUE(ui->type(ui->item(u"noteContentField"_qs), u"Vor dem Austrieb"_qs));
    ASSERT_TRUE(ui->click(ui->item(u"isTaskSwitch_false"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return shown(u"dueDateTile"_qs); }));
    EXPECT_EQ(textOf(u"dueDateTileTitle"_qs), tr("tSET") + u' ' + tr("tDUE_DATE"));
    EXPECT_EQ(textOf(u"reminderTileTitle"_qs), tr("tSET") + u' ' + tr("tREMINDER"));
    EXPECT_FALSE(shown(u"dueDateTileClear"_qs));
    EXPECT_FALSE(shown(u"taskDoneBox"_qs)) << "a new note has no done box";

    // 14 March at 09:30 through the date and time pickers; the calendar reaches
    // exactly 1,825 days either way.
    ASSERT_TRUE(ui->click(u"dueDateTile"_qs));
    QObject *days = ui->waitForPopup(u"noteDatePicker"_qs);
    ASSERT_NE(days, nullptr);
    // 1,825 days of 86,400 seconds make 157,680,000. Seconds also fix the time of day: a bound one
    // hour later on the same date would still be 1,825 days away by daysTo.
    EXPECT_EQ(days->property("from").toDateTime().secsTo(now), 157'680'000);
    EXPECT_EQ(now.secsTo(days->property("to").toDateTime()), 157'680'000);
    EXPECT_EQ(now.daysTo(days->property("to").toDateTime()), 1825);
    ASSERT_TRUE(ui->settlePopups());
    // No month is chosen, so the calendar has to open on the month of the scene's now for day 14
    // to become 14 March 2026.
    ASSERT_TRUE(ui->click(ui->item(u"datePickerDay_14"_qs)));
    ASSERT_TRUE(ui->click(ui->item(u"datePickerOk"_qs)));
    QObject *time = ui->waitForPopup(u"noteTimePicker"_qs);
    ASSERT_NE(time, nullptr);
    ASSERT_TRUE(ui->settlePopups());
    // The index is the value itself: 9 stands for 09 and 30 for minute 30, which holds as long as
    // the minutes run in steps of one from zero.
    ui->item(u"timePickerHours"_qs)->setProperty("currentIndex", 9);
    ui->item(u"timePickerMinutes"_qs)->setProperty("currentIndex", 30);
    ASSERT_TRUE(ui->click(ui->item(u"timePickerOk"_qs)));
    // Built in local time because that is what the pickers and the tile show. The event must carry
    // the same instant in UTC: at UTC+1, for example, 09:30 goes out as 08:30.
    const QDateTime due(QDate(2026, 3, 14), QTime(9, 30), Qt::LocalTime);
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->dueDate() == due; }));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(textOf(u"dueDateTileTitle"_qs), u"14.3.2026 09:30"_qs);
    EXPECT_EQ(textOf(u"dueDateTileSubtitle"_qs), tr("tDUE_DATE"));
    EXPECT_TRUE(shown(u"dueDateTileClear"_qs));

    EXPECT_EQ(textOf(u"noteAddPhoto"_qs), tr("tADD_PHOTO"));
    // Added one at a time, so the order of newPhotos is the order the event has to keep.
    for (const QString &name : {u"a.png"_qs, u"b.png"_qs, u"c.png"_qs})
        ASSERT_NO_FATAL_FAILURE(addPhoto(picture(name)));
    EXPECT_EQ(textOf(u"noteAddPhoto"_qs), tr("tADD_ANOTHER_PHOTO"));
    EXPECT_TRUE(messages.last().startsWith(u"Foto bereit ("_qs)) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(u" KB)"_qs));
    // Copied before the save, so the paths in the event can be compared with what the page held at
    // that moment.
    const QStringList files = model->newPhotos();
    ASSERT_EQ(files.size(), 3);
    ui->screenshot(u"notes/note_edit_task_with_photos"_qs);

    ASSERT_TRUE(ui->click(u"noteSaveIcon"_qs));
    ASSERT_TRUE(saved());
    const QList<application::AddNoteRequested> adds = sentOf<application::AddNoteRequested>();
    ASSERT_EQ(adds.size(), 1);
    const application::AddNoteRequested &add = adds.front();
    EXPECT_EQ(add.note.title, u"Apfel schneiden"_qs);
    EXPECT_EQ(add.note.note, u"Vor dem Austrieb"_qs);
    // The page was opened with the number 34, while the note holds the id as text.
    EXPECT_EQ(add.note.gardenPlantId, u"34"_qs);
    ASSERT_TRUE(add.note.task.has_value());
    // QDateTime compares instants, so a due date left in local time would pass here too. The time
    // spec on the next line is what proves the conversion.
    EXPECT_EQ(add.note.task->dueDate, due.toUTC());
    EXPECT_EQ(add.note.task->dueDate->timeSpec(), Qt::UTC);
    EXPECT_FALSE(add.note.task->reminderDate.has_value());
    // Three files split into files.at(0) as the photo path and the remaining two as further paths,
    // in the same order.
    EXPECT_EQ(add.photoPath, files.at(0));
    EXPECT_EQ(add.furtherPaths, files.mid(1));
    ASSERT_TRUE(add.storagePath.has_value());
    // The folders come from the user, garden 12 and plant 34 with its Latin name; the file name
    // starts with Latin name and variant. Capitals become small and blanks become underscores, as
    // in malus_domestica. What follows the last underscore is left unchecked.
    EXPECT_TRUE(add.storagePath->startsWith(userId() + u"/garden12/gp34-malus_domestica/malus_domestica-boskoop_"_qs))
        << add.storagePath->toStdString();
    EXPECT_FALSE(add.subtitle.has_value()) << "the plant's Latin name, none while no garden list is loaded";

    // The cloud holds the task at that instant and all three photos.
    const QString ownNotes = u"note_id IN (SELECT id FROM public.notes WHERE user_id = '%1')"_qs.arg(userId());
    // The UTC time is written with a closing Z, so the query names an instant and not a clock time
    // that depends on the zone.
    EXPECT_EQ(cloudCount(u"noteTasks"_qs, ownNotes + u" AND due_date = '%1'"_qs.arg(due.toUTC().toString(Qt::ISODate))),
              1);
    EXPECT_EQ(cloudCount(u"notesPhotos"_qs, ownNotes), 3);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(NoteEditPageTest, APhotoStoragePathNeedsAGardenAndItsName)
{
    signIn(u"note-paths"_qs);
    // The cases look at the captured event alone: none of them waits for saved() or asks the cloud
    // for rows.
    forward = false;
    // An empty prefix means that no storage path is expected; otherwise it is the part that must
    // follow the user id.
    struct Case
    {
        const char *what;
        QVariantMap args;
        QString prefix;
    };
    // The first case also covers letters outside ASCII: the ü of Süd is written out as ue, which
    // gives obstwiese_sued. The other two leave out one half each, and either half alone must give
    // no path.
    const QList<Case> cases{
        {"garden and name", {{u"initialGardenId"_qs, u"5"_qs}, {u"gardenname"_qs, u"Obstwiese Süd"_qs}},
         u"/garden5/obstwiese_sued_"_qs},
        {"a garden without its name", {{u"initialGardenId"_qs, u"5"_qs}}, {}},
        {"no garden", {{u"gardenname"_qs, u"Obstwiese"_qs}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The list outlives a pass of the loop. Without clearing it the second case would count
        // two adds and fail.
        sent.clear();
        ASSERT_NO_FATAL_FAILURE(open(c.args));
        ASSERT_NO_FATAL_FAILURE(addPhoto(picture(u"p.png"_qs, 800, 600)));
        ASSERT_TRUE(ui->click(u"noteSaveButton"_qs));
        const QList<application::AddNoteRequested> adds = sentOf<application::AddNoteRequested>();
        ASSERT_EQ(adds.size(), 1);
        // The photo itself goes out in all three cases; only the storage path depends on the
        // garden.
        EXPECT_EQ(adds.front().photoPath, model->newPhotos().value(0));
        EXPECT_TRUE(adds.front().furtherPaths.isEmpty());
        if (c.prefix.isEmpty()) {
            EXPECT_FALSE(adds.front().storagePath.has_value());
        } else {
            // Needed before the optional is read below. Being fatal, it ends the test, so the
            // cases after a missing path are not run.
            ASSERT_TRUE(adds.front().storagePath.has_value());
            EXPECT_TRUE(adds.front().storagePath->startsWith(userId() + c.prefix))
                << adds.front().storagePath->toStdString();
        }
    }
}

// The note is stored through the bloc first, so it has real photo and task ids and real reminders.
// The edit then removes one photo, keeps one, adds one and drops the task.
TEST_F(NoteEditPageTest, AnEditSendsTheMarkedPhotosAndATaskSwitchedOffTakesItsReminders)
{
    signIn(u"note-edit"_qs);
    const domain::Note note = storedNote(u"Beet mulchen"_qs, {picture(u"one.png"_qs, 400, 300),
                                                              picture(u"two.png"_qs, 400, 300)});
    // storedNote can hand back the unsaved note after a timeout. These two checks stop the test
    // before the task and the two photos are read.
    ASSERT_TRUE(note.task.has_value());
    ASSERT_EQ(note.photos.size(), 2);
    const QString taskId = note.task->id;
    // Counts anew at each call, so the same lambda serves before and after the save.
    const auto reminders = [this, &taskId] {
        return std::count_if(m_notifications->pending().cbegin(), m_notifications->pending().cend(),
                             [&](const auto &p) { return p.taskId == taskId; });
    };
    // Without a reminder to begin with, the zero expected after the save would prove nothing.
    ASSERT_GT(reminders(), 0);

    ASSERT_NO_FATAL_FAILURE(open({{u"noteToEdit"_qs, hortana::application::noteToVariant(note)}}));
    EXPECT_EQ(textOf(u"noteEditTitle"_qs), tr("tEDIT_NOTE"));
    EXPECT_FALSE(shown(u"noteVoiceDictate"_qs)) << "no dictation while editing";
    EXPECT_EQ(textOf(u"noteTitleField"_qs), u"Beet mulchen"_qs);
    // The stored note is private, the opposite of what a new note starts with, so a default
    // overriding the note's own flag would show here.
    EXPECT_EQ(model->isPublic(), false) << "an edited note keeps its own flag";
    EXPECT_TRUE(shown(u"taskDoneBox"_qs)) << "the note had a task";
    // Index 2 is weekly, the interval given in storedNote; index 0, checked after the switch was
    // turned off and on, is no repeat.
    EXPECT_EQ(model->repeatIndex(), 2);

    const QString first = note.photos.at(0).id;
    const QString second = note.photos.at(1).id;
    // The button's name follows the mark: photoMark_ before the photo's id while it is unmarked,
    // photoUnmark_ once it is marked. A second click therefore needs the other name.
    ASSERT_TRUE(ui->click(u"photoMark_"_qs + first));
    ASSERT_TRUE(ui->click(u"photoMark_"_qs + second));
    ASSERT_TRUE(ui->click(u"photoUnmark_"_qs + second));
    EXPECT_TRUE(shown(u"photoUnmark_"_qs + first));
    EXPECT_TRUE(shown(u"photoMark_"_qs + second)) << "marked and unmarked is as before";
    ASSERT_NO_FATAL_FAILURE(addPhoto(picture(u"three.png"_qs, 400, 300)));
    ui->screenshot(u"notes/note_edit_marked_photo"_qs);

    // Off and on again: no dates, no repeat, not done; off for the save.
    ASSERT_TRUE(reveal(u"taskDoneBox"_qs));
    // Turning the task off discards its values for good, so turning it on again starts from an
    // empty task and does not bring back the stored dates.
    ASSERT_TRUE(ui->click(ui->item(u"isTaskSwitch_true"_qs)));
    ASSERT_TRUE(ui->click(ui->item(u"isTaskSwitch_false"_qs)));
    // An invalid QDateTime is how the model says that no date is set.
    EXPECT_FALSE(model->dueDate().isValid());
    EXPECT_FALSE(model->reminderDate().isValid());
    EXPECT_EQ(model->repeatIndex(), 0);
    EXPECT_FALSE(model->done());
    ASSERT_TRUE(ui->click(ui->item(u"isTaskSwitch_true"_qs)));
    ASSERT_TRUE(ui->click(u"noteSaveButton"_qs));
    ASSERT_TRUE(saved());

    const QList<application::UpdateNoteRequested> updates = sentOf<application::UpdateNoteRequested>();
    ASSERT_EQ(updates.size(), 1);
    const application::UpdateNoteRequested &update = updates.front();
    EXPECT_EQ(update.note.id, note.id);
    // The second photo was marked and unmarked, so it must be missing from this list and present
    // among the note's photos. The marked one is the other way round.
    EXPECT_EQ(update.photoIdsToDelete, QStringList{first});
    ASSERT_EQ(update.note.photos.size(), 1);
    EXPECT_EQ(update.note.photos.front().id, second);
    EXPECT_EQ(update.photoPath, model->newPhotos().value(0));
    EXPECT_FALSE(update.note.task.has_value());

    EXPECT_EQ(reminders(), 0) << "the removed task's reminders are cancelled";
    EXPECT_EQ(cloudCount(u"noteTasks"_qs, u"id = '%1'"_qs.arg(taskId)), 0);
    EXPECT_EQ(cloudCount(u"notesPhotos"_qs, u"id = '%1'"_qs.arg(first)), 0);
    EXPECT_EQ(cloudCount(u"notesPhotos"_qs, u"id = '%1'"_qs.arg(second)), 1);
    // Two stored photos, less the marked one, plus the new one, make two.
    EXPECT_EQ(cloudCount(u"notesPhotos"_qs, u"note_id = '%1'"_qs.arg(note.id)), 2) << "the kept and the new photo";
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(NoteEditPageTest, OfflineTheEditorNeedsAGardenAndThenSavesOnTheDevice)
{
    signIn(u"note-offline"_qs);
    // Set after signIn, so the missing network meets the editor and not the sign-in.
    m_online = false;
    ASSERT_NO_FATAL_FAILURE(open({}, {1280, 800}, false));
    // Validity is awaited first because an invalid QVariant also converts to false. The next check
    // alone could not tell a refusal from a page that has not answered yet.
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->closeResult().isValid(); }));
    EXPECT_FALSE(model->closeResult().toBool());
    EXPECT_FALSE(model->ready());
    EXPECT_EQ(messages.value(0), tr("tNO_INTERNET_CONNECTION_BY_EDIT"));

    messages.clear();
    ASSERT_NO_FATAL_FAILURE(open({{u"initialGardenId"_qs, u"12"_qs}, {u"gardenname"_qs, u"Hausgarten"_qs}}));
    ASSERT_TRUE(ui->type(ui->item(u"noteTitleField"_qs), u"Ohne Netz"_qs));
    // The queue is measured before the save and compared by difference, so operations already
    // waiting do not disturb the count.
    const qint64 queued = localCount(u"pending_ops"_qs);
    ASSERT_TRUE(ui->click(u"noteSaveButton"_qs));
    ASSERT_TRUE(saved());
    EXPECT_EQ(messages.value(messages.size() - 1), tr("tNOTE_ADDED_SUCCESS"));
    EXPECT_EQ(localCount(u"pending_ops"_qs), queued + 1) << "one queued add";
    // value(0) on an empty list gives a default event, so a missing add ends in a failed count and
    // not in a bad read. Offline, the device row keeps the id the editor made.
    const QString id = sentOf<application::AddNoteRequested>().value(0).note.id;
    EXPECT_EQ(localCount(u"notes"_qs, u"id = '%1'"_qs.arg(id)), 1);
    scheduler->advance(300);
    ASSERT_EQ(closes->size(), 1);
    EXPECT_TRUE(closes->front().front().toBool());
}

TEST_F(NoteEditPageTest, AFailedSaveSaysWhyAndKeepsEveryInput)
{
    signIn(u"note-refused"_qs);
    // A note of someone else: the repository refuses to write it.
    domain::Note foreign;
    foreign.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A fresh random id cannot be the signed-in user's, and that difference is what makes the
    // repository refuse.
    foreign.userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    foreign.title = u"Fremd"_qs;
    foreign.createdAt = QDateTime::currentDateTimeUtc();
    foreign.gardenId = u"3"_qs;
    ASSERT_NO_FATAL_FAILURE(open({{u"noteToEdit"_qs, hortana::application::noteToVariant(foreign)}}));
    ASSERT_TRUE(ui->type(ui->item(u"noteContentField"_qs), u"Neuer Text"_qs));
    ASSERT_TRUE(ui->click(u"noteSaveButton"_qs));
    // The save is refused and this still has to be true: here saved() tells that the attempt has
    // ended, not that it succeeded.
    ASSERT_TRUE(saved());
    ASSERT_FALSE(messages.isEmpty());
    // Takes the text before the placeholder, where the reason is filled in; a template "Failed:
    // {}" would leave "Failed: ".
    const QString prefix = tr("tERROR_SAVING_NOTE").section(u"{}"_qs, 0, 0);
    EXPECT_TRUE(messages.last().startsWith(prefix)) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(u"another user"_qs)) << messages.last().toStdString();
    EXPECT_EQ(tones.last(), hortana::app::SnackBar::Tone::error);
    // The typed text and the untouched title are both checked, one in the model and one in the
    // field.
    EXPECT_EQ(model->content(), u"Neuer Text"_qs);
    EXPECT_EQ(textOf(u"noteTitleField"_qs), u"Fremd"_qs);
    // Far more than the 300 ms after which a successful save closes the page, so a close that was
    // merely delayed would be caught.
    scheduler->advance(1000);
    EXPECT_EQ(closes->size(), 0) << "the page stays open";
    EXPECT_TRUE(ui->item(u"noteSaveButton"_qs)->isEnabled());
}

TEST_F(NoteEditPageTest, TheTaskSectionClearsOneDateAndKeepsTheRest)
{
    signIn(u"note-task"_qs);
    ASSERT_NO_FATAL_FAILURE(open({{u"initialGardenId"_qs, u"12"_qs}, {u"forceTask"_qs, true}}, {1280, 1000}));
    EXPECT_TRUE(model->isTask()) << "opened for a task";
    // The first argument picks the date: true sets the due date, false the reminder. The last two
    // are hour and minute, so 7 and 5 become 07:05.
    model->setDate(true, QDate(2026, 4, 2), 7, 5);
    model->setDate(false, QDate(2026, 4, 1), 18, 0);
    ASSERT_TRUE(ui->click(u"repeatDropdown"_qs));
    ASSERT_TRUE(ui->settlePopups());
    ASSERT_TRUE(ui->click(anyItem(u"repeatOption_2"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->repeatIndex() == 2; }));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(textOf(u"reminderTileTitle"_qs), u"1.4.2026 18:00"_qs);
    // Clearing acts on the reminder alone; the checks after it read the due date from model and
    // tile, then the repeat, to show that neither was reset with it.
    ASSERT_TRUE(ui->click(u"reminderTileClear"_qs));
    EXPECT_FALSE(model->reminderDate().isValid());
    EXPECT_EQ(textOf(u"reminderTileTitle"_qs), tr("tSET") + u' ' + tr("tREMINDER"));
    EXPECT_EQ(model->dueDate(), QDateTime(QDate(2026, 4, 2), QTime(7, 5), Qt::LocalTime));
    // Day and month stand without a leading zero, hour and minute with one.
    EXPECT_EQ(textOf(u"dueDateTileTitle"_qs), u"2.4.2026 07:05"_qs);
    EXPECT_EQ(model->repeatIndex(), 2) << "weekly stays";
    ui->screenshot(u"notes/note_edit_task_section"_qs);
}

TEST_F(NoteEditPageTest, WhileAPhotoIsPreparedEveryControlWaits)
{
    signIn(u"note-busy"_qs);
    // This note is never stored. The page gets it through its arguments, which makes it possible
    // to give it a photo that has no path.
    domain::Note note;
    note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    note.userId = userId();
    note.createdAt = QDateTime::currentDateTimeUtc();
    note.gardenId = u"12"_qs;
    domain::NotePhoto pathless;
    pathless.id = u"pathless-photo"_qs;
    pathless.noteId = note.id;
    note.photos = {pathless};
    ASSERT_NO_FATAL_FAILURE(open({{u"noteToEdit"_qs, hortana::application::noteToVariant(note)}}, {420, 800}));
    // A photo without a stored path shows the error tile and can still be marked.
    QQuickItem *tile = ui->item(u"existingPhoto_pathless-photo"_qs);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(UiHarness::visualChild(tile, u"existingPhotoError"_qs)->isVisible());
    ASSERT_TRUE(ui->click(u"photoMark_pathless-photo"_qs));
    EXPECT_TRUE(shown(u"photoUnmark_pathless-photo"_qs));
    // The photo the note already has counts for the label, although none was added in this
    // session.
    EXPECT_EQ(textOf(u"noteAddPhoto"_qs), tr("tADD_ANOTHER_PHOTO"));

    // Shut before the photo is added. Done afterwards, the preparation could be over before the
    // busy state is looked at.
    gate.shut = true;
    ASSERT_NO_FATAL_FAILURE(addPhoto(picture(u"slow.png"_qs, 800, 600)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->processingImage(); }));
    EXPECT_TRUE(shown(u"noteProcessingImage"_qs));
    EXPECT_EQ(textOf(u"noteProcessingImageText"_qs), tr("tPROCESSING_IMAGE"));
    EXPECT_FALSE(shown(u"noteAddPhoto"_qs));
    for (const char *name : {"noteSaveButton", "noteSaveIcon", "notePublicChoice", "isTaskSwitch_false",
                             "gardenSelectorDropdown", "mdBold"}) {
        // Not every control need exist or be visible at 420 pixels wide, so absent and hidden ones
        // are passed over and the visible ones must be disabled.
        QQuickItem *control = ui->item(QString::fromLatin1(name));
        if (control && control->isVisible()) {
            EXPECT_FALSE(control->isEnabled()) << name;
        }
    }
    ASSERT_TRUE(ui->settlePopups());
    ui->screenshot(u"notes/note_edit_processing_narrow"_qs);
    // The click itself is delivered and reports success; the unchanged button name shows that it
    // had no effect.
    ASSERT_TRUE(ui->click(u"photoUnmark_pathless-photo"_qs));
    EXPECT_TRUE(shown(u"photoUnmark_pathless-photo"_qs)) << "the corner button waits too";
    // The key does not go through the save button, so disabling the button would not be enough to
    // stop it.
    ui->key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(sent.isEmpty()) << "no save while busy";

    // Lets the held photo finish. That it arrives as one new photo shows that the wait did not
    // lose it.
    gate.open();
    ASSERT_TRUE(UiHarness::waitFor([this] { return !model->processingImage(); }));
    ASSERT_EQ(model->newPhotos().size(), 1);
    EXPECT_TRUE(shown(u"noteAddPhoto"_qs));
    // The number in the name is the photo's position in newPhotos, not an id.
    ASSERT_TRUE(ui->click(u"newPhotoRemove_0"_qs));
    EXPECT_TRUE(model->newPhotos().isEmpty());
}

TEST_F(NoteEditPageTest, TheGardenRowFollowsTheGardenList)
{
    signIn(u"note-gardens"_qs);
    const QList<domain::Garden> list{
        garden(12, u"Garten"_qs, {gardenPlant(34, 12, u"Malus domestica"_qs, u"Boskoop"_qs),
                                  gardenPlant(35, 12, u"Pyrus communis"_qs, std::nullopt)}),
        garden(13, u"Obstwiese"_qs)};
    // state puts the garden list into the wanted condition, shownItem is the one row variant that
    // must appear, and an empty text means the wording is not compared.
    struct Case
    {
        const char *what;
        QVariantMap args;
        std::function<void()> state;
        QString shownItem;
        QString text;
    };
    // A list that has loaded and holds no gardens, which the row must tell apart from one still
    // loading.
    application::GardenListLoaded none;
    // Plant 34 shows Latin name and variant. Plant 35 has no variant, and the blank before it
    // remains, so the expected text ends in one. Garden 99 is not in the list, which makes the row
    // fall back to garden 12.
    const QList<Case> cases{
        {"loading", {}, [this] { gardens.push(application::NewGardenLoading{}); }, u"gardenSelectorLoading"_qs, {}},
        {"no gardens", {}, [this, none] { gardens.push(none); }, u"gardenSelectorNone"_qs, tr("tNO_GARDENS_AVAILABLE")},
        {"a plant of the garden", {{u"initialGardenId"_qs, u"12"_qs}, {u"initialGardenPlantId"_qs, 34}},
         [this, list] { showGardens(list); }, u"gardenSelectorLinked"_qs, u"Garten -> Malus domestica Boskoop"_qs},
        {"a plant without a variant", {{u"initialGardenId"_qs, u"12"_qs}, {u"initialGardenPlantId"_qs, 35}},
         [this, list] { showGardens(list); }, u"gardenSelectorLinked"_qs, u"Garten -> Pyrus communis "_qs},
        {"an unknown garden shows the first", {{u"initialGardenId"_qs, u"99"_qs}},
         [this, list] { showGardens(list); }, u"gardenSelectorLinked"_qs, u"Garten"_qs},
        {"a failure", {}, [this] { gardens.push(application::GardenFailure{std::make_shared<const domain::NoInternetFailure>()}); },
         u"gardenSelectorFailure"_qs, {}},
        {"not loaded yet", {}, [this] { gardens.push(application::GardenInitial{}); }, u"gardenSelectorDropdown"_qs,
         u"Loading..."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The state is pushed before the page opens, so the row is built from it and not from what
        // the case before left behind.
        c.state();
        ASSERT_NO_FATAL_FAILURE(open(c.args));
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(c.shownItem); }));
        if (!c.text.isEmpty()) {
            // The dropdown shows its choice in displayText, whereas the other rows are read
            // through textOf.
            EXPECT_EQ(c.shownItem == u"gardenSelectorDropdown"_qs
                          ? ui->item(c.shownItem)->property("displayText").toString()
                          : textOf(c.shownItem),
                      c.text);
        }
        // The message carries a reason in its placeholder, so its beginning is compared here and
        // the case leaves text empty.
        if (QString(QLatin1String(c.what)) == u"a failure"_qs) {
            EXPECT_TRUE(textOf(c.shownItem).startsWith(tr("tERROR_LOADING_GARDENS").section(u"{}"_qs, 0, 0)));
        }
        if (QString(QLatin1String(c.what)) == u"not loaded yet"_qs) {
            EXPECT_FALSE(ui->item(c.shownItem)->isEnabled());
        }
    }

    // Unlinked: a choice among the gardens links the note at once.
    showGardens(list);
    ASSERT_NO_FATAL_FAILURE(open({}));
    QQuickItem *dropdown = ui->item(u"gardenSelectorDropdown"_qs);
    ASSERT_TRUE(shown(u"gardenSelectorDropdown"_qs));
    EXPECT_EQ(dropdown->property("displayText").toString(), tr("tINDEPENDENT_OF_GARDEN"));
    // The two gardens and the entry for a note independent of any garden.
    EXPECT_EQ(dropdown->property("count").toInt(), 3);
    ui->screenshot(u"notes/note_edit_garden_choice"_qs);
    ASSERT_TRUE(ui->click(dropdown));
    ASSERT_TRUE(ui->settlePopups());
    // Two steps down from the independent entry pass garden 12 and reach garden 13; Return
    // confirms the choice.
    ui->key(Qt::Key_Down);
    ui->key(Qt::Key_Down);
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(UiHarness::waitFor([this] { return shown(u"gardenSelectorLinked"_qs); }));
    EXPECT_EQ(textOf(u"gardenSelectorLinked"_qs), u"Obstwiese"_qs);
    EXPECT_EQ(model->selectedGardenId(), u"13"_qs);
}

TEST_F(NoteEditPageTest, TheToolbarAndItsKeysEditTheTextAndThePreviewShowsIt)
{
    signIn(u"note-toolbar"_qs);
    ASSERT_NO_FATAL_FAILURE(open({{u"initialGardenId"_qs, u"12"_qs}}));
    QQuickItem *field = ui->item(u"noteContentField"_qs);
    // Never selected: Italic appends at the end.
    ASSERT_TRUE(ui->click(u"mdItalic"_qs));
    EXPECT_EQ(model->content(), u"*"_qs + tr("tFORMAT_ITALIC") + u"*"_qs);
    // Goes to the end of the line first, so the line break comes after the closing star and not
    // inside the italic text.
    ui->key(Qt::Key_End);
    ui->key(Qt::Key_Return);
    // Qt's key codes for letters equal their capital's character code. The case that arrives in
    // the field is left open, which is why the comparison below ignores it.
    for (const QChar c : u"Beet"_qs)
        ui->key(Qt::Key(c.toUpper().unicode()));
    ui->key(Qt::Key_B, Qt::ControlModifier);
    const QString bold = tr("tFORMAT_BOLD");
    EXPECT_TRUE(model->content().endsWith(u"\n"_qs + u"beet**"_qs + bold + u"**"_qs, Qt::CaseInsensitive))
        << model->content().toStdString();
    // The closing ** takes two characters, so size minus 2 lies between the word and its markers,
    // and further typing stays bold.
    EXPECT_EQ(field->property("cursorPosition").toInt(), model->content().size() - 2) << "before the closing markers";

    // A link with no address inserts nothing; Escape closes the dialog.
    const QString before = model->content();
    ASSERT_TRUE(ui->click(u"mdLink"_qs));
    ASSERT_NE(ui->waitForPopup(u"markdownLinkDialog"_qs), nullptr);
    ASSERT_TRUE(ui->settlePopups());
    ASSERT_TRUE(ui->type(ui->item(u"markdownLinkText"_qs), u"Seite"_qs));
    // Confirmed with a text but no address; the content must be exactly what it was before the
    // dialog.
    ASSERT_TRUE(ui->click(ui->item(u"markdownLinkConfirm"_qs)));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(model->content(), before);
    ASSERT_TRUE(ui->click(u"mdLink"_qs));
    ASSERT_NE(ui->waitForPopup(u"markdownLinkDialog"_qs), nullptr);
    ASSERT_TRUE(ui->settlePopups());
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->openPopup(u"markdownLinkDialog"_qs) == nullptr; }));
    EXPECT_EQ(model->content(), before);

    ASSERT_TRUE(ui->click(u"mdDivider"_qs));
    // The divider goes in where the cursor stood, before the closing **, so those two stars end up
    // after it. That also shows the cursor kept its place through both dialogs.
    EXPECT_TRUE(model->content().endsWith(u"\n---\n**"_qs)) << model->content().toStdString();

    // The preview shows the text; white space alone shows the hint.
    ASSERT_TRUE(ui->click(u"noteModePreview"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return shown(u"notePreviewText"_qs); }));
    EXPECT_FALSE(shown(u"markdownToolbar"_qs));
    QQuickItem *preview = ui->item(u"noteMarkdownText"_qs);
    EXPECT_TRUE(preview->property("readOnly").toBool());
    ui->screenshot(u"notes/note_edit_preview"_qs);
    // Blanks and a line break, set through the model while the preview is open, so the preview has
    // to follow a change it did not start.
    model->setContent(u"   \n  "_qs);
    ASSERT_TRUE(UiHarness::waitFor([this] { return shown(u"notePreviewHint"_qs); }));
    EXPECT_FALSE(shown(u"notePreviewText"_qs));
    ASSERT_TRUE(ui->click(u"noteModeEdit"_qs));
    EXPECT_TRUE(shown(u"markdownToolbar"_qs));
    EXPECT_EQ(model->content(), u"   \n  "_qs) << "switching modes keeps the text";
}
