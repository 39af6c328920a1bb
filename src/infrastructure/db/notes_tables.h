// The local notes and note photos, with their synced flags and soft deletion.
#pragma once

#include "infrastructure/db/table_macros.h"

#define HORTANA_NOTES_COLUMNS(X)                                          \
    X(id, "id", TextColumn, NotNull, plain())                             \
    X(userId, "user_id", TextColumn, NotNull, plain())                    \
    X(title, "title", TextColumn, Nullable, plain())                      \
    X(content, "content", TextColumn, Nullable, plain())                  \
    X(createdAt, "created_at", DateTimeColumn, NotNull, plain())          \
    X(lastModified, "last_modified", DateTimeColumn, Nullable, plain())   \
    X(pinned, "pinned", BoolColumn, NotNull, dflt("0"))                   \
    X(isPublic, "is_public", BoolColumn, NotNull, dflt("0"))              \
    X(notebookId, "notebook_id", TextColumn, Nullable, plain())           \
    X(gardenId, "garden_id", TextColumn, Nullable, plain())               \
    X(gardenPlantId, "garden_plant_id", TextColumn, Nullable, plain())    \
    X(plantId, "plant_id", TextColumn, Nullable, plain())                 \
    X(animalId, "animal_id", TextColumn, Nullable, plain())               \
    X(gardenanimalId, "gardenanimal_id", TextColumn, Nullable, plain())   \
    X(isSynced, "is_synced", BoolColumn, NotNull, dflt("1"))              \
    X(deletedAt, "deleted_at", DateTimeColumn, Nullable, plain())

#define HORTANA_NOTE_PHOTOS_COLUMNS(X)                                \
    X(id, "id", TextColumn, NotNull, plain())                         \
    X(noteId, "note_id", TextColumn, NotNull, plain())                \
    X(userId, "user_id", TextColumn, NotNull, plain())                \
    X(subtitle, "subtitle", TextColumn, Nullable, plain())            \
    X(uploadTime, "upload_time", DateTimeColumn, NotNull, plain())    \
    X(localPath, "local_path", TextColumn, Nullable, plain())         \
    X(remotePath, "remote_path", TextColumn, Nullable, plain())       \
    X(isSynced, "is_synced", BoolColumn, NotNull, dflt("1"))          \
    X(deletedAt, "deleted_at", DateTimeColumn, Nullable, plain())

namespace hortana::infrastructure::db {

HORTANA_DB_DECLARE_ROW(NoteRow, HORTANA_NOTES_COLUMNS)
HORTANA_DB_DECLARE_COMPANION_WITH_ROWID(NotesCompanion, NoteRow, HORTANA_NOTES_COLUMNS)
HORTANA_DB_DECLARE_TABLE(NotesTable, NoteRow, NotesCompanion, HORTANA_NOTES_COLUMNS)

HORTANA_DB_DECLARE_ROW(NotePhotoRow, HORTANA_NOTE_PHOTOS_COLUMNS)
HORTANA_DB_DECLARE_COMPANION_WITH_ROWID(NotePhotosCompanion, NotePhotoRow, HORTANA_NOTE_PHOTOS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(NotePhotosTable, NotePhotoRow, NotePhotosCompanion, HORTANA_NOTE_PHOTOS_COLUMNS)

} // namespace hortana::infrastructure::db
