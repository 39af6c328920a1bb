// A note's own page against the local cloud and the real note bloc: the collapsible text,
// what only the owner may do, ticking the task (and its failure), deleting, editing with the
// note's context, the photo grid and the enlarged photo from a signed address, the link
// card for each thing a note can belong to, copying, printing and the links of the text.
#include "ui_cloud/notes/note_detail_fixture.h"

#include "app/platform/url_opener.h"
#include "presentation/shared/plant_variant.h"
#include "services/photos/note_photo_upload_service.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace application = hortana::application;
namespace domain = hortana::domain;
using hortana::presentation::NoteDetailPageModel;
using hortana::test::UiHarness;
using hortana::test::notesui::NoteDetailScene;

namespace {

// Opens the note page on a note made for the test and checks what it shows, what it hands to the
// bloc and what arrives in the cloud. Each page test signs in first, because draft() takes the
// signed-in user's id. A test that needs the note in the bloc's list passes it through store();
// the others open an unsaved draft. openDetail() builds a new harness on every call, so item
// pointers from an earlier page are invalid afterwards and `detail` is the new page's model. The
// last test calls stripMarkdown() alone and needs neither page nor sign-in.
class NoteDetailPageTest : public NoteDetailScene
{
protected:
    // Takes the note's id, so the note has to exist first. A test that needs a reminder sets it on
    // the note's task afterwards.
    [[nodiscard]] domain::NoteTask task(const domain::Note &note, domain::RepeatInterval repeat,
                                        std::optional<QDateTime> due = std::nullopt) const
    {
        return domain::NoteTask{QString(), note.id, false, due, std::nullopt, repeat,
                                QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    }
    // A missing item gives -1, which no real height equals, so a comparison fails or a wait goes
    // on instead of a null pointer being read.
    [[nodiscard]] qreal heightOf(const QString &name) const
    {
        QQuickItem *found = ui->item(name);
        return found ? found->height() : -1;
    }
};

// The table of cases needs only drafts. The second half stores its note, because it reloads the
// bloc's list, and a list without the note would close the page.
TEST_F(NoteDetailPageTest, ALongTextCollapsesBehindAFadeAndStaysOpenWhenTheNoteIsRefreshed)
{
    signIn(u"note-detail-a-long-text-collapses"_qs);
    struct Case
    {
        const char *name;
        QString text;
        bool longText;
    };
    // The cases lie on both sides of two separate limits: 150 characters are short and 151 long,
    // three lines are short and four long. The last case has only 7 characters and is long through
    // its line count alone.
    const QList<Case> cases{
        {"150 characters on one line", QString(150, u'a'), false},
        {"151 characters on one line", QString(151, u'a'), true},
        {"three lines", u"eins\nzwei\ndrei"_qs, false},
        {"four short lines", u"a\nb\nc\nd"_qs, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openDetail(draft(u"Kurz oder lang"_qs, c.text)));
        EXPECT_EQ(detail->longText(), c.longText);
        EXPECT_EQ(shown(u"noteMarkdownToggle"_qs), c.longText);
    }

    // Long enough to be cut: the collapsed text is 130 px high under the fading band.
    QStringList lines;
    for (int i = 1; i <= 14; ++i)
        lines.append(u"Zeile %1 über **Mulch** und [Kompost](https://example.org/kompost)"_qs.arg(i));
    const domain::Note note = store(draft(u"Langer Text"_qs, lines.join(u"\n\n"_qs)));
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    ASSERT_TRUE(UiHarness::waitFor([&] { return heightOf(u"noteMarkdownFrame"_qs) == 130; }));
    EXPECT_TRUE(shown(u"noteMarkdownFade"_qs));
    EXPECT_EQ(heightOf(u"noteMarkdownFade"_qs), 44);
    ui->screenshot(u"notes/note_detail_collapsed"_qs);
    ASSERT_TRUE(ui->click(u"noteMarkdownToggle"_qs));
    // The flag changes with the click itself, while the frame takes a while to reach its new
    // height, so only the height is waited for.
    EXPECT_TRUE(detail->expanded());
    ASSERT_TRUE(UiHarness::waitFor([&] { return heightOf(u"noteMarkdownFrame"_qs) > 400; }));
    EXPECT_FALSE(shown(u"noteMarkdownFade"_qs));

    // The bloc's next list brings a copy of the note: the text stays open.
    notes->add(application::LoadNotes{});
    // The reload has to be over before the next checks mean anything; until then the text would be
    // open in any case.
    ASSERT_TRUE(settle(*notes, 30000));
    EXPECT_TRUE(detail->expanded());
    EXPECT_GT(heightOf(u"noteMarkdownFrame"_qs), 400);
    ASSERT_TRUE(ui->click(u"noteMarkdownToggle"_qs));
    EXPECT_FALSE(detail->expanded());
    ASSERT_TRUE(UiHarness::waitFor([&] { return heightOf(u"noteMarkdownFrame"_qs) == 130; }));
}

// `viewer` changes only whom the page takes for the signed-in user, while the cloud session stays
// the test user's. That way one stored note can be opened as its owner, as a stranger and signed
// out.
TEST_F(NoteDetailPageTest, OnlyTheOwnerGetsTheControlsThatChangeTheNote)
{
    signIn(u"note-detail-only-the-owner-gets"_qs);
    domain::Note note = draft(u"Beet 3"_qs, u"Mulchen"_qs);
    note.task = task(note, domain::RepeatInterval::none);
    // The photo and the task are there for their controls: without them there would be no photo
    // delete button and no check box to look at.
    note = store(note, {picture(u"beet.png"_qs, 640, 480)});
    ASSERT_EQ(note.photos.size(), 1);

    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    EXPECT_TRUE(detail->owner());
    for (const char *name : {"noteDetailEdit", "noteDetailDelete", "noteDetailAddPhoto", "notePhotoDelete",
                             "noteDetailCopy", "noteDetailPrint"})
        EXPECT_TRUE(shown(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(enabled(u"noteTaskCheck"_qs));

    // Another user's note, and nobody signed in: reading, copying and printing only.
    for (const QString &someone : {u"00000000-0000-4000-8000-000000000001"_qs, QString()}) {
        // The empty string counts as a set viewer and means nobody signed in. Only an unset
        // `viewer` falls back to the test's user.
        viewer = someone;
        ASSERT_NO_FATAL_FAILURE(openDetail(note));
        EXPECT_FALSE(detail->owner());
        for (const char *name : {"noteDetailEdit", "noteDetailDelete", "noteDetailAddPhoto", "notePhotoDelete"})
            EXPECT_FALSE(shown(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(shown(u"noteDetailCopy"_qs));
        EXPECT_TRUE(shown(u"noteDetailPrint"_qs));
        EXPECT_FALSE(enabled(u"noteTaskCheck"_qs));
        // The model is called directly, since the page offers no control to click here. It has to
        // refuse a foreign note by itself and not rely on hidden buttons.
        detail->setTaskDone(true);
        detail->deleteConfirmed();
        // Storing the note left nothing in this list, because store() adds to the bloc directly
        // and not through the page's sender.
        EXPECT_TRUE(sent.isEmpty()) << "a foreign note takes no change";
    }
    // An absent id never matches, not even a note without owner.
    note.userId.clear();
    // `viewer` is still the empty string from the loop's last round, so both ids are empty and
    // equal. A plain comparison of the two would make this reader the owner.
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    EXPECT_FALSE(detail->owner());
}

// The task is ticked once with the cloud reachable and once offline. The spinner has to end both
// times, first through a new list and then through the failure alone.
TEST_F(NoteDetailPageTest, TickingShowsASpinnerUntilTheNextListAndAFailureClearsIt)
{
    signIn(u"note-detail-ticking-shows-a-spinner"_qs);
    domain::Note note = draft(u"Tomaten ausgeizen"_qs, QString());
    note.task = task(note, domain::RepeatInterval::weekly, QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    note = store(note);
    ASSERT_TRUE(note.task.has_value());
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    EXPECT_EQ(textOf(u"noteTaskState"_qs), u"Task Pending");

    // The state the click itself leaves: the local cloud may answer within the harness's
    // pause after a click.
    ASSERT_TRUE(ui->clickOnly(u"noteTaskCheck"_qs));
    EXPECT_TRUE(detail->taskBusy());
    EXPECT_TRUE(shown(u"noteTaskBusy"_qs));
    EXPECT_FALSE(shown(u"noteTaskCheck"_qs));
    // The other controls that change the note are locked along with the check box, so no second
    // change can start from them while the first is under way.
    for (const char *name : {"noteDetailEdit", "noteDetailDelete", "noteDetailAddPhoto"})
        EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
    ASSERT_TRUE(UiHarness::waitFor([&] { return !detail->taskBusy(); }, 30000));
    // The device's copy may come first; the cloud's follows with the task done.
    ASSERT_TRUE(UiHarness::waitFor([&] { return detail->taskDone(); }, 30000));
    EXPECT_EQ(textOf(u"noteTaskState"_qs), u"Task Completed");
    EXPECT_TRUE(shown(u"noteTaskCheck"_qs));
    EXPECT_TRUE(messages.contains(u"Task status updated successfully."_qs)) << messages.join(u" | ").toStdString();

    // Offline the change fails and no list follows: the spinner still goes, the page stays.
    ASSERT_TRUE(settle(*notes, 30000));
    // Emptied only once the bloc has settled, so the success message of the first change cannot be
    // taken for an answer to the second.
    messages.clear();
    tones.clear();
    m_online = false;
    ASSERT_TRUE(ui->click(u"noteTaskCheck"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !detail->taskBusy(); }, 30000));
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), tr("Error") + u": "_qs + tr("tNO_INTERNET"));
    EXPECT_EQ(tones.last(), hortana::app::SnackBar::Tone::error);
    // The offline click asked for the task to be undone. As that failed, the page still shows the
    // state from before the click, which is done.
    EXPECT_TRUE(detail->taskDone()) << "the shown note is as it was";
    EXPECT_TRUE(enabled(u"noteDetailEdit"_qs));
    m_online = true;
}

// The test goes through the page's own buttons up to the gallery, then plays the part of the file
// dialog and checks the event the page sends.
TEST_F(NoteDetailPageTest, TheOwnerAddsAPhotoFromTheGalleryToTheNote)
{
    signIn(u"note-detail-adds-a-photo"_qs);
    const domain::Note note = store(draft(u"Neues Foto"_qs, u"Vorher"_qs));
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    forward = false;
    ASSERT_TRUE(reveal(u"noteDetailAddPhoto"_qs));
    ASSERT_TRUE(ui->click(u"noteDetailAddPhoto"_qs));
    ASSERT_NE(ui->waitForPopup(u"notePhotoSourceDialog"_qs), nullptr);
    ASSERT_TRUE(ui->settlePopups());
    ASSERT_TRUE(ui->click(anyItem(u"notePhotoSourceGallery"_qs)));
    // The picker is reached through the page's property, because the file choice has to be handed
    // to it without a user.
    QObject *picker = ui->item(u"noteDetailPage"_qs)->property("picker").value<QObject *>();
    ASSERT_NE(picker, nullptr);
    // The gallery button has opened a file dialog that nobody will answer, so it is closed before
    // the choice is reported by hand.
    if (QObject *files = picker->property("galleryDialog").value<QObject *>())
        QMetaObject::invokeMethod(files, "close");
    const QString original = picture(u"neu.png"_qs);
    // Reports the choice as the dialog would, as a list with one local file address.
    QMetaObject::invokeMethod(picker, "galleryChosen",
                              Q_ARG(QVariant, QVariant(QVariantList{QUrl::fromLocalFile(original)})));
    // The event names a compressed file that has to be made first, so it arrives some time after
    // the choice.
    ASSERT_TRUE(UiHarness::waitFor([&] { return sentOf<application::AddPhotoToNoteWithMeta>().size() == 1; }, 30000));
    const application::AddPhotoToNoteWithMeta added = sentOf<application::AddPhotoToNoteWithMeta>().first();
    EXPECT_EQ(added.noteId, note.id);
    EXPECT_TRUE(QFileInfo::exists(added.compressedPath));
    ASSERT_TRUE(added.originalPath.has_value());
    EXPECT_TRUE(QFileInfo::exists(*added.originalPath)) << "the original is kept on the device";
    // Without a garden plant the note's title names the photo.
    EXPECT_EQ(added.subtitle, u"Neues Foto"_qs);
    // The note belongs to no garden, so the upload data carries this fallback instead of an empty
    // name.
    EXPECT_EQ(hortana::services::NotePhotoUploadMeta::fromVariant(added.meta).gardenName, u"Unknown Garden"_qs);
}

TEST_F(NoteDetailPageTest, AConfirmedDeleteRemovesTheNoteAndAListWithoutItClosesThePage)
{
    signIn(u"note-detail-a-confirmed-delete-removes"_qs);
    const domain::Note note = store(draft(u"Wegwerfen"_qs, u"Alter Plan"_qs));
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    // The request to close follows from the bloc's next list and not from the click, so the spy is
    // in place before anything is deleted.
    QSignalSpy closing(detail, &NoteDetailPageModel::closeRequested);

    // Cancelled, nothing goes out.
    ASSERT_TRUE(ui->click(u"noteDetailDelete"_qs));
    ASSERT_NE(ui->waitForPopup(u"confirmDeleteDialog"_qs), nullptr);
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(textOf(u"confirmDeleteTitle"_qs), tr("tDELETE_NOTE"));
    ASSERT_TRUE(ui->click(anyItem(u"confirmDeleteNo"_qs)));
    EXPECT_TRUE(sentOf<application::DeleteNoteRequested>().isEmpty());

    ASSERT_TRUE(ui->click(u"noteDetailDelete"_qs));
    ASSERT_NE(ui->waitForPopup(u"confirmDeleteDialog"_qs), nullptr);
    ASSERT_TRUE(ui->settlePopups());
    ASSERT_TRUE(ui->click(anyItem(u"confirmDeleteYes"_qs)));
    // The count runs over the whole test: an event from the cancelled round would make it 2.
    ASSERT_EQ(sentOf<application::DeleteNoteRequested>().size(), 1);
    EXPECT_EQ(sentOf<application::DeleteNoteRequested>().first().noteId, note.id);
    ASSERT_TRUE(UiHarness::waitFor([&] { return closing.size() == 1; }, 30000));
    // Counted without a further wait: the row has to be gone by the time the page asks to close.
    EXPECT_EQ(cloudCount(u"notes"_qs, u"id = %1"_qs.arg(note.id)), 0);
}

// Loads the shell's RouterView instead of the page alone, because only a stack of pages can tell
// whether the note page is on top. openDetail() is not used, so `detail` stays null here.
TEST_F(NoteDetailPageTest, AListWithoutTheNoteClosesThePageOnlyWhenItIsOnTop)
{
    signIn(u"note-detail-closes-on-top"_qs);
    const domain::Note note = store(draft(u"Bald weg"_qs, u"Alter Plan"_qs));
    ui.reset();
    ui = std::make_unique<UiHarness>(u"de"_qs);
    // Below, a route without a page of its own.
    router.replaceAll({{u"GameRoute"_qs, {}}});
    ASSERT_TRUE(ui->loadPage(u"Hortana.Shell"_qs, u"RouterView"_qs,
                             {{u"router"_qs, QVariant::fromValue<QObject *>(&router)}}, {1280, 800}))
        << ui->errors().join(u'\n').toStdString();
    ASSERT_TRUE(router.navigate(u"NoteDetailRoute"_qs, {{u"note"_qs, application::noteToVariant(note)}}));
    ASSERT_TRUE(ui->waitForItem(u"noteDetailPage"_qs));
    // A click while the stack is still moving could land on the wrong page, so the test waits for
    // this after the pushes and after the pop.
    const auto stackIdle = [&] { return !ui->item(u"routerStack"_qs)->property("busy").toBool(); };
    ASSERT_TRUE(UiHarness::waitFor(stackIdle));
    // The editor on top: the note goes from the bloc's list (deleted elsewhere), the page stays.
    ASSERT_TRUE(ui->click(u"noteDetailEdit"_qs));
    ASSERT_EQ(router.topRouteName(), u"NoteEditRoute");
    ASSERT_TRUE(UiHarness::waitFor(stackIdle));
    // Sent straight to the bloc, not through the page, which is how a deletion from elsewhere
    // looks to it. The user has only this note, so the wait below is for an empty list.
    notes->add(application::DeleteNoteRequested{note.id});
    ASSERT_TRUE(UiHarness::waitFor([&] {
        const auto *loaded = std::get_if<application::NotesLoadSuccess>(&notes->state());
        return loaded && !notes->isBusy() && loaded->notes.isEmpty();
    }, 30000));
    // Three deep means GameRoute, the note page and the editor: the list without the note has
    // removed neither of the upper two.
    EXPECT_EQ(router.depth(), 3);
    EXPECT_EQ(router.topRouteName(), u"NoteEditRoute");
    // Back on top, the next list without it closes it.
    ASSERT_TRUE(router.popPage());
    ASSERT_TRUE(UiHarness::waitFor(stackIdle));
    EXPECT_EQ(router.topRouteName(), u"NoteDetailRoute");
    // Coming back on top does not close the page by itself. It takes another list without the
    // note, which this load brings.
    notes->add(application::LoadNotes{});
    ASSERT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"GameRoute"; }, 30000));
    EXPECT_EQ(router.depth(), 1);
}

// The notes are drafts, as only the arguments of the opened route matter. The garden has to be
// shown first, because the page takes the names it passes on from there.
TEST_F(NoteDetailPageTest, EditOpensTheEditorWithTheNotesContextAndItsFilter)
{
    signIn(u"note-detail-edit-opens-the-editor"_qs);
    const domain::Garden hang =
        garden(12, u"Obstwiese am Hang"_qs, {gardenPlant(340, 12, u"Malus domestica"_qs, u"Boskoop"_qs)});
    showGardens({hang});
    struct Case
    {
        const char *name;
        std::optional<QString> gardenId, gardenPlantId, plantId;
        QVariantMap expected;
        QVariantMap filter;
    };
    // In the first case the garden id stays the text "12", the garden plant id becomes the number
    // 340, and the three names come from the garden. In the second the plant id 77 appears only in
    // the filter, with plantComments true.
    const QList<Case> cases{
        {"a garden plant's note",
         u"12"_qs,
         u"340"_qs,
         std::nullopt,
         {{u"initialGardenId"_qs, u"12"_qs},
          {u"initialGardenPlantId"_qs, 340},
          {u"gardenname"_qs, u"Obstwiese am Hang"_qs},
          {u"gpnamelatin"_qs, u"Malus domestica"_qs},
          {u"gpnamevariant"_qs, u"Boskoop"_qs}},
         {{u"gardenId"_qs, u"12"_qs}, {u"plantComments"_qs, false}}},
        {"a catalogue plant's note",
         std::nullopt,
         std::nullopt,
         u"77"_qs,
         {},
         {{u"plantId"_qs, u"77"_qs}, {u"plantComments"_qs, true}}},
        {"a note of nothing", std::nullopt, std::nullopt, std::nullopt, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        domain::Note note = draft(u"Schnitt"_qs, u"Im Februar"_qs);
        note.gardenId = c.gardenId;
        note.gardenPlantId = c.gardenPlantId;
        note.plantId = c.plantId;
        ASSERT_NO_FATAL_FAILURE(openDetail(note));
        ASSERT_TRUE(ui->click(u"noteDetailEdit"_qs));
        ASSERT_EQ(router.topRouteName(), u"NoteEditRoute") << router.lastError().toStdString();
        // A copy that the next lines empty step by step. take() removes the note and the filter,
        // so the final comparison covers all that is left, and an extra argument fails it just as
        // a missing one does.
        QVariantMap args = router.stack().last().args;
        EXPECT_EQ(application::noteFromVariant(args.take(u"noteToEdit"_qs)), note);
        EXPECT_EQ(args.take(u"filter"_qs).toMap(), c.filter);
        EXPECT_EQ(args, c.expected);
        // Removes the editor, so the next case cannot pass its route check on the editor this one
        // opened.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
}

// None of these notes has a photo. A text or a task is enough for the hint, an otherwise empty
// note gets none, and the photos' heading stays away in all three cases.
TEST_F(NoteDetailPageTest, TheNoPhotosHintShowsForATextOrATaskOnly)
{
    signIn(u"note-detail-the-no-photos-hint"_qs);
    struct Case
    {
        const char *name;
        QString text;
        bool withTask;
        bool hint;
    };
    const QList<Case> cases{
        {"a task without text", QString(), true, true},
        {"a text", u"Gießen"_qs, false, true},
        {"neither text nor task", QString(), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        domain::Note note = draft(u"Hinweis"_qs, c.text);
        if (c.withTask)
            note.task = task(note, domain::RepeatInterval::none);
        ASSERT_NO_FATAL_FAILURE(openDetail(note));
        EXPECT_EQ(shown(u"noteDetailNoPhotos"_qs), c.hint);
        EXPECT_FALSE(shown(u"noteDetailPhotosHeading"_qs));
    }
}

TEST_F(NoteDetailPageTest, TheTaskBlockShowsOnlyTheLinesTheTaskHas)
{
    signIn(u"note-detail-the-task-block-shows"_qs);
    domain::Note note = draft(u"Aufgabe"_qs, QString());
    note.task = task(note, domain::RepeatInterval::none);
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    EXPECT_TRUE(shown(u"noteTaskDetails"_qs));
    // With no due date, no reminder and no repetition the block is there but has no lines.
    EXPECT_TRUE(ui->items(u"noteTaskLine"_qs).isEmpty());

    // The times are given without a zone and so are local times. The expected 09:30 and 18:00
    // therefore do not depend on the zone of the machine.
    note.task = task(note, domain::RepeatInterval::weekly, QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    note.task->reminderDate = QDateTime(QDate(2026, 3, 13), QTime(18, 0));
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    QStringList lines;
    for (QQuickItem *line : ui->items(u"noteTaskLineText"_qs))
        lines.append(line->property("text").toString());
    // Compared as a whole list, so the order of the lines counts too: due, reminder, repetition.
    EXPECT_EQ(lines, (QStringList{u"Due: 14.3.2026 09:30"_qs, u"Reminder: 13.3.2026 18:00"_qs,
                                  u"Repeats: WEEKLY"_qs}));
}

TEST_F(NoteDetailPageTest, ThePhotoGridAndTheEnlargedPhotoFromASignedAddress)
{
    signIn(u"note-detail-the-photo-grid-and"_qs);
    domain::Note note = draft(u"Ernte"_qs, u"Vier Körbe"_qs);
    note.task = task(note, domain::RepeatInterval::none);
    note = store(note, {picture(u"a.png"_qs, 800, 600), picture(u"b.png"_qs, 600, 800), picture(u"c.png"_qs, 640, 640),
                        picture(u"d.png"_qs, 640, 480)});
    ASSERT_EQ(note.photos.size(), 4);
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    const QList<QQuickItem *> cells = ui->items(u"notePhotoCell"_qs);
    // An ASSERT, since the cells are read by index below and a shorter list would be read past its
    // end.
    ASSERT_EQ(cells.size(), 4);
    // Three columns 12 px apart; the fourth starts the second row.
    EXPECT_NEAR(cells[1]->x() - cells[0]->x() - cells[0]->width(), 12, 0.5);
    EXPECT_NEAR(cells[2]->x() - cells[1]->x() - cells[1]->width(), 12, 0.5);
    EXPECT_EQ(cells[3]->x(), cells[0]->x());
    // The gap is the upper edge of the lower cell less the bottom edge of the upper one. Half a
    // pixel is allowed, as the cells' size need not be a whole number.
    EXPECT_NEAR(cells[3]->y() - cells[0]->y() - cells[0]->height(), 12, 0.5);
    EXPECT_EQ(cells[0]->width(), cells[0]->height());
    // A photo stored without subtitle keeps an empty band, with the owner's delete button.
    for (QQuickItem *subtitle : ui->items(u"notePhotoSubtitle"_qs))
        EXPECT_TRUE(subtitle->isVisible());
    EXPECT_EQ(ui->items(u"notePhotoDelete"_qs).size(), 4);
    ui->screenshot(u"notes/note_detail_photos"_qs);

    // While the task change is stored the deletes wait, and a tap still enlarges.
    forward = false;
    ASSERT_TRUE(ui->click(u"noteTaskCheck"_qs));
    // Shows that the change is still open; otherwise the disabled delete buttons below would prove
    // nothing.
    ASSERT_TRUE(detail->taskBusy());
    for (QQuickItem *remove : ui->items(u"notePhotoDelete"_qs))
        EXPECT_FALSE(remove->isEnabled());
    ASSERT_TRUE(ui->click(cells[1]));
    QObject *view = ui->waitForPopup(u"noteEnlargedPhoto"_qs);
    ASSERT_NE(view, nullptr);
    // The popup opens before its address is known: it stays empty until the coroutine that signs
    // the path has answered.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !view->property("url").toString().isEmpty(); }, 30000));
    const QString url = view->property("url").toString();
    EXPECT_TRUE(url.contains(u"/object/sign/note-photo/"_qs)) << url.toStdString();
    EXPECT_FALSE(url.contains(u"/object/public/"_qs)) << url.toStdString();
    // Just the tapped photo's path is in the list, so the four pictures of the grid asked for no
    // signed address.
    EXPECT_EQ(signedPaths, (QStringList{note.photos[1].photoPath}));
    // 1 is the Ready status of a QML Image. An address alone does not show that the picture could
    // be loaded.
    ASSERT_TRUE(UiHarness::waitFor([&] { return anyItem(u"noteEnlargedPicture"_qs)->property("status").toInt() == 1; },
                                   30000));
    EXPECT_FALSE(view->property("failed").toBool());
    EXPECT_EQ(anyItem(u"noteEnlargedSubtitle"_qs)->isVisible(), note.photos[1].subtitle.has_value());
    ASSERT_TRUE(ui->settlePopups());
    ui->screenshot(u"notes/note_detail_enlarged"_qs);

    // The mouse wheel zooms, up to four times and down to half the fitted size.
    QQuickItem *area = anyItem(u"noteEnlargedPicture"_qs)->parentItem();
    const QPointF centre = area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
    // Sends one event per notch, 120 units being the usual angle of one wheel step in Qt. A
    // negative count turns the wheel the other way.
    const auto wheel = [&](int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(centre, ui->window()->mapToGlobal(centre), {}, {0, notches > 0 ? 120 : -120},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(ui->window(), &event);
        }
    };
    wheel(2);
    // Each notch up multiplies the zoom by 1.25, so two give 1.25 × 1.25 = 1.5625.
    EXPECT_NEAR(view->property("zoom").toDouble(), 1.5625, 1e-9);
    // Fourteen notches in all would give about 22.7, so the zoom has to stop at its upper limit.
    wheel(12);
    EXPECT_DOUBLE_EQ(view->property("zoom").toDouble(), 4.0);
    // Starts from 4.0 and turns far enough to pass the lower limit, where the zoom has to stop as
    // well.
    wheel(-20);
    EXPECT_DOUBLE_EQ(view->property("zoom").toDouble(), 0.5);
    ASSERT_TRUE(ui->click(anyItem(u"noteEnlargedClose"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui->openPopup(u"noteEnlargedPhoto"_qs) == nullptr; }));
}

TEST_F(NoteDetailPageTest, AnEnlargedPhotoThatCannotBeLoadedSaysSo)
{
    signIn(u"note-detail-an-enlarged-photo-that"_qs);
    domain::Note note = draft(u"Verloren"_qs, u"Ein Bild"_qs);
    // The photo entry is made by hand and the note is not stored, so no file was ever uploaded
    // under this path and the enlarged view finds nothing to load.
    note.photos.append(domain::NotePhoto{u"p-gone"_qs, note.id, userId() + u"/gone.jpg"_qs, u"Vorher"_qs,
                                         QDateTime::currentDateTimeUtc(), userId()});
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    ASSERT_TRUE(ui->click(ui->items(u"notePhotoCell"_qs).value(0)));
    QObject *view = ui->waitForPopup(u"noteEnlargedPhoto"_qs);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return view->property("failed").toBool(); }, 30000));
    EXPECT_TRUE(anyItem(u"noteEnlargedFailed"_qs)->isVisible());
    EXPECT_TRUE(anyItem(u"noteEnlargedSubtitle"_qs)->isVisible());
}

// Each case opens a draft, compares the kind of link, then clicks the card and checks the route
// and its arguments. The end of the test covers gardens and a catalogue that are not ready.
TEST_F(NoteDetailPageTest, TheLinkCardNamesWhatTheNoteBelongsToAndOpensIt)
{
    signIn(u"note-detail-the-link-card-names"_qs);
    const domain::Garden hang =
        garden(12, u"Obstwiese am Hang"_qs, {gardenPlant(340, 12, u"Malus domestica"_qs, u"Boskoop"_qs)});
    const domain::Garden leer = garden(13, u"Neues Beet"_qs);
    const domain::Garden eins = garden(14, u"Kräuter"_qs, {gardenPlant(341, 14, u"Salvia officinalis"_qs, {})});
    struct Case
    {
        const char *name;
        std::optional<QString> gardenId, gardenPlantId, plantId;
        QString kind, title, trailing, route;
    };
    // With a garden id the garden decides: if it is missing, or a numeric garden plant id such as
    // 999 is not in it, the link is notFound. An id that is no number, "abc", is passed over and
    // the garden itself is named. Without a garden id the garden plant id 340 counts for nothing,
    // so plant id 501 gives the plant, and no plant id gives none.
    const QList<Case> cases{
        {"a garden with a garden plant id that is no number", u"12"_qs, u"abc"_qs, std::nullopt, u"garden"_qs,
         u"Obstwiese am Hang"_qs, u"1 plant"_qs, u"GardenDetailRoute"_qs},
        {"a garden plant", u"12"_qs, u"340"_qs, std::nullopt, u"gardenPlant"_qs, u"Malus domestica"_qs, QString(),
         u"GardenPlantDetailRoute"_qs},
        {"a garden without plants", u"13"_qs, std::nullopt, std::nullopt, u"garden"_qs, u"Neues Beet"_qs,
         u"0 plants"_qs, u"GardenDetailRoute"_qs},
        {"a garden with one plant", u"14"_qs, std::nullopt, std::nullopt, u"garden"_qs, u"Kräuter"_qs, u"1 plant"_qs,
         u"GardenDetailRoute"_qs},
        {"a garden plant gone from its garden", u"12"_qs, u"999"_qs, std::nullopt, u"notFound"_qs, {}, {}, {}},
        {"a garden gone", u"99"_qs, std::nullopt, std::nullopt, u"notFound"_qs, {}, {}, {}},
        {"no garden but a garden plant and a plant", std::nullopt, u"340"_qs, u"501"_qs, u"plant"_qs,
         u"Apfel"_qs, QString(), u"DetailsRoute"_qs},
        {"no garden, a garden plant and no plant", std::nullopt, u"340"_qs, std::nullopt, u"none"_qs, {}, {}, {}},
    };
    showGardens({hang, leer, eins});
    application::ObserverState catalogue;
    catalogue.code = application::ObserverStateCode::SUCCESS;
    catalogue.plants = {domain::Plant(501, u"Apfel"_qs, u"Malus domestica"_qs)};
    plants.push(catalogue);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        domain::Note note = draft(u"Verknüpft"_qs, u"Text"_qs);
        note.gardenId = c.gardenId;
        note.gardenPlantId = c.gardenPlantId;
        note.plantId = c.plantId;
        ASSERT_NO_FATAL_FAILURE(openDetail(note));
        EXPECT_EQ(detail->link().value(u"kind"_qs).toString(), c.kind);
        if (c.kind == u"notFound") {
            EXPECT_EQ(textOf(u"noteEntityLinkMissing"_qs), u"Linked item not found.");
        }
        // The kinds notFound and none have no title and no route, so there is no card to click.
        if (c.route.isEmpty())
            continue;
        EXPECT_EQ(textOf(u"noteEntityLinkTitle"_qs), c.title);
        EXPECT_EQ(textOf(u"noteEntityLinkTrailing"_qs), c.trailing);
        ASSERT_TRUE(reveal(u"noteEntityLinkCard"_qs));
        ASSERT_TRUE(ui->click(u"noteEntityLinkCard"_qs));
        ASSERT_EQ(router.topRouteName(), c.route) << router.lastError().toStdString();
        const QVariantMap args = router.stack().last().args;
        // The ids are compared as numbers, because the note holds them as text and the route may
        // carry them in another type.
        if (c.kind == u"garden") {
            EXPECT_EQ(args.value(u"gardenId"_qs).toLongLong(), c.gardenId->toLongLong());
        }
        if (c.kind == u"gardenPlant") {
            EXPECT_EQ(args.value(u"gardenPlantId"_qs).toLongLong(), 340);
        }
        if (c.kind == u"plant") {
            // The route gets the whole plant and not just its id, so it is turned back from the
            // variant before the id is compared.
            const std::optional<domain::Plant> plant = hortana::presentation::plantFromVariant(args.value(u"plant"_qs));
            ASSERT_TRUE(plant.has_value());
            EXPECT_EQ(plant->plantId(), 501);
            EXPECT_TRUE(args.value(u"scrollToComments"_qs).toBool());
        }
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }

    // While the gardens or the catalogue load a spinner shows; a filtered catalogue nothing.
    domain::Note gardenNote = draft(u"Wartet"_qs, u"Text"_qs);
    gardenNote.gardenId = u"12"_qs;
    // Replaces the gardens shown before, so the page opens without knowing garden 12.
    gardens.push(application::NewGardenLoading{});
    ASSERT_NO_FATAL_FAILURE(openDetail(gardenNote));
    EXPECT_TRUE(shown(u"noteEntityLinkLoading"_qs));
    showGardens({hang});
    // The page has not been opened again: the new state alone has to turn the spinner into the
    // card.
    EXPECT_EQ(textOf(u"noteEntityLinkTitle"_qs), u"Obstwiese am Hang");
    EXPECT_EQ(textOf(u"noteEntityLinkSubtitle"_qs), QString());
    domain::Note plantNote = draft(u"Katalog"_qs, u"Text"_qs);
    plantNote.plantId = u"501"_qs;
    // Plant 501 is still in the pushed list both times, so the state's code decides and not the
    // list: LOADING gives a spinner, and SUCCESS_FILTERED gives no link even though the plant
    // could be found.
    for (const auto &[code, kind] : {std::pair{application::ObserverStateCode::LOADING, u"loading"_qs},
                                    std::pair{application::ObserverStateCode::SUCCESS_FILTERED, u"none"_qs}}) {
        catalogue.code = code;
        plants.push(catalogue);
        ASSERT_NO_FATAL_FAILURE(openDetail(plantNote));
        EXPECT_EQ(detail->link().value(u"kind"_qs).toString(), kind);
        EXPECT_EQ(shown(u"noteEntityLinkLoading"_qs), kind == u"loading");
        EXPECT_FALSE(shown(u"noteEntityLinkCard"_qs));
    }
}

TEST_F(NoteDetailPageTest, CopyAllPutsTheNonBlankPartsOnTheClipboard)
{
    signIn(u"note-detail-copy-all-puts-the"_qs);
    struct Case
    {
        const char *name;
        std::optional<QString> title, text;
        QString copied;
    };
    // A title of blanks counts as absent, so the text is copied without a separator before it. Two
    // parts are joined by an empty line. The Markdown marks stay, unlike in printing.
    const QList<Case> cases{
        {"a blank title", u"   "_qs, u"**Mulch** auf Beet 2"_qs, u"**Mulch** auf Beet 2"_qs},
        {"title and text", u"Mulch"_qs, u"## Beet 2\n- *dick*"_qs, u"Mulch\n\n## Beet 2\n- *dick*"_qs},
        {"neither", std::nullopt, std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // draft() sets both fields in any case, so they are overwritten afterwards to let a case
        // leave them unset.
        domain::Note note = draft(QString(), QString());
        note.title = c.title;
        note.note = c.text;
        ASSERT_NO_FATAL_FAILURE(openDetail(note));
        // A known earlier content: in the case with neither part, an empty clipboard then proves
        // that the copy has replaced it.
        QGuiApplication::clipboard()->setText(u"vorher"_qs);
        messages.clear();
        ASSERT_TRUE(reveal(u"noteDetailCopy"_qs));
        ASSERT_TRUE(ui->click(u"noteDetailCopy"_qs));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
        EXPECT_EQ(messages, QStringList{tr("tCOPIED")});
    }
}

TEST_F(NoteDetailPageTest, PrintHandsOnTheTitleAndThePlainBody)
{
    signIn(u"note-detail-print-hands-on-the"_qs);
    // The heading mark, the bold and code marks, the check mark and the arrow all go, and so does
    // the empty line before the list. The arrow leaves two blanks between "Bohnen" and "Beet",
    // which become one.
    const domain::Note note = draft(u"Pflanzplan"_qs, u"# Frühling\n\n- **Erbsen** ✅\n-  `Bohnen` → Beet 2"_qs);
    ASSERT_NO_FATAL_FAILURE(openDetail(note));
    ASSERT_TRUE(reveal(u"noteDetailPrint"_qs));
    ASSERT_TRUE(ui->click(u"noteDetailPrint"_qs));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].first, u"Pflanzplan");
    // The blank the check mark leaves before the line break stays: only runs of blanks merge.
    EXPECT_EQ(printed[0].second, u"Frühling\n- Erbsen \n- Bohnen Beet 2");
}

