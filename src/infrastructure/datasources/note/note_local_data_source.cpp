// The local notes and note photos: writes, soft deletion and the list reads.
#include "infrastructure/datasources/note/note_local_data_source.h"

namespace hortana::infrastructure {

using db::DbSession;
using db::SqlValue;

namespace {

// Keeps notes and note photos as rows of the local database. Writes that change columns fill a
// companion with just those columns: one left unassigned keeps its value in an update, while an
// assigned nullopt clears it. Table, companion and ids are copied into a job, and the coroutine
// waits for the database to run it. Two marks steer the rest: is_synced separates rows still to be
// sent from those the cloud has, and deleted_at hides a row from the list reads while it stays in
// the table.
db::NotesCompanion noteCompanion(const domain::Note &note, bool synced)
{
    db::NotesCompanion row;
    row.id = note.id;
    row.userId = note.userId;
    row.title = note.title;
    row.content = note.note;
    row.createdAt = note.createdAt;
    row.lastModified = note.lastModified;
    row.pinned = note.pinned;
    row.isPublic = note.isPublic;
    row.notebookId = note.notebookId;
    row.gardenId = note.gardenId;
    row.gardenPlantId = note.gardenPlantId;
    row.plantId = note.plantId;
    row.animalId = note.animalId;
    row.gardenanimalId = note.gardenanimalId;
    // deletedAt stays unassigned for the callers to decide: upsertNote sets it to null, and
    // upsertFromRemote replaces the whole row, which drops an old mark.
    row.isSynced = synced;
    return row;
}

// Serves both tables and expects exactly one bound argument, the id.
QString idWhere()
{
    return u"\"id\" = ?"_qs;
}

} // namespace

// Tells the two kinds of id apart by parsing: "42" is a cloud id, while a UUID with its dashes
// fails to parse and counts as a device id. Empty text fails too and so counts as a device id.
bool NoteLocalDataSource::isDeviceId(const QString &noteId)
{
    bool isInteger = false;
    noteId.toLongLong(&isInteger);
    return !isInteger;
}

// The sync flag and the deletion mark have no place in the entity, so code that needs them must
// read the row itself, as isLocalOnly does.
domain::Note NoteLocalDataSource::rowToEntity(const db::NoteRow &row)
{
    domain::Note note;
    note.id = row.id;
    note.userId = row.userId;
    note.title = row.title;
    note.note = row.content;
    note.createdAt = row.createdAt;
    note.lastModified = row.lastModified;
    note.pinned = row.pinned;
    note.isPublic = row.isPublic;
    note.notebookId = row.notebookId;
    note.gardenId = row.gardenId;
    note.gardenPlantId = row.gardenPlantId;
    note.plantId = row.plantId;
    note.animalId = row.animalId;
    note.gardenanimalId = row.gardenanimalId;
    return note;
}

QCoro::Task<void> NoteLocalDataSource::upsertNote(domain::Note note, bool synced)
{
    db::NotesCompanion row = noteCompanion(note, synced);
    // Assigned rather than left out, since an unassigned column would keep the mark of a note
    // deleted earlier.
    row.deletedAt = std::nullopt;
    const db::NotesTable table = m_database.notes();
    auto job1 = m_database.run([table, row](DbSession &session) { session.insertOnConflictUpdate(table, row); });
    co_await std::move(job1);
}

// Leaves the row in place with a time in deleted_at, which getNotes filters out. A later
// upsertNote under the same id brings the note back.
QCoro::Task<void> NoteLocalDataSource::softDelete(QString noteId)
{
    db::NotesCompanion change;
    change.deletedAt = QDateTime::currentDateTime();
    // The deletion is itself a change the cloud has not seen, so a note synced before becomes
    // unsynced again.
    change.isSynced = false;
    const db::NotesTable table = m_database.notes();
    auto job2 = m_database.run([table, change, noteId](DbSession &session) {
        session.update(table, change, idWhere(), {SqlValue(noteId)});
    });
    co_await std::move(job2);
}

// Removes the row whether or not it carries a deletion mark, and leaves nothing behind from which
// a deletion could still be sent.
QCoro::Task<void> NoteLocalDataSource::hardDelete(QString noteId)
{
    const db::NotesTable table = m_database.notes();
    auto job3 = m_database.run([table, noteId](DbSession &session) {
        session.deleteWhere(table, idWhere(), {SqlValue(noteId)});
    });
    co_await std::move(job3);
}

QCoro::Task<bool> NoteLocalDataSource::isLocalOnly(QString noteId)
{
    const db::NotesTable table = m_database.notes();
    auto job4 = m_database.run([table, noteId](DbSession &session) {
        return session.getSingleOrNull(table, db::SelectQuery{idWhere(), {SqlValue(noteId)}, {}, {}});
    });
    const std::optional<db::NoteRow> row = co_await std::move(job4);
    // Both tests are needed: a cloud note "42" edited on the device is unsynced but does exist
    // elsewhere. An unknown id gives false, and a deletion mark makes no difference.
    co_return row && !row->isSynced && isDeviceId(row->id);
}

QCoro::Task<QList<domain::Note>> NoteLocalDataSource::getNotes(domain::NotesFilter filter, QString userId)
{
    db::SelectQuery query;
    // The placeholders are positional, so conditions and arguments must be added in the same
    // order.
    QStringList conditions{u"\"deleted_at\" IS NULL"_qs, u"\"user_id\" = ?"_qs};
    query.args.push_back(userId);
    // Adds a condition only for an id that is set. With garden "7" and plant "12" the clause ends
    // in "garden_id" = ? AND "plant_id" = ?, and the arguments are the user id, 7 and 12. Column
    // names come from the literals below, while the ids are bound and never become part of the SQL
    // text.
    const auto narrow = [&](const char *column, const std::optional<QString> &id) {
        if (!id)
            return;
        conditions.append(u"\"%1\" = ?"_qs.arg(QLatin1String(column)));
        query.args.push_back(*id);
    };
    narrow("garden_id", filter.gardenId);
    narrow("garden_plant_id", filter.gardenPlantId);
    narrow("plant_id", filter.plantId);
    narrow("gardenanimal_id", filter.gardenanimalId);
    query.where = conditions.join(u" AND "_qs);
    query.orderBy = u"\"pinned\" DESC, \"created_at\" DESC"_qs;
    const db::NotesTable table = m_database.notes();
    auto job5 = m_database.select(table, query);
    const std::vector<db::NoteRow> rows = co_await std::move(job5);
    QList<domain::Note> notes;
    notes.reserve(static_cast<qsizetype>(rows.size()));
    for (const db::NoteRow &row : rows)
        notes.append(rowToEntity(row));
    co_return notes;
}

QCoro::Task<void> NoteLocalDataSource::upsertFromRemote(QList<domain::Note> notes)
{
    if (notes.isEmpty())
        co_return;
    std::vector<db::NotesCompanion> rows;
    rows.reserve(static_cast<size_t>(notes.size()));
    for (const domain::Note &note : notes)
        rows.push_back(noteCompanion(note, true));
    // Replaces rows whole without looking at is_synced, so the given copy also wins over a local
    // edit not yet sent.
    auto job6 = m_database.batchInsert(m_database.notes(), std::move(rows), db::InsertMode::InsertOrReplace);
    co_await std::move(job6);
}

// --- photos ---

domain::NotePhoto NotePhotoLocalDataSource::rowToEntity(const db::NotePhotoRow &row)
{
    // The path shown is the remote one if set, else the device copy, else empty text.
    return {row.id, row.noteId, row.remotePath.value_or(row.localPath.value_or(QString())), row.subtitle,
            row.uploadTime, row.userId};
}

QCoro::Task<void> NotePhotoLocalDataSource::upsertPhoto(domain::NotePhoto photo, bool synced,
                                                        std::optional<QString> localPath,
                                                        std::optional<QString> remotePath)
{
    db::NotePhotosCompanion row;
    row.id = photo.id;
    row.noteId = photo.noteId;
    row.userId = photo.userId;
    row.subtitle = photo.subtitle;
    row.uploadTime = photo.uploadTime;
    // Assigned even when empty, so saving a photo without a local path forgets a device copy
    // recorded earlier.
    row.localPath = localPath;
    // A photo not yet uploaded may thus hold a device path in remote_path until markSynced
    // replaces it, which is why pendingUploadPaths reads both columns.
    row.remotePath = remotePath.value_or(photo.photoPath);
    row.isSynced = synced;
    row.deletedAt = std::nullopt;
    const db::NotePhotosTable table = m_database.notePhotos();
    auto job7 = m_database.run([table, row](DbSession &session) { session.insertOnConflictUpdate(table, row); });
    co_await std::move(job7);
}

// Records a finished upload. Path and flag change in one update, so no reader sees the row as
// synced with its former path. local_path is unassigned and stays, so the device copy remains
// usable.
QCoro::Task<void> NotePhotoLocalDataSource::markSynced(QString photoId, QString remotePath)
{
    db::NotePhotosCompanion change;
    change.remotePath = remotePath;
    change.isSynced = true;
    const db::NotePhotosTable table = m_database.notePhotos();
    auto job8 = m_database.run([table, change, photoId](DbSession &session) {
        session.update(table, change, idWhere(), {SqlValue(photoId)});
    });
    co_await std::move(job8);
}

// Leaves is_synced alone: where the device keeps its copy is nothing the cloud needs to know.
QCoro::Task<void> NotePhotoLocalDataSource::setLocalPath(QString photoId, QString localPath)
{
    db::NotePhotosCompanion change;
    change.localPath = localPath;
    const db::NotePhotosTable table = m_database.notePhotos();
    auto job9 = m_database.run([table, change, photoId](DbSession &session) {
        session.update(table, change, idWhere(), {SqlValue(photoId)});
    });
    co_await std::move(job9);
}

QCoro::Task<void> NotePhotoLocalDataSource::markDeleted(QString photoId)
{
    db::NotePhotosCompanion change;
    change.deletedAt = QDateTime::currentDateTime();
    // Makes the row count as unsent, so it also turns up in pendingUploadPaths.
    change.isSynced = false;
    const db::NotePhotosTable table = m_database.notePhotos();
    auto job10 = m_database.run([table, change, photoId](DbSession &session) {
        session.update(table, change, idWhere(), {SqlValue(photoId)});
    });
    co_await std::move(job10);
}

QCoro::Task<void> NotePhotoLocalDataSource::restore(QString photoId)
{
    db::NotePhotosCompanion change;
    // The assigned null clears the mark; is_synced keeps the value markDeleted gave it.
    change.deletedAt = std::nullopt;
    const db::NotePhotosTable table = m_database.notePhotos();
    auto job11 = m_database.run([table, change, photoId](DbSession &session) {
        session.update(table, change, idWhere(), {SqlValue(photoId)});
    });
    co_await std::move(job11);
}

// Deletes the table row only; an image file on the device is not touched here.
QCoro::Task<void> NotePhotoLocalDataSource::remove(QString photoId)
{
    const db::NotePhotosTable table = m_database.notePhotos();
    auto job12 = m_database.run([table, photoId](DbSession &session) {
        session.deleteWhere(table, idWhere(), {SqlValue(photoId)});
    });
    co_await std::move(job12);
}

QCoro::Task<void> NotePhotoLocalDataSource::moveToNote(QString fromNoteId, QString toNoteId)
{
    db::NotePhotosCompanion change;
    change.noteId = toNoteId;
    const db::NotePhotosTable table = m_database.notePhotos();
    auto job13 = m_database.run([table, change, fromNoteId](DbSession &session) {
        // Matches on the note, not the photo, so one statement moves all its photos, including
        // those marked deleted.
        session.update(table, change, u"\"note_id\" = ?"_qs, {SqlValue(fromNoteId)});
    });
    co_await std::move(job13);
}

// Gives the raw row, with local path, sync flag and deletion mark, which rowToEntity would drop.
// Photos marked deleted are found too.
QCoro::Task<std::optional<db::NotePhotoRow>> NotePhotoLocalDataSource::getPhotoRow(QString photoId)
{
    const db::NotePhotosTable table = m_database.notePhotos();
    auto job14 = m_database.run([table, photoId](DbSession &session) {
        return session.getSingleOrNull(table, db::SelectQuery{idWhere(), {SqlValue(photoId)}, {}, {}});
    });
    co_return co_await std::move(job14);
}

QCoro::Task<QHash<QString, QList<domain::NotePhoto>>> NotePhotoLocalDataSource::getPhotosForNotes(
    QStringList noteIds)
{
    QHash<QString, QList<domain::NotePhoto>> byNote;
    // Without ids the clause below would be an empty IN ().
    if (noteIds.isEmpty())
        co_return byNote;
    db::SelectQuery query;
    QStringList marks;
    // One placeholder per id: three ids give IN (?,?,?) with three bound arguments.
    for (const QString &id : noteIds) {
        marks.append(u"?"_qs);
        query.args.push_back(id);
    }
    query.where = u"\"note_id\" IN (%1) AND \"deleted_at\" IS NULL"_qs.arg(marks.join(u','));
    // The query sets no order, so callers can't rely on the order of the photos within a note.
    auto job15 = m_database.select(m_database.notePhotos(), query);
    const std::vector<db::NotePhotoRow> rows = co_await std::move(job15);
    for (const db::NotePhotoRow &row : rows)
        byNote[row.noteId].append(rowToEntity(row));
    co_return byNote;
}

QCoro::Task<void> NotePhotoLocalDataSource::upsertFromRemote(QList<domain::NotePhoto> photos)
{
    if (photos.isEmpty())
        co_return;
    const db::NotePhotosTable table = m_database.notePhotos();
    // One transaction covers the whole list: a failure midway stores none of the photos, and
    // local_path can't change between being read and written back.
    auto job16 = m_database.transaction([table, photos](DbSession &session) {
        for (const domain::NotePhoto &photo : photos) {
            const std::optional<db::NotePhotoRow> existing =
                session.getSingleOrNull(table, db::SelectQuery{idWhere(), {SqlValue(photo.id)}, {}, {}});
            db::NotePhotosCompanion row;
            row.id = photo.id;
            row.noteId = photo.noteId;
            row.userId = photo.userId;
            row.subtitle = photo.subtitle;
            row.uploadTime = photo.uploadTime;
            // The column is always assigned, so the stored value has to be read first; otherwise
            // each sync would forget the device copies. A photo new to the device starts without
            // one.
            row.localPath = existing ? existing->localPath : std::nullopt;
            row.remotePath = photo.photoPath;
            row.isSynced = true;
            // deletedAt is left unassigned, so a photo marked deleted on the device doesn't
            // reappear because the cloud still lists it.
            session.insertOnConflictUpdate(table, row);
        }
    });
    co_await std::move(job16);
}

QCoro::Task<std::vector<db::NotePhotoRow>> NotePhotoLocalDataSource::rowsNeedingCacheForGarden(QString gardenId)
{
    const db::NotePhotosTable table = m_database.notePhotos();
    auto job17 = m_database.run([table, gardenId](DbSession &session) {
        // A photo knows its garden only through its note, hence the join. Selecting p.* keeps the
        // note's columns of the same names, such as id, out of the mapped row. Only the photo's
        // deletion mark is tested, not the note's.
        const std::vector<db::ResultRow> rows = session.query(
            u"SELECT p.* FROM \"note_photos\" AS p INNER JOIN \"notes\" AS n ON n.\"id\" = p.\"note_id\" "
            "WHERE n.\"garden_id\" = ? AND p.\"local_path\" IS NULL AND p.\"remote_path\" IS NOT NULL "
            "AND p.\"deleted_at\" IS NULL"_qs,
            {SqlValue(gardenId)});
        std::vector<db::NotePhotoRow> photos;
        photos.reserve(rows.size());
        for (const db::ResultRow &row : rows)
            photos.push_back(table.map(row));
        return photos;
    });
    co_return co_await std::move(job17);
}

QCoro::Task<void> NotePhotoLocalDataSource::clearAllLocalPaths()
{
    db::NotePhotosCompanion change;
    change.localPath = std::nullopt;
    const db::NotePhotosTable table = m_database.notePhotos();
    // Without a condition the update reaches every row, photos not yet uploaded included;
    // clearUploadedLocalPaths is the one that spares those.
    auto job18 = m_database.run([table, change](DbSession &session) { session.update(table, change); });
    co_await std::move(job18);
}

QCoro::Task<QStringList> NotePhotoLocalDataSource::pendingUploadPaths()
{
    auto job = m_database.run([](DbSession &session) {
        QStringList paths;
        for (const db::ResultRow &row :
             session.query(u"SELECT \"local_path\", \"remote_path\" FROM \"note_photos\" WHERE \"is_synced\" = 0"_qs)) {
            for (int column = 0; column < row.size(); ++column) {
                // A NULL column holds no string and is skipped. A row with the same path in both
                // columns adds it twice, and a synced photo later marked deleted adds its storage
                // path, so the list is not purely device files.
                if (const QString *path = std::get_if<QString>(&row.at(column)); path && !path->isEmpty())
                    paths << *path;
            }
        }
        return paths;
    });
    co_return co_await std::move(job);
}

QCoro::Task<void> NotePhotoLocalDataSource::clearUploadedLocalPaths()
{
    db::NotePhotosCompanion change;
    change.localPath = std::nullopt;
    const db::NotePhotosTable table = m_database.notePhotos();
    // The condition is what protects unsent photos, whose device file may be the only copy.
    auto job = m_database.run(
        [table, change](DbSession &session) { session.update(table, change, u"\"is_synced\" = 1"_qs); });
    co_await std::move(job);
}

} // namespace hortana::infrastructure
