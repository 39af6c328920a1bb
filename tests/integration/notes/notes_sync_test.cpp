// Notes against the local cloud and a real database file: online and offline adds,
// updates and deletes with their queued replays, the fallbacks to the device copy and
// to "cached_notes", photos in the private bucket, and a second user on the device. Writes
// queue in the real outbox and replay through the real replayer.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/note/note_multisource_repository_impl.h"
#include "infrastructure/repositories/note/outbox_note_queue.h"
#include "services/outbox/outbox_replayer.h"

#include <QFile>
#include <QRegularExpression>
#include <QUuid>
#include <QTemporaryDir>

using hortana::domain::Note;
using hortana::domain::NotesFilter;
using hortana::domain::NoteTask;
using hortana::infrastructure::NoteLocalDataSource;
using hortana::infrastructure::NoteMultisourceRepositoryImpl;
using hortana::infrastructure::OutboxNoteQueue;
using hortana::infrastructure::OutboxRepository;
using hortana::infrastructure::NotePhotoLocalDataSource;
using hortana::infrastructure::NoteSupabaseDataSource;
using hortana::test::awaitTask;
namespace db = hortana::infrastructure::db;

namespace {

// The fixture has two halves. The database, preferences, outbox, queue and replayer stand for the
// device and last the whole test; the data sources and the repository belong to a session and are
// made anew by build(). The m_online flag decides for both halves whether the network counts as
// reachable. Tests act through the repository or the replayer, then look past them at the SQLite
// file and the cloud tables.
class NotesSyncTest : public hortana::test::CloudClientTest
{
protected:
    // Order matters: the repository takes the database, preferences and queue by reference, so
    // build() comes last. The outbox and replayer can be made earlier because their callbacks look
    // up the session and repository only when called.
    void SetUp() override
    {
        CloudClientTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"notes"_qs);
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        m_preferences = std::make_unique<hortana::infrastructure::KeyValueStore>(m_dir.filePath(u"prefs.json"_qs));
        // The user is asked for through a callback, not fixed here, so after build() with another
        // client the outbox follows the new session.
        m_outbox = std::make_shared<OutboxRepository>(*m_database, [this] { return sessionUser(); });
        m_queue = std::make_unique<OutboxNoteQueue>(*m_outbox);
        hortana::services::ReplayConnectivity connectivity;
        // The plain check and the probe both answer from the same flag, so a test goes offline by
        // setting m_online and the local cloud keeps running.
        connectivity.isOnline = [this] { return m_online; };
        connectivity.probe = [this]() -> QCoro::Task<bool> { co_return m_online; };
        hortana::infrastructure::OutboxTargets targets;
        // The repository is rebuilt for a second user: looked up when an entry replays.
        targets.notes = [this] {
            // The empty first argument makes a shared pointer that owns nothing: releasing it
            // deletes nothing, and the fixture's unique pointer stays the only owner. Reading
            // m_notes inside the callback matters too, as a pointer taken once would dangle after
            // the next build().
            return std::shared_ptr<hortana::domain::NoteRepository>(std::shared_ptr<void>(), m_notes.get());
        };
        m_replayer = std::make_unique<hortana::services::OutboxReplayer>(m_outbox, connectivity, targets,
                                                                         [this] { return sessionUser(); });
        build(*m_cloud);
    }

    // Follows the client of the latest build(). It gives no user before the first build() and
    // whenever that client has no session.
    std::optional<QString> sessionUser() const
    {
        if (!m_active || !m_active->auth().currentSession())
            return std::nullopt;
        return m_active->auth().currentSession()->user.id;
    }

    // The signed-in user's queued entries of `type`, or all of them.
    qint64 queued(const QString &type = {}) const
    {
        // Opens a connection of its own on the database file, so the count shows what was really
        // written and not what the repository or outbox believes.
        db::SqliteConnection raw(m_dir.filePath(u"db.sqlite"_qs));
        std::vector<db::SqlValue> args{sessionUser().value_or(QString())};
        // The values are bound by position: the user id is already first in `args`, so the type
        // condition has to be added to the query and the list together.
        QString query = u"SELECT count(*) FROM pending_ops WHERE user_id = ?"_qs;
        if (!type.isEmpty()) {
            query += u" AND op_type = ?"_qs;
            args.emplace_back(type);
        }
        const auto rows = raw.query(query, args);
        return std::get<qint64>(rows.front().at(0));
    }

