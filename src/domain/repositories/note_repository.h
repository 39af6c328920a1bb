// Notes and tasks with their photos, local first with the cloud behind.
#pragma once

#include "domain/core/result.h"
#include "domain/note/note.h"
#include "domain/note/note_photo.h"
#include "domain/note/note_task.h"
#include "domain/note/notes_filter.h"

#include <QCoroTask>

#include <QList>

#include <optional>

namespace hortana::domain {

class NoteRepository
{
public:
    virtual ~NoteRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<QList<Note>>> getNotes(NotesFilter filter) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<Note>>> getCachedNotes(NotesFilter filter) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Note>> addNote(Note note) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Note>> updateNote(Note note) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> deleteNote(QString noteId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<NoteTask>> updateNoteTask(NoteTask task) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<NotePhoto>> addNotePhoto(
        QString noteId, QString localFilePath, QString userId, std::optional<QString> recommendedStoragePath = {},
        std::optional<QString> subtitle = {}, std::optional<QString> prePhotoId = {}) = 0;
    // A photo already uploaded to `storagePath`.
    [[nodiscard]] virtual QCoro::Task<Result<NotePhoto>> addNotePhotoWithMeta(QString storagePath, QString noteId,
                                                                              std::optional<QString> subtitle = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> deleteNotePhoto(QString photoId) = 0;
};

} // namespace hortana::domain
