// The note bloc over the real note repository, a real database file and the local
// cloud: a note with two photos where one upload fails, and the online-only events
// that tell the user when offline instead of failing half-way.
#include "integration/app_state/app_state_fixture.h"
#include "integration/app_state/forwarding_note_repository.h"

#include "application/note/note_bloc.h"
#include "domain/core/note_failure.h"

#include <QFile>
#include <QSignalSpy>
#include <QUuid>

using hortana::application::AddNoteRequested;
using hortana::application::DeletePhotoFromNote;
using hortana::application::NoteBloc;
using hortana::application::NoteEvent;
using hortana::application::NoteFailure;
using hortana::application::NoteOperationSuccess;
using hortana::application::NoteState;
using hortana::application::NotesLoadSuccess;
using hortana::application::TaskStatusChanged;
using hortana::test::awaitTask;
namespace domain = hortana::domain;

namespace {

// The real repository, except that uploads of one file are refused.
class RefusingUpload final : public hortana::test::ForwardingNoteRepository
{
public:
    // The refused file is compared as a whole path, so it must be the same string the bloc is
    // given, as photoFile returns it.
    RefusingUpload(domain::NoteRepository &real, QString refusedFile)
        : ForwardingNoteRepository(real), m_refused(std::move(refusedFile))
    {
    }

    QCoro::Task<domain::Result<domain::NotePhoto>> addNotePhoto(QString noteId, QString file, QString userId,
                                                                std::optional<QString> storagePath,
                                                                std::optional<QString> subtitle,
                                                                std::optional<QString> prePhotoId) override
    {
        // The comparison has to come before the call below, which moves `file` away. This function
        // is not a coroutine, as it returns a ready-made task on either path; a co_return written
        // here would not go together with those plain returns, hence the helper.
        if (file == m_refused)
            return refused();
        return m_real.addNotePhoto(std::move(noteId), std::move(file), std::move(userId), std::move(storagePath),
                                   std::move(subtitle), std::move(prePhotoId));
    }

private:
    // Static, so the coroutine needs nothing from the object. It gives the failure as a result and
    // does not throw, unlike ThrowingUpload.
    static QCoro::Task<domain::Result<domain::NotePhoto>> refused()
    {
        co_return domain::fail<domain::note::ServerFailure>(u"Storage refused the upload"_qs);
    }

    QString m_refused;
};

// The real repository, whose photo uploads throw.
class ThrowingUpload final : public hortana::test::ForwardingNoteRepository
{
public:
    using ForwardingNoteRepository::ForwardingNoteRepository;

    QCoro::Task<domain::Result<domain::NotePhoto>> addNotePhoto(QString, QString, QString, std::optional<QString>,
                                                                std::optional<QString>, std::optional<QString>) override
    {
        // As this is no coroutine, the exception leaves the call itself, before there is a task to
        // await. The caller meets it at the point where it calls addNotePhoto.
        throw std::runtime_error("the upload broke down");
    }
};

class NoteBlocCloudTest : public hortana::test::AppStateTest
{
protected:
    // Builds a bloc over the fixture's services, with the given repository in place of the real
    // one if there is one. The callbacks capture the fixture and the repository is held by plain
    // pointer, so the bloc must go before both; the tests keep it in a local declared after the
    // repository.
    std::unique_ptr<NoteBloc> noteBloc(domain::NoteRepository *repository = nullptr)
    {
        NoteBloc::Dependencies deps;
        deps.notes = repository ? repository : m_notes.get();
        deps.reminders = reminders();
        deps.userId = [this] { return userId(); };
        // Asked at the time of the call, so a test can change m_online and the bloc already built
        // sees it.
        deps.isOnline = [this] { return m_online; };
        // The brackets mark text that went through translation: the key tNO_INTERNET comes out as
        // "<tNO_INTERNET>", while a message the bloc wrote itself has none.
        deps.translate = [](const QString &key, const QVariantMap &) { return u"<"_qs + key + u'>'; };
        deps.photos = m_notePhotos.get();
        auto bloc = std::make_unique<NoteBloc>(std::move(deps));
        // Recording starts before the bloc is handed out, so no state caused by a test's event is
        // missed.
        bloc->listen(bloc.get(), [this](const NoteState &s) { m_states << s; });
        return bloc;
    }