TEST_F(NoteDetailPageTest, OnlyWebLinksOfTheTextOpen)
{
    signIn(u"note-detail-only-web-links-of"_qs);
    QStringList opened;
    // Records the addresses instead of opening a browser. Returning true reports each one as
    // opened.
    hortana::app::UrlOpener::setLauncher([&](const QUrl &url) {
        opened.append(url.toString());
        return true;
    });
    // A long text, so that a tap on it also opens or closes it: a tap on its link does not.
    ASSERT_NO_FATAL_FAILURE(openDetail(
        draft(u"Links"_qs, u"[Seite](https://example.org/a) und [Datei](file:///etc/passwd)\n\n2\n\n3\n\n4"_qs)));
    QQuickItem *text = ui->item(u"noteMarkdownText"_qs);
    ASSERT_NE(text, nullptr);
    // Clicks on a character of the rendered text, where Markdown marks and link targets do not
    // count. The first paragraph reads "Seite und Datei", positions 0 to 14, so 1 lies in the
    // first link, 12 in the second and 16 on the "2" of the next paragraph. The 2 px move the
    // click from the character's left edge into it.
    const auto clickAtCharacter = [&](int position) {
        QRectF box;
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, box), Q_ARG(int, position));
        const QPoint point = text->mapToScene(box.center() + QPointF(2, 0)).toPoint();
        QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier, point);
    };
    clickAtCharacter(1);
    EXPECT_EQ(opened, QStringList{u"https://example.org/a"_qs});
    EXPECT_FALSE(detail->expanded()) << "the link's tap leaves the text as it was";
    clickAtCharacter(12);
    EXPECT_EQ(opened.size(), 1) << "a file link opens nothing";
    // This also tests the click before it: had the file link opened the text, this tap would close
    // it again and the check below would fail.
    clickAtCharacter(16);
    EXPECT_TRUE(detail->expanded()) << "a tap on the text beside the links opens it";
    opened.clear();
    // The model has to apply the rule itself, whatever the text view passes on. Of these eight
    // targets only the https and the http address go out; mailto and the app's own scheme do not.
    for (const QString &target : {u"https://example.org/a"_qs, u"http://example.org/b"_qs, u"file:///etc/passwd"_qs,
                                  u"hortana://garden/12"_qs, u"javascript:alert(1)"_qs, u"mailto:a@example.org"_qs,
                                  u"nicht eine adresse"_qs, QString()})
        detail->openLink(target);
    EXPECT_EQ(opened, (QStringList{u"https://example.org/a"_qs, u"http://example.org/b"_qs}));
    // The launcher holds a reference to the local `opened`, so it is removed before the test
    // returns.
    hortana::app::UrlOpener::setLauncher({});
}