    // Runs the queue once, in the foreground. The tests read `failed` from the report and then use
    // queued() to see what is left.
    hortana::services::ReplayReport replay() { return awaitTask(m_replayer->processQueue()); }

    // Points the repository stack at another session while the device's files stay the same, which
    // is how a change of user on one device is played. The old repository is destroyed first
    // because it was built on the sources replaced right after it. The client is kept by address
    // and captured by reference, so it has to outlive its use here.
    void build(hortana::infrastructure::SupabaseCloudService &cloud)
    {
        m_active = &cloud;
        m_notes.reset();
        // The user id is read from the session at each call and is an empty string when nobody is
        // signed in.
        m_remote = std::make_unique<NoteSupabaseDataSource>(
            cloud, *m_preferences, [this] { return m_online; },
            [&cloud] { return cloud.auth().currentSession() ? cloud.auth().currentSession()->user.id : QString(); });
        m_local = std::make_unique<NoteLocalDataSource>(*m_database);
        m_photos = std::make_unique<NotePhotoLocalDataSource>(*m_database);
        NoteMultisourceRepositoryImpl::Connectivity connectivity{[this] { return m_online; },
                                                                 [this]() -> QCoro::Task<bool> { co_return m_online; }};
        m_notes = std::make_unique<NoteMultisourceRepositoryImpl>(
            *m_remote, *m_local, *m_photos, *m_queue, connectivity,
            [&cloud] { return cloud.auth().currentSession() ? cloud.auth().currentSession()->user.id : QString(); });
    }

    // The author is m_user even when another client is active; the test with a second user relies
    // on that to offer a note that is not theirs. The garden is always "12", which the garden
    // filter below matches.
    Note draft(const QString &title) const
    {
        Note note;
        // A fresh UUID serves as the device id until the cloud assigns its own, and
        // NoteLocalDataSource::isDeviceId() tells the two apart.
        note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        note.userId = m_user.id;
        note.title = title;
        note.note = u"**body**"_qs;
        note.createdAt = QDateTime::currentDateTime();
        note.gardenId = u"12"_qs;
        return note;
    }

    qint64 cloudCount(const QString &table, const QString &where) const
    {
        // The table name is quoted because PostgreSQL folds unquoted names to lower case, and
        // noteTasks or notesPhotos would not be found. The condition goes in as it is, so callers
        // do their own quoting.
        return sqlValue(u"SELECT count(*) FROM public.\"%1\" WHERE %2"_qs.arg(table, where)).toLongLong();
    }
    // Counts the rows of all users in the file, unlike queued(); the condition "1 = 1" counts the
    // whole table.
    qint64 localCount(const QString &where) const
    {
        db::SqliteConnection raw(m_dir.filePath(u"db.sqlite"_qs));
        return std::get<qint64>(raw.query(u"SELECT count(*) FROM notes WHERE "_qs + where).front().at(0));
    }

    // Members are destroyed in reverse order, so the directory, declared first, is removed only
    // after the database that lives in it has been closed. For the same reason the client is
    // declared ahead of the sources that use it.
    QTemporaryDir m_dir;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_user;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::unique_ptr<hortana::infrastructure::KeyValueStore> m_preferences;
    std::unique_ptr<NoteSupabaseDataSource> m_remote;
    std::unique_ptr<NoteLocalDataSource> m_local;
    std::unique_ptr<NotePhotoLocalDataSource> m_photos;
    std::unique_ptr<NoteMultisourceRepositoryImpl> m_notes;
    // Not owned: the client given to the latest build(), which may be m_cloud or one that belongs
    // to the test.
    hortana::infrastructure::SupabaseCloudService *m_active = nullptr;
    std::shared_ptr<OutboxRepository> m_outbox;
    std::unique_ptr<OutboxNoteQueue> m_queue;
    std::unique_ptr<hortana::services::OutboxReplayer> m_replayer;
    bool m_online = true;
};

} // namespace