    // Gives the full path. The QFile is closed when the function returns, so the bytes are on disk
    // before anyone uploads the file.
    QString photoFile(const QString &name)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is given by hand: 4 escaped bytes, 19 characters of text and the closing zero
        // byte make 24. It has to change along with the text.
        file.write(QByteArray("\xFF\xD8\xFF\xE0 not much of a jpeg", 24));
        return file.fileName();
    }

    // The id is made here, on the client. The rows in the cloud are looked up by user or by an id
    // read from there, not by this one.
    domain::Note draft(const QString &title, bool withTask)
    {
        domain::Note note;
        note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        note.userId = userId();
        note.title = title;
        note.createdAt = QDateTime::currentDateTime();
        note.gardenId = u"12"_qs;
        // Both dates lie ahead, four and three days from now, so the open task still has something
        // to remind of. The fields are filled by position, so their order matters.
        if (withTask)
            note.task = domain::NoteTask{QString(), note.id, false, QDateTime::currentDateTime().addDays(4),
                                         QDateTime::currentDateTime().addDays(3), domain::RepeatInterval::none,
                                         QDateTime::currentDateTimeUtc()};
        return note;
    }

    // Finds the newest recorded state of one kind, or null if there was none. It is needed because
    // a success is followed by a reloaded list, so the bloc's current state no longer holds the
    // message. The pointer leads into m_states and is good only until that list is cleared or
    // grows.
    template <class S>
    const S *last() const
    {
        for (auto it = m_states.crbegin(); it != m_states.crend(); ++it) {
            if (const auto *found = std::get_if<S>(&*it))
                return found;
        }
        return nullptr;
    }

    // The table name is quoted because PostgreSQL folds unquoted names to lower case and would not
    // find notesPhotos. The condition is put in as it stands, so callers add their own quotes
    // around text values.
    qint64 cloudCount(const QString &table, const QString &where) const
    {
        return sqlValue(u"SELECT count(*) FROM public.\"%1\" WHERE %2"_qs.arg(table, where)).toLongLong();
    }

    QList<NoteState> m_states;
};

} // namespace

TEST_F(NoteBlocCloudTest, ANoteWithTwoPhotosWhereOneUploadFailsReportsThePartialFailure)
{
    signIn(u"nb-partial"_qs);
    const QString good = photoFile(u"good.jpeg"_qs);
    const QString bad = photoFile(u"bad.jpeg"_qs);
    RefusingUpload refusing(*m_notes, bad);
    auto bloc = noteBloc(&refusing);
    // The good file is the note's main photo and the bad one is in the list of additional photos,
    // so the failure comes after the note and its first photo are stored.
    bloc->add(AddNoteRequested{draft(u"Two photos"_qs, true), good, std::nullopt, u"leaf"_qs, {bad}});
    ASSERT_TRUE(settle(*bloc, 20000));

    const auto *outcome = last<NoteOperationSuccess>();
    // A photo that fails does not turn the whole addition into a NoteFailure; the outcome is still
    // a success, with the failure told in its message.
    ASSERT_NE(outcome, nullptr);
    // The last part, after "Additional photo failed:", is the text that RefusingUpload gives.
    EXPECT_EQ(outcome->message, u"Note added, but some operations failed: Additional photo failed: Storage refused the upload"_qs);
    // The id is read from the cloud because the photo's row refers to the note by this one, not by
    // the id the draft was made with.
    const QString noteId = sqlValue(u"SELECT id FROM public.notes WHERE user_id = '%1'"_qs.arg(m_user.id));
    ASSERT_FALSE(noteId.isEmpty());
    EXPECT_EQ(cloudCount(u"notesPhotos"_qs, u"note_id = %1"_qs.arg(noteId)), 1) << "the good photo is stored";
    EXPECT_FALSE(m_notifications->pending().isEmpty()) << "the open task has its reminders";
    // A note without a plant reloads the list afterwards.
    const auto *loaded = std::get_if<NotesLoadSuccess>(&bloc->state());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->notes.size(), 1);
    // One photo of two: the refused one must not appear in the reloaded list either.
    EXPECT_EQ(loaded->notes.front().photos.size(), 1);
}

