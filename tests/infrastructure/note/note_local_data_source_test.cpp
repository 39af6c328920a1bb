// The device copy of notes and photos over a real database file: list reads scoped to
// the user, soft deletion, cloud copies winning, local-only notes and the photo states.
#include "infrastructure/datasources/note/note_local_data_source.h"
#include "infrastructure/db/db_test_fixture.h"

using namespace hortana::test;
using hortana::domain::Note;
using hortana::domain::NotePhoto;
using hortana::domain::NotesFilter;
using hortana::infrastructure::NoteLocalDataSource;
using hortana::infrastructure::NotePhotoLocalDataSource;

namespace {

// Builds a note whose creation time is 10:00 on 1 May 2026 plus the given minutes, so minutes = 5
// gives 10:05 and a higher number means a newer note. The title is derived from the id ("3"
// becomes "t-3"), which lets a test tell from a read note which row it came from.
Note note(const QString &id, const QString &user, const QString &garden, int minutes, bool pinned = false)
{
    Note n;
    n.id = id;
    n.userId = user;
    n.title = u"t-"_qs + id;
    n.note = u"body"_qs;
    n.createdAt = QDateTime(QDate(2026, 5, 1), QTime(10, 0)).addSecs(minutes * 60);
    n.pinned = pinned;
    n.gardenId = garden;
    return n;
}

NotePhoto photo(const QString &id, const QString &noteId, const QString &path)
{
    // The braces fill the struct by position, so a change in the order of NotePhoto's fields has
    // to be followed here. The fourth value is left unset, and the last is the same user "ida"
    // that most of the notes below belong to.
    return {id, noteId, path, std::nullopt, QDateTime(QDate(2026, 5, 1), QTime(11, 0)), u"ida"_qs};
}

class NoteLocalDataSourceTest : public DbTest
{
protected:
    // Created on first use over the fixture's database. Later calls in the same test return the
    // same object, and googletest builds a new fixture for each test, so nothing is carried over
    // between tests.
    NoteLocalDataSource &notes()
    {
        if (!m_notes)
            m_notes = std::make_unique<NoteLocalDataSource>(database());
        return *m_notes;
    }
    NotePhotoLocalDataSource &photos()
    {
        if (!m_photos)
            m_photos = std::make_unique<NotePhotoLocalDataSource>(database());
        return *m_photos;
    }
    // Reduces a result to its ids in the order received, so one comparison checks both which notes
    // came back and how they were sorted.
    QStringList ids(const QList<Note> &list)
    {
        QStringList out;
        for (const Note &n : list)
            out.append(n.id);
        return out;
    }
    std::unique_ptr<NoteLocalDataSource> m_notes;
    std::unique_ptr<NotePhotoLocalDataSource> m_photos;
};

} // namespace

TEST_F(NoteLocalDataSourceTest, ListsLiveNotesOfTheUserPinnedFirstThenNewest)
{
    await(notes().upsertNote(note(u"1"_qs, u"ida"_qs, u"7"_qs, 0), true));
    await(notes().upsertNote(note(u"2"_qs, u"ida"_qs, u"7"_qs, 5), true));
    await(notes().upsertNote(note(u"3"_qs, u"ida"_qs, u"7"_qs, 1, true), true));
    await(notes().upsertNote(note(u"4"_qs, u"ida"_qs, u"8"_qs, 9), true));
    await(notes().upsertNote(note(u"5"_qs, u"bob"_qs, u"7"_qs, 9), true));
    // With minute 20 this would be the newest note of garden 7, so if the soft delete below did
    // not hide it, it would show up directly after the pinned one.
    await(notes().upsertNote(note(u"6"_qs, u"ida"_qs, u"7"_qs, 20), false));
    await(notes().softDelete(u"6"_qs));

    NotesFilter garden;
    garden.gardenId = u"7"_qs;
    // Note 3 leads although it is older than note 2 (minute 1 against 5), because pinning outranks
    // time; then 2 (minute 5) comes before 1 (minute 0).
    EXPECT_EQ(ids(await(notes().getNotes(garden, u"ida"_qs))), (QStringList{u"3"_qs, u"2"_qs, u"1"_qs}));
    // Without a garden, note 4 of garden 8 joins the list and takes its place by time: minute 9
    // puts it after the pinned note and before minute 5.
    EXPECT_EQ(ids(await(notes().getNotes({}, u"ida"_qs))), (QStringList{u"3"_qs, u"4"_qs, u"2"_qs, u"1"_qs}));
    // Another user on the same device sees none of them.
    EXPECT_EQ(ids(await(notes().getNotes({}, u"bob"_qs))), QStringList{u"5"_qs});
    // An empty user id must match nothing; it does not mean "no user filter".
    EXPECT_TRUE(await(notes().getNotes({}, QString())).isEmpty());

    // The front of this list is the pinned note 3, hence the title "t-3". No task or photo was
    // stored for it, so both must read as absent.
    const Note read = await(notes().getNotes(garden, u"ida"_qs)).front();
    EXPECT_EQ(read.title, u"t-3"_qs);
    EXPECT_FALSE(read.task.has_value());
    EXPECT_TRUE(read.photos.isEmpty());
}