TEST_F(NotesSyncTest, AnOnlineAddLeavesOneRowUnderTheCloudIdWithItsTask)
{
    Note note = draft(u"online"_qs);
    // The task starts with an empty id and the note's device id; both have to be replaced once the
    // cloud has stored the note.
    note.task = NoteTask{QString(), note.id, false, QDateTime(QDate(2027, 1, 2), QTime(8, 0), Qt::UTC), std::nullopt,
                         hortana::domain::RepeatInterval::weekly, QDateTime::currentDateTimeUtc()};
    const auto stored = awaitTask(m_notes->addNote(note));
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(NoteLocalDataSource::isDeviceId(stored->id));
    ASSERT_TRUE(stored->task.has_value());
    EXPECT_EQ(stored->task->repeatInterval, hortana::domain::RepeatInterval::weekly);
    // One row in total, and that one under the cloud id, together show that the device-id row was
    // replaced and not joined by a second.
    EXPECT_EQ(localCount(u"1 = 1"_qs), 1);
    EXPECT_EQ(localCount(u"id = '%1' AND is_synced = 1"_qs.arg(stored->id)), 1);
    EXPECT_EQ(awaitTask(m_notes->getCachedNotes({}))->size(), 1);
    EXPECT_TRUE(queued() == 0);

    // A replayed update carries the task in its queued form and keeps it.
    Note changed = hortana::infrastructure::noteFromPayload(hortana::infrastructure::notePayload(*stored));
    changed.title = u"changed"_qs;
    ASSERT_TRUE(awaitTask(m_notes->updateNote(changed)).has_value());
    // Still exactly one task: the update neither dropped it nor inserted it again.
    EXPECT_EQ(cloudCount(u"noteTasks"_qs, u"note_id = %1"_qs.arg(stored->id)), 1);
    EXPECT_EQ(sqlValue(u"SELECT title FROM public.notes WHERE id = %1"_qs.arg(stored->id)), u"changed"_qs);
}