TEST_F(NoteBlocCloudTest, ANoteWithItsPhotoAddedWholeReportsTheTranslatedSuccess)
{
    signIn(u"nb-whole"_qs);
    auto bloc = noteBloc();
    bloc->add(AddNoteRequested{draft(u"One photo"_qs, false), photoFile(u"one.jpeg"_qs), std::nullopt, std::nullopt, {}});
    ASSERT_TRUE(settle(*bloc, 20000));
    const auto *outcome = last<NoteOperationSuccess>();
    ASSERT_NE(outcome, nullptr);
    // The brackets show that this message came from translation, unlike the partial failure's text
    // in the test above.
    EXPECT_EQ(outcome->message, u"<tNOTE_AND_PHOTO_ADDED_SUCCESS>"_qs);
}

TEST_F(NoteBlocCloudTest, OnlineOnlyEventsTellTheUserWhenOfflineAndWorkWhenOnline)
{
    signIn(u"nb-online"_qs);
    auto bloc = noteBloc();
    // The note is made online first, so that there is a stored task and a stored photo for the
    // cases to work on.
    bloc->add(AddNoteRequested{draft(u"Task with photo"_qs, true), photoFile(u"p.jpeg"_qs), std::nullopt, std::nullopt, {}});
    ASSERT_TRUE(settle(*bloc, 20000));
    const auto *loaded = std::get_if<NotesLoadSuccess>(&bloc->state());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->notes.size(), 1);
    // A copy, because `loaded` points into the bloc's state, which the next event replaces.
    const domain::Note note = loaded->notes.front();
    ASSERT_TRUE(note.task.has_value());
    ASSERT_EQ(note.photos.size(), 1);
    const QString taskId = note.task->id;
    const QString photoId = note.photos.front().id;

    // The query in `changed` counts rows and is run before and after the event. Ticking the task
    // takes its count from 0 to 1 and deleting the photo from 1 to 0, so one "differs from before"
    // check serves both.
    struct Case
    {
        const char *name;
        NoteEvent event;
        QString onlineMessage;
        QString changed;
    };
    const std::vector<Case> cases{
        {"tick the task", TaskStatusChanged{*note.task, true}, u"Task status updated successfully."_qs,
         u"SELECT count(*) FROM public.\"noteTasks\" WHERE id = '%1' AND is_done"_qs.arg(taskId)},
        {"delete the photo", DeletePhotoFromNote{photoId, note.id}, u"Photo deleted successfully."_qs,
         u"SELECT count(*) FROM public.\"notesPhotos\" WHERE id = '%1'"_qs.arg(photoId)},
    };
    // Each event is sent twice, offline and then online. The order matters: the offline try must
    // leave the row as it was, or the online one would have nothing left to change.
    for (const Case &c : cases) {
        const QString before = sqlValue(c.changed);
        m_online = false;
        m_states.clear();
        bloc->add(c.event);
        ASSERT_TRUE(settle(*bloc, 20000));
        // The current state is read here and not the recorded ones, because the failure must be
        // where the bloc comes to rest, with no reloaded list after it.
        const auto *offline = std::get_if<NoteFailure>(&bloc->state());
        ASSERT_NE(offline, nullptr) << c.name;
        EXPECT_EQ(offline->message, u"<tNO_INTERNET>"_qs) << c.name;
        EXPECT_EQ(offline->notes.size(), 1) << c.name << ": the notes stay shown";
        EXPECT_EQ(sqlValue(c.changed), before) << c.name << ": nothing was written";

        m_online = true;
        // Cleared so that last() can only find a success that belongs to this try, not one from
        // the case before.
        m_states.clear();
        bloc->add(c.event);
        ASSERT_TRUE(settle(*bloc, 20000));
        const auto *done = last<NoteOperationSuccess>();
        ASSERT_NE(done, nullptr) << c.name;
        EXPECT_EQ(done->message, c.onlineMessage) << c.name;
        EXPECT_NE(sqlValue(c.changed), before) << c.name;
    }
    // The ticked task has no reminders left.
    EXPECT_TRUE(std::none_of(m_notifications->pending().cbegin(), m_notifications->pending().cend(),
                             [&](const auto &p) { return p.taskId == taskId; }));
}

