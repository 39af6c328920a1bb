// The device copy of notes and note photos in the local tables notes and note_photos.
#pragma once

#include "domain/note/note.h"
#include "domain/note/notes_filter.h"
#include "infrastructure/db/local_drift_database.h"

#include <QCoroTask>

#include <QHash>
#include <QList>

#include <optional>

namespace hortana::infrastructure {

class NoteLocalDataSource final
{
public:
    explicit NoteLocalDataSource(db::LocalDriftDatabase &database) : m_database(database) {}

    // Insert-or-update of every column; clears a deletion mark.
    [[nodiscard]] QCoro::Task<void> upsertNote(domain::Note note, bool synced);
    [[nodiscard]] QCoro::Task<void> softDelete(QString noteId);
    [[nodiscard]] QCoro::Task<void> hardDelete(QString noteId);
    // True while the note exists only on this device: not synced, under a device id.
    [[nodiscard]] QCoro::Task<bool> isLocalOnly(QString noteId);
    // The live notes of `userId` that match the filter's ids, pinned first, newest first.
    [[nodiscard]] QCoro::Task<QList<domain::Note>> getNotes(domain::NotesFilter filter, QString userId);
    // Cloud copies replace the rows of their ids, synced and live; one batch.
    [[nodiscard]] QCoro::Task<void> upsertFromRemote(QList<domain::Note> notes);

    [[nodiscard]] static domain::Note rowToEntity(const db::NoteRow &row);
    // A device id is a UUID; the cloud's ids are integers.
    [[nodiscard]] static bool isDeviceId(const QString &noteId);

private:
    db::LocalDriftDatabase &m_database;
};

class NotePhotoLocalDataSource final
{
public:
    explicit NotePhotoLocalDataSource(db::LocalDriftDatabase &database) : m_database(database) {}

    // Insert-or-update; without a remote path the photo's path is stored as remote_path,
    // without a local path local_path is cleared.
    [[nodiscard]] QCoro::Task<void> upsertPhoto(domain::NotePhoto photo, bool synced,
                                                std::optional<QString> localPath = std::nullopt,
                                                std::optional<QString> remotePath = std::nullopt);
    [[nodiscard]] QCoro::Task<void> markSynced(QString photoId, QString remotePath);
    [[nodiscard]] QCoro::Task<void> setLocalPath(QString photoId, QString localPath);
    // Hides the photo from every list read at once; the row stays until removed.
    [[nodiscard]] QCoro::Task<void> markDeleted(QString photoId);
    // Undoes markDeleted.
    [[nodiscard]] QCoro::Task<void> restore(QString photoId);
    [[nodiscard]] QCoro::Task<void> remove(QString photoId);
    // Points the photos of a note stored under its device id at its cloud id.
    [[nodiscard]] QCoro::Task<void> moveToNote(QString fromNoteId, QString toNoteId);
    [[nodiscard]] QCoro::Task<std::optional<db::NotePhotoRow>> getPhotoRow(QString photoId);
    // One query for all notes; notes without live photos have no entry.
    [[nodiscard]] QCoro::Task<QHash<QString, QList<domain::NotePhoto>>> getPhotosForNotes(QStringList noteIds);
    // Cloud copies win; a recorded device copy (local_path) and a deletion mark stay.
    [[nodiscard]] QCoro::Task<void> upsertFromRemote(QList<domain::NotePhoto> photos);
    // Live photos of the garden's notes that have a remote path and no device copy yet.
    [[nodiscard]] QCoro::Task<std::vector<db::NotePhotoRow>> rowsNeedingCacheForGarden(QString gardenId);
    [[nodiscard]] QCoro::Task<void> clearAllLocalPaths();
    // The files of photos not yet in the cloud (their local and device paths): the only copy there is.
    [[nodiscard]] QCoro::Task<QStringList> pendingUploadPaths();
    // Forgets the device copies of photos already in the cloud; those not yet uploaded keep theirs.
    [[nodiscard]] QCoro::Task<void> clearUploadedLocalPaths();

    [[nodiscard]] static domain::NotePhoto rowToEntity(const db::NotePhotoRow &row);

private:
    db::LocalDriftDatabase &m_database;
};

} // namespace hortana::infrastructure