TEST_F(NotesSyncTest, OfflineWritesQueueOnceAndReplayIntoTheCloud)
{
    m_online = false;
    Note note = draft(u"offline"_qs);
    // Offline, the note comes back unchanged, device id included, since no cloud id exists yet.
    ASSERT_EQ(awaitTask(m_notes->addNote(note)).value(), note);
    EXPECT_EQ(localCount(u"id = '%1' AND is_synced = 0"_qs.arg(note.id)), 1);
    EXPECT_EQ(queued(u"addNote"_qs), 1);
    EXPECT_EQ(awaitTask(m_notes->getCachedNotes({}))->size(), 1);

    // Changed while still local-only: the queued add now carries the latest state.
    note.title = u"offline, edited"_qs;
    ASSERT_TRUE(awaitTask(m_notes->updateNote(note)).has_value());
    EXPECT_EQ(queued(u"addNote"_qs), 1);
    EXPECT_EQ(queued(u"updateNote"_qs), 0);

    // A second local-only note deleted again leaves nothing queued for it.
    const Note gone = draft(u"gone"_qs);
    ASSERT_TRUE(awaitTask(m_notes->addNote(gone)).has_value());
    // The cloud has never heard of this note, so deleting it has to take back its queued add
    // instead of queueing a delete. The one add counted next belongs to the first note.
    ASSERT_TRUE(awaitTask(m_notes->deleteNote(gone.id)).has_value());
    EXPECT_EQ(queued(u"addNote"_qs), 1);
    EXPECT_EQ(localCount(u"id = '%1'"_qs.arg(gone.id)), 0);

    m_online = true;
    // Add and edit were merged into one entry, so a single replay creates one cloud row that
    // already has the edited title.
    EXPECT_EQ(replay().failed, 0);
    EXPECT_TRUE(queued() == 0);
    EXPECT_EQ(cloudCount(u"notes"_qs, u"user_id = '%1'"_qs.arg(m_user.id)), 1);
    EXPECT_EQ(sqlValue(u"SELECT title FROM public.notes WHERE user_id = '%1'"_qs.arg(m_user.id)), u"offline, edited"_qs);
    // The replay swaps the row's identity: the device id disappears and the same note is found
    // under the cloud id, marked as synced.
    EXPECT_EQ(localCount(u"id = '%1'"_qs.arg(note.id)), 0);
    const QString cloudId = sqlValue(u"SELECT id FROM public.notes WHERE user_id = '%1'"_qs.arg(m_user.id));
    EXPECT_EQ(localCount(u"id = '%1' AND is_synced = 1"_qs.arg(cloudId)), 1);

    // Offline update and delete of the stored note replay as well.
    m_online = false;
    // Fetched again from the cache because `note` still carries the device id, which no longer
    // names a row.
    const Note stored = awaitTask(m_notes->getCachedNotes({}))->front();
    Note edited = stored;
    edited.title = u"edited offline"_qs;
    ASSERT_TRUE(awaitTask(m_notes->updateNote(edited)).has_value());
    // The repeat is deliberate: a second update of the same note must not add another entry, so
    // the count stays at one.
    ASSERT_TRUE(awaitTask(m_notes->updateNote(edited)).has_value());
    EXPECT_EQ(queued(u"updateNote"_qs), 1);
    m_online = true;
    EXPECT_EQ(replay().failed, 0);
    EXPECT_EQ(sqlValue(u"SELECT title FROM public.notes WHERE id = %1"_qs.arg(cloudId)), u"edited offline"_qs);

    m_online = false;
    ASSERT_TRUE(awaitTask(m_notes->deleteNote(cloudId)).has_value());
    // The note vanishes from the reads at once, although the cloud still has it until the queued
    // delete is replayed.
    EXPECT_TRUE(awaitTask(m_notes->getCachedNotes({}))->isEmpty());
    EXPECT_EQ(queued(u"deleteNote"_qs), 1);
    m_online = true;
    EXPECT_EQ(replay().failed, 0);
    EXPECT_EQ(cloudCount(u"notes"_qs, u"id = %1"_qs.arg(cloudId)), 0);
    // After the replay no row is left on the device either, not even one marked as deleted.
    EXPECT_EQ(localCount(u"1 = 1"_qs), 0);
}

TEST_F(NotesSyncTest, ReadsFallBackToTheDeviceAndTheCacheBelongsToItsUser)
{
    const auto stored = awaitTask(m_notes->addNote(draft(u"cached"_qs)));
    ASSERT_TRUE(stored.has_value());
    NotesFilter garden;
    garden.gardenId = u"12"_qs;
    // The same filter is read online first, so the offline reads below can be compared with an
    // answer that is known to hold one note.
    ASSERT_EQ(awaitTask(m_notes->getNotes(garden))->size(), 1);

    m_online = false;
    EXPECT_EQ(awaitTask(m_notes->getNotes(garden))->size(), 1);              // from the device rows
    // Asks the remote source directly, because the repository would answer from the device rows
    // and hide whether the cached copy works.
    EXPECT_EQ(awaitTask(m_remote->getNotes(garden)).size(), 1);              // from "cached_notes"

    NotesFilter comments;
    comments.plantComments = true;
    m_online = true;
    // Only a ServerException is turned into a recorded failure with a message; any other exception
    // leaves the test body and fails it there.
    try {
        (void)awaitTask(m_remote->getNotes(comments));
    } catch (const hortana::infrastructure::ServerException &) {
        ADD_FAILURE() << "the cache answers when the read fails";
    }

    // Another user on the same device sees nothing of the first one's notes.
    const auto other = client();
    (void)signedInUser(*other, u"notes-b"_qs);
    // Database and preferences stay in place, so the first user's rows and cached list are still
    // on the device when the second user reads.
    build(*other);
    m_online = false;
    EXPECT_TRUE(awaitTask(m_notes->getCachedNotes({}))->isEmpty());
    // With no list of their own to fall back on, the second user must get an error, not the list
    // cached for the first.
    EXPECT_THROW((void)awaitTask(m_remote->getNotes(garden)), hortana::infrastructure::ServerException);
    // A queued add of the first user's note is not stored under the second account.
    EXPECT_FALSE(awaitTask(m_notes->addNote(draft(u"not mine"_qs))).has_value());
}