TEST_F(NoteLocalDataSourceTest, CloudCopiesAndLocalWritesRestoreASoftDeletedNote)
{
    await(notes().upsertNote(note(u"1"_qs, u"ida"_qs, u"7"_qs, 0), false));
    await(notes().softDelete(u"1"_qs));
    // The row is queried directly because getNotes hides deleted notes. The flag has to be 0 here
    // so that the 1 checked after the cloud copy is known to come from that copy.
    EXPECT_EQ(std::get<qint64>(scalar(u"SELECT is_synced FROM notes WHERE id = '1'"_qs)), 0);

    Note cloud = note(u"1"_qs, u"ida"_qs, u"7"_qs, 0);
    cloud.title = u"from the cloud"_qs;
    // The cloud copy has the same id as the deleted row, so it has to overwrite that row: the note
    // is live again, carries the cloud title and counts as synced.
    await(notes().upsertFromRemote({cloud}));
    const QList<Note> live = await(notes().getNotes({}, u"ida"_qs));
    // An ASSERT and not an EXPECT, since front() on an empty list is undefined and the test has to
    // stop first.
    ASSERT_EQ(live.size(), 1);
    EXPECT_EQ(live.front().title, u"from the cloud"_qs);
    EXPECT_EQ(std::get<qint64>(scalar(u"SELECT is_synced FROM notes WHERE id = '1'"_qs)), 1);

    await(notes().softDelete(u"1"_qs));
    // The same restoration through the other path: a plain local write under the id of a deleted
    // note brings it back without any cloud copy.
    await(notes().upsertNote(note(u"1"_qs, u"ida"_qs, u"7"_qs, 0), false));
    EXPECT_EQ(await(notes().getNotes({}, u"ida"_qs)).size(), 1);
    // A cloud answer without notes must be accepted as an ordinary batch.
    await(notes().upsertFromRemote({}));
    await(notes().hardDelete(u"1"_qs));
    EXPECT_TRUE(await(notes().getNotes({}, u"ida"_qs)).isEmpty());
}

TEST_F(NoteLocalDataSourceTest, OnlyAnUnsyncedNoteUnderADeviceIdIsLocalOnly)
{
    const QString uuid = u"3f1e2a60-0000-4000-8000-000000000001"_qs;
    // Both notes are written as unsynced, so the form of the id is what separates them below: the
    // UUID was made on the device, while the number 12 is an id from the cloud.
    await(notes().upsertNote(note(uuid, u"ida"_qs, u"7"_qs, 0), false));
    await(notes().upsertNote(note(u"12"_qs, u"ida"_qs, u"7"_qs, 0), false));
    EXPECT_TRUE(await(notes().isLocalOnly(uuid)));
    EXPECT_FALSE(await(notes().isLocalOnly(u"12"_qs)));   // in the cloud, changed here
    // An id without a row answers false and does not throw.
    EXPECT_FALSE(await(notes().isLocalOnly(u"missing"_qs)));
    await(notes().softDelete(uuid));
    EXPECT_TRUE(await(notes().isLocalOnly(uuid)));        // a deleted row is still found by id
}

TEST_F(NoteLocalDataSourceTest, PhotoRowsKeepTheirDeviceCopyWhenTheCloudCopyArrives)
{
    await(photos().upsertPhoto(photo(u"p1"_qs, u"1"_qs, u"/tmp/a.jpg"_qs), false));
    auto row = await(photos().getPhotoRow(u"p1"_qs));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->remotePath, u"/tmp/a.jpg"_qs);       // the local file waits in remote_path
    EXPECT_FALSE(row->localPath.has_value());
    EXPECT_FALSE(row->isSynced);

    // From here remote_path holds the storage path in place of the local file, and the file on the
    // device is recorded separately in the local path.
    await(photos().markSynced(u"p1"_qs, u"ida/1/1.jpg"_qs));
    await(photos().setLocalPath(u"p1"_qs, u"/docs/note_photos/1.jpg"_qs));
    // The cloud copy carries no local path. It has to leave the stored one alone, or the photo
    // would be taken for one that still needs a download.
    await(photos().upsertFromRemote({photo(u"p1"_qs, u"1"_qs, u"ida/1/1.jpg"_qs)}));
    row = await(photos().getPhotoRow(u"p1"_qs));
    // This compares an optional with a string, so an unset local path would fail here too.
    EXPECT_EQ(row->localPath, u"/docs/note_photos/1.jpg"_qs);
    EXPECT_TRUE(row->isSynced);

    // Written again without a local path, the device copy is forgotten.
    await(photos().upsertPhoto(photo(u"p1"_qs, u"1"_qs, u"ida/1/1.jpg"_qs), true));
    EXPECT_FALSE(await(photos().getPhotoRow(u"p1"_qs))->localPath.has_value());
}