TEST_F(NoteDetailPageTest, Screenshots)
{
    signIn(u"note-detail-screenshots"_qs);
    const domain::Garden hang =
        garden(12, u"Obstwiese am Hang"_qs, {gardenPlant(340, 12, u"Malus domestica"_qs, u"Boskoop"_qs)});
    showGardens({hang});
    // Holds one of each kind of formatting the pictures should show: heading, bold, italic, quote,
    // list, code and link, with an emoji in the title.
    domain::Note note = draft(u"Apfelbäume schneiden 🍎"_qs,
                              u"## Winterschnitt\n\nDie **Leittriebe** um ein Drittel kürzen, *Wasserschosse* "
                              u"ganz entfernen.\n\n> Nicht bei Frost schneiden.\n\n- Schere schärfen\n- Wundverschluss "
                              u"mitnehmen\n- `Leiter` sichern\n\nMehr dazu: [Anleitung](https://example.org/schnitt)"_qs);
    note.gardenId = u"12"_qs;
    note.gardenPlantId = u"340"_qs;
    note.task = task(note, domain::RepeatInterval::yearly, QDateTime(QDate(2026, 2, 14), QTime(9, 0)));
    note.lastModified = QDateTime(QDate(2026, 3, 2), QTime(17, 45), Qt::UTC);
    // Stored rather than opened as a draft, so that its two photos are real files the page can
    // show.
    note = store(note, {picture(u"s1.png"_qs, 800, 600), picture(u"s2.png"_qs, 600, 800)});
    ASSERT_NO_FATAL_FAILURE(screenshots(u"note_detail"_qs, note));
    // `ui` is now the harness of the last picture, the dark one at 420 px, since openDetail()
    // makes a new one for each.
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST(NoteDetailTexts, StripMarkdownLeavesThePlainTextToPrint)
{
    struct Case
    {
        const char *name;
        QString markdown;
        QString plain;
    };
    // The farmer emoji at the end of one case is two characters outside the basic plane held
    // together by a zero-width joiner, which lies inside it. All three have to go, and the blank
    // before them is then trimmed as the new end. In "#\nText" the line break counts as blank
    // space after the mark and goes with it.
    const QList<Case> cases{
        {"heading marks and the blank after them go", u"## Beet 2\nText"_qs, u"Beet 2\nText"_qs},
        {"up to three blanks before the marks", u"   # Titel"_qs, u"Titel"_qs},
        {"bold, italic and code marks vanish, inside words too", u"**fett** *schräg* `code` Ab**c**d*e*f`g`"_qs,
         u"fett schräg code Abcdefg"_qs},
        {"an indented dash item becomes a dash, a blank and the item", u"Liste\n    -    Punkt"_qs,
         u"Liste\n- Punkt"_qs},
        {"an empty line before a dash item goes with it", u"Einkauf\n\n- Erde\n- Mulch"_qs, u"Einkauf\n- Erde\n- Mulch"_qs},
        {"a marks-only heading line runs on over its break", u"#\nText"_qs, u"Text"_qs},
        {"arrows and check marks vanish and the double blank becomes one", u"Erbsen ✅ fertig → Bohnen ⬆ Ende"_qs,
         u"Erbsen fertig Bohnen Ende"_qs},
        {"emoji outside the basic plane vanish", u"Tomaten 🍅 reif 👩‍🌾"_qs, u"Tomaten reif"_qs},
        {"underscores, links, numbers and quotes stay", u"_a_ [b](https://c.d) 1. e\n> f"_qs,
         u"_a_ [b](https://c.d) 1. e\n> f"_qs},
        {"ends are trimmed", u"  \n Text \n "_qs, u"Text"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteDetailPageModel::stripMarkdown(c.markdown), c.plain) << c.name;
}

} // namespace
