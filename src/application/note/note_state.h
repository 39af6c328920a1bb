// The states and events of the note bloc. Every state carries the notes shown.
#pragma once

#include "domain/note/note.h"
#include "domain/note/notes_filter.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <variant>

namespace hortana::application {

struct NoteInitial
{
    QList<domain::Note> notes;
    bool operator==(const NoteInitial &) const = default;
};
// Keeps the notes shown before.
struct NoteLoading
{
    QList<domain::Note> notes;
    bool operator==(const NoteLoading &) const = default;
};
struct NotesLoadSuccess
{
    QList<domain::Note> notes;
    // Garden-plant id -> storage path of the newest photo of its notes.
    QMap<qint64, QString> latestPhotoByGardenPlant;
    bool fromCache = false;
    bool operator==(const NotesLoadSuccess &) const = default;
};
// `message` is already translated.
struct NoteOperationSuccess
{
    QList<domain::Note> notes;
    QString message;
    bool operator==(const NoteOperationSuccess &) const = default;
};
struct NoteFailure
{
    QList<domain::Note> notes;
    QString message;
    bool operator==(const NoteFailure &) const = default;
};

using NoteState = std::variant<NoteInitial, NoteLoading, NotesLoadSuccess, NoteOperationSuccess, NoteFailure>;

[[nodiscard]] const QList<domain::Note> &notesOf(const NoteState &state);
// The newest photo per garden plant, by photo time; non-numeric garden-plant ids are skipped.
[[nodiscard]] QMap<qint64, QString> latestPhotoIndex(const QList<domain::Note> &notes);

struct LoadNotes
{
    domain::NotesFilter filter;
};
struct AddNoteRequested
{
    domain::Note note;
    QString photoPath;
    std::optional<QString> storagePath;
    std::optional<QString> subtitle;
    QStringList furtherPaths;
};
struct UpdateNoteRequested
{
    domain::Note note;
    QString photoPath;
    std::optional<QString> storagePath;
    QStringList photoIdsToDelete;
    std::optional<domain::NotesFilter> filter;
    std::optional<QString> subtitle;
    QStringList furtherPaths;
};
struct DeleteNoteRequested
{
    QString noteId;
};
struct DeletePhotoFromNote
{
    QString photoId;
    QString noteId;
};
struct TaskStatusChanged
{
    domain::NoteTask task;
    bool done = false;
};
struct AddPhotoToNoteWithMeta
{
    QString noteId;
    QString compressedPath;
    std::optional<QString> originalPath;
    std::optional<QString> subtitle;
    // What the photo upload needs to know of the picture (sizes, time, place).
    QVariantMap meta;
};

using NoteEvent = std::variant<LoadNotes, AddNoteRequested, UpdateNoteRequested, DeleteNoteRequested,
                               DeletePhotoFromNote, TaskStatusChanged, AddPhotoToNoteWithMeta>;

} // namespace hortana::application