TEST_F(NoteLocalDataSourceTest, PhotoListsLeaveOutDeletedRowsAndFollowTheNote)
{
    // No note ids must give an empty result and not a failed query.
    EXPECT_TRUE(await(photos().getPhotosForNotes({})).isEmpty());
    await(photos().upsertPhoto(photo(u"p1"_qs, u"dev"_qs, u"a.jpg"_qs), false));
    await(photos().upsertPhoto(photo(u"p2"_qs, u"dev"_qs, u"b.jpg"_qs), false));
    await(photos().upsertPhoto(photo(u"p3"_qs, u"2"_qs, u"c.jpg"_qs), true));
    await(database().run([](db::DbSession &session) {
        // The photo() helper takes a path as a string, so the NULL is written with plain SQL. The
        // lookup below must turn it into an empty path.
        session.execute(u"UPDATE note_photos SET remote_path = NULL WHERE id = 'p3'"_qs, {}, {u"note_photos"_qs});
    }));
    await(photos().markDeleted(u"p2"_qs));

    auto byNote = await(photos().getPhotosForNotes({u"dev"_qs, u"2"_qs, u"none"_qs}));
    ASSERT_EQ(byNote.value(u"dev"_qs).size(), 1);
    EXPECT_EQ(byNote.value(u"2"_qs).front().photoPath, QString());
    // A note without photos gets no key at all, so callers have to read the map with value() or
    // contains().
    EXPECT_FALSE(byNote.contains(u"none"_qs));

    // Restored before the move, so both photos are live when they change notes. The count of 2
    // under note 41 at the end proves the restore as well as the move.
    await(photos().restore(u"p2"_qs));
    await(photos().moveToNote(u"dev"_qs, u"41"_qs));
    byNote = await(photos().getPhotosForNotes({u"dev"_qs, u"41"_qs}));
    EXPECT_FALSE(byNote.contains(u"dev"_qs));
    EXPECT_EQ(byNote.value(u"41"_qs).size(), 2);
}

TEST_F(NoteLocalDataSourceTest, PhotosNeedingADownloadAreTheLiveRemoteOnesOfTheGarden)
{
    await(notes().upsertNote(note(u"1"_qs, u"ida"_qs, u"7"_qs, 0), true));
    await(notes().upsertNote(note(u"2"_qs, u"ida"_qs, u"7"_qs, 0), true));
    await(notes().upsertNote(note(u"3"_qs, u"ida"_qs, u"8"_qs, 0), true));
    await(notes().softDelete(u"2"_qs));
    await(photos().upsertPhoto(photo(u"need"_qs, u"1"_qs, u"ida/1/a.jpg"_qs), true));
    // The extra argument is the local path, which marks this photo as already on the device.
    await(photos().upsertPhoto(photo(u"cached"_qs, u"1"_qs, u"ida/1/b.jpg"_qs), true, u"/docs/b.jpg"_qs));
    await(photos().upsertPhoto(photo(u"gone"_qs, u"1"_qs, u"ida/1/c.jpg"_qs), true));
    await(photos().markDeleted(u"gone"_qs));
    // Its note is soft-deleted but the photo row itself is live, and the list below does include
    // it: the deletion state of the note is not considered.
    await(photos().upsertPhoto(photo(u"ofDeletedNote"_qs, u"2"_qs, u"ida/2/d.jpg"_qs), true));
    await(photos().upsertPhoto(photo(u"otherGarden"_qs, u"3"_qs, u"ida/3/e.jpg"_qs), true));

    // Runs the query anew at each call, so it can be compared before and after the paths are
    // cleared. The ids are sorted because the order of the rows is not part of what is tested.
    const auto names = [&] {
        QStringList out;
        for (const db::NotePhotoRow &row : await(photos().rowsNeedingCacheForGarden(u"7"_qs)))
            out.append(row.id);
        out.sort();
        return out;
    };
    EXPECT_EQ(names(), (QStringList{u"need"_qs, u"ofDeletedNote"_qs}));
    await(photos().clearAllLocalPaths());
    // With its local path gone, "cached" needs a download again. "gone" stays out because it is
    // deleted, and "otherGarden" because its note is in garden 8.
    EXPECT_EQ(names(), (QStringList{u"cached"_qs, u"need"_qs, u"ofDeletedNote"_qs}));
}