TEST_F(NoteBlocCloudTest, ANoteSavedWithoutItsTaskHasTheTasksRemindersCancelled)
{
    signIn(u"nb-untask"_qs);
    auto bloc = noteBloc();
    // An empty path stands for no photo, so the note and its task are all that is stored.
    bloc->add(AddNoteRequested{draft(u"Water the beds"_qs, true), QString(), std::nullopt, std::nullopt, {}});
    ASSERT_TRUE(settle(*bloc, 20000));
    const auto *loaded = std::get_if<NotesLoadSuccess>(&bloc->state());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->notes.size(), 1);
    domain::Note note = loaded->notes.front();
    ASSERT_TRUE(note.task.has_value());
    const QString taskId = note.task->id;
    // Reads the pending notifications anew at each call, so the same count can be taken before and
    // after the update.
    const auto remindersOf = [this](const QString &id) {
        return std::count_if(m_notifications->pending().cbegin(), m_notifications->pending().cend(),
                             [&](const auto &p) { return p.taskId == id; });
    };
    ASSERT_GT(remindersOf(taskId), 0) << "the new task's reminder and due date wait";

    // Only the task is taken off; the note keeps its id, so the update meets the stored note.
    note.task.reset();
    bloc->add(hortana::application::UpdateNoteRequested{note, QString(), std::nullopt, {}, std::nullopt,
                                                        std::nullopt, {}});
    ASSERT_TRUE(settle(*bloc, 20000));
    ASSERT_NE(last<NoteOperationSuccess>(), nullptr);
    EXPECT_EQ(remindersOf(taskId), 0);
    EXPECT_EQ(cloudCount(u"noteTasks"_qs, u"id = '%1'"_qs.arg(taskId)), 0) << "the task is gone in the cloud too";
}

// Whoever waits for one added note hears its outcome: a note stored before its photo step
// broke down counts as stored (adding it again would make a second); the pruning protocol's
// test has a refused note told as not stored.
TEST_F(NoteBlocCloudTest, AnAddedNotesOutcomeSaysWhetherItWasStoredAlsoWhenAStepAfterItBrokeDown)
{
    signIn(u"nb-outcome"_qs);
    ThrowingUpload throwing(*m_notes);
    auto bloc = noteBloc(&throwing);
    // The spy has to be connected before the event is added, as it only records signals sent after
    // it was made.
    QSignalSpy finished(bloc.get(), &NoteBloc::addFinished);
    const domain::Note note = draft(u"Photo breaks"_qs, false);
    bloc->add(AddNoteRequested{note, photoFile(u"leaf.jpeg"_qs), std::nullopt, u"leaf"_qs, {}});
    ASSERT_TRUE(settle(*bloc, 20000));
    // Exactly one signal for one added note: the exception must neither swallow it nor cause a
    // second.
    ASSERT_EQ(finished.size(), 1);
    // The signal carries the id the caller chose, so whoever waits can tell its own note from
    // another.
    EXPECT_EQ(finished[0].value(0).toString(), note.id);
    EXPECT_TRUE(finished[0].value(1).toBool()) << "the note itself was stored";
    // The text of the exception is passed on even though the note counts as stored.
    EXPECT_EQ(finished[0].value(2).toString(), u"the upload broke down"_qs);
    // The cloud bears out the flag: there is one row for this user, so the note was stored once
    // and not taken back when the photo failed.
    EXPECT_EQ(cloudCount(u"notes"_qs, u"user_id = '%1'"_qs.arg(m_user.id)), 1);
}