TEST_F(NotesSyncTest, PhotosLieUnderTheUserAndNoteAndGoWithTheNote)
{
    QFile file(m_dir.filePath(u"leaf.jpeg"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length 24 is four escaped bytes, nineteen characters of text and the closing zero of the
    // literal. The space after the last escape also ends it, so no following letter is read as a
    // hex digit.
    file.write(QByteArray("\xFF\xD8\xFF\xE0 not much of a jpeg", 24));
    file.close();

    // A photo of a note made offline goes up after the note has its cloud id.
    m_online = false;
    const Note note = draft(u"with photo"_qs);
    ASSERT_TRUE(awaitTask(m_notes->addNote(note)).has_value());
    const auto queued = awaitTask(m_notes->addNotePhoto(note.id, file.fileName(), m_user.id));
    ASSERT_TRUE(queued.has_value());
    // Until the upload the path names the file on the device; the replay has to turn it into the
    // path in the bucket.
    EXPECT_EQ(queued->photoPath, file.fileName());
    m_online = true;
    EXPECT_EQ(replay().failed, 0);
    // The local variable `queued` hides the method of that name, hence the explicit this->.
    EXPECT_EQ(this->queued(), 0);
    const QString noteId = sqlValue(u"SELECT id FROM public.notes WHERE user_id = '%1'"_qs.arg(m_user.id));
    const QString path = sqlValue(u"SELECT photo_path FROM public.\"notesPhotos\" WHERE note_id = %1"_qs.arg(noteId));
    // The path has to be the user id, the note's cloud id and a name of exactly thirteen digits.
    // Since the photo was added under the device id, a match also shows that the replay put the
    // new id in its place.
    EXPECT_TRUE(QRegularExpression(u"^%1/%2/\\d{13}\\.jpeg$"_qs.arg(m_user.id, noteId)).match(path).hasMatch()) << path.toStdString();
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'note-photo' AND name = '%1'"_qs.arg(path)),
              u"1"_qs);
    const auto listed = awaitTask(m_notes->getCachedNotes({}));
    ASSERT_EQ(listed->size(), 1);
    ASSERT_EQ(listed->front().photos.size(), 1);
    // The device copy must have been updated along with the cloud, so it now lists the bucket path
    // and no longer the local file.
    EXPECT_EQ(listed->front().photos.front().photoPath, path);

    // The bucket is private: its objects are not readable without the owner's rights.
    EXPECT_EQ(sqlValue(u"SELECT public::text FROM storage.buckets WHERE id = 'note-photo'"_qs), u"false"_qs);

    // Gives the delete a permission row to clear; without it the count of zero below would hold
    // even if the delete ignored that table.
    sql(u"INSERT INTO public.\"notePermissions\" (note_id, user_id) VALUES (%1, '%2')"_qs.arg(noteId, m_user.id));
    ASSERT_TRUE(awaitTask(m_notes->deleteNote(noteId)).has_value());
    EXPECT_EQ(cloudCount(u"notesPhotos"_qs, u"note_id = %1"_qs.arg(noteId)), 0);
    EXPECT_EQ(cloudCount(u"notePermissions"_qs, u"note_id = %1"_qs.arg(noteId)), 0);
    // The stored object has to go as well as its row, or the bucket would keep pictures that no
    // note refers to.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE name = '%1'"_qs.arg(path)), u"0"_qs);
}

TEST_F(NotesSyncTest, AFailedTaskInsertLeavesNoNoteBehind)
{
    // The guard stays: it refuses only tasks due in 1999, which no other test makes.
    sqlOncePerCloud(u"refuse_1999_tasks"_qs,
                    u"CREATE OR REPLACE FUNCTION public.test_refuse_1999_tasks() RETURNS trigger LANGUAGE plpgsql AS $$ "
                    "BEGIN IF extract(year FROM NEW.due_date) = 1999 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$;"
                    "DROP TRIGGER IF EXISTS test_refuse_1999_tasks ON public.\"noteTasks\";"
                    "CREATE TRIGGER test_refuse_1999_tasks BEFORE INSERT ON public.\"noteTasks\" "
                    "FOR EACH ROW EXECUTE FUNCTION public.test_refuse_1999_tasks()"_qs);
    Note note = draft(u"task refused"_qs);
    note.task = NoteTask{QString(), note.id, false, QDateTime(QDate(1999, 1, 1), QTime(0, 0), Qt::UTC), std::nullopt,
                         hortana::domain::RepeatInterval::none, QDateTime::currentDateTimeUtc()};
    // The call succeeds although the cloud refused the task: the repository keeps the note on the
    // device and queues the add.
    ASSERT_TRUE(awaitTask(m_notes->addNote(note)).has_value());   // queued for a later try
    EXPECT_EQ(queued(u"addNote"_qs), 1);
    // The note must not stay in the cloud without its task, because the queued add would then
    // create it a second time on a later replay.
    EXPECT_EQ(cloudCount(u"notes"_qs, u"user_id = '%1'"_qs.arg(m_user.id)), 0);
    // The refused task fails the replay: the entry stays, and no note is left in the cloud.
    EXPECT_EQ(replay().failed, 1);
    // A failed entry is neither dropped nor doubled, so it can be tried again.
    EXPECT_EQ(queued(u"addNote"_qs), 1);
    EXPECT_EQ(cloudCount(u"notes"_qs, u"user_id = '%1'"_qs.arg(m_user.id)), 0);
}

TEST_F(NotesSyncTest, AnotherUserCannotTickATaskOrDeleteAPhotoOfAPublicNote)
{
    QFile file(m_dir.filePath(u"quince.jpeg"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xFF\xD8\xFF\xE0 not much of a jpeg", 24));
    file.close();
    Note note = draft(u"public with task"_qs);
    note.isPublic = true;
    // The task has no due date, so the guard against tasks due in 1999, which stays in the
    // database, does not concern it.
    note.task = NoteTask{QString(), note.id, false, std::nullopt, std::nullopt, hortana::domain::RepeatInterval::none,
                         QDateTime::currentDateTimeUtc()};
    const auto stored = awaitTask(m_notes->addNote(note));
    ASSERT_TRUE(stored.has_value());
    ASSERT_TRUE(stored->task.has_value());
    const auto photo = awaitTask(m_notes->addNotePhoto(stored->id, file.fileName(), m_user.id));
    ASSERT_TRUE(photo.has_value());
    const QString path = sqlValue(u"SELECT photo_path FROM public.\"notesPhotos\" WHERE id = %1"_qs.arg(photo->id));
    // An empty path would make the later search for the stored object meaningless, so the test
    // stops here.
    ASSERT_FALSE(path.isEmpty());

    // Someone else who can read the public note, with the ids it shows.
    auto other = client();
    const hortana::test::TestUser stranger = signedInUser(*other, u"notes-stranger"_qs);
    // From here on the repository acts with the stranger's session, while the ids in `stored` and
    // `photo` are still the owner's.
    build(*other);
    EXPECT_FALSE(awaitTask(m_notes->updateNoteTask(stored->task->copyWith(true))).has_value());
    (void)awaitTask(m_notes->deleteNotePhoto(photo->id));

    // The result of the photo delete was ignored on purpose; what counts is the state in the
    // cloud, read with SQL so that neither session's rights affect the answer.
    EXPECT_EQ(sqlValue(u"SELECT is_done::text FROM public.\"noteTasks\" WHERE note_id = %1"_qs.arg(stored->id)),
              u"false"_qs);
    EXPECT_EQ(cloudCount(u"notesPhotos"_qs, u"id = %1"_qs.arg(photo->id)), 1);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'note-photo' AND name = '%1'"_qs.arg(path)),
              u"1"_qs)
        << "the stored picture stays";
    // If both names led to the same account, the refusals above would prove nothing.
    EXPECT_NE(stranger.id, m_user.id);
    // The stranger's client ends with this test body but the fixture lives on, so the repository
    // and m_active go back to the fixture's own client first.
    build(*m_cloud);
}
