// The cloud side of notes: the tables notes, noteTasks, notesPhotos and notePermissions,
// the bucket of note photos, and the preference copy of the last notes read.
#pragma once

#include "domain/note/notes_filter.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/outbox/outbox_exceptions.h"
#include "infrastructure/models/note/note_model.h"
#include "infrastructure/preferences/key_value_store.h"

#include <QCoroTask>

#include <functional>

namespace hortana::infrastructure {

// Every operation throws ServerException on failure.
class NoteRemoteDataSource
{
public:
    virtual ~NoteRemoteDataSource() = default;

    [[nodiscard]] virtual QCoro::Task<QList<NoteModel>> getNotes(domain::NotesFilter filter) = 0;
    [[nodiscard]] virtual QCoro::Task<NoteModel> addNote(NoteModel model) = 0;
    [[nodiscard]] virtual QCoro::Task<NoteModel> updateNote(NoteModel model) = 0;
    [[nodiscard]] virtual QCoro::Task<void> deleteNote(QString noteId) = 0;
    [[nodiscard]] virtual QCoro::Task<NoteTaskModel> addOrUpdateNoteTask(NoteTaskModel model) = 0;
    [[nodiscard]] virtual QCoro::Task<NotePhotoModel> addNotePhoto(QString noteId, QString localFilePath,
                                                                   QString userId,
                                                                   std::optional<QString> subtitle = std::nullopt,
                                                                   std::optional<QString> recommendedPath = std::nullopt) = 0;
    [[nodiscard]] virtual QCoro::Task<NotePhotoModel> addNotePhotoWithMeta(QString storagePath, QString noteId,
                                                                           std::optional<QString> subtitle) = 0;
    [[nodiscard]] virtual QCoro::Task<void> deleteNotePhoto(QString photoId) = 0;
};

class NoteSupabaseDataSource final : public NoteRemoteDataSource
{
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char *cacheKey = "cached_notes";
    // Whose notes "cached_notes" holds: another user's copy is never answered.
    static constexpr const char *cacheOwnerKey = "cached_notes_user_id";

    // `isOnline` is the connectivity cubit's flag, `userCubitId` the user cubit's id.
    NoteSupabaseDataSource(CloudService &cloud, KeyValueStore &preferences, std::function<bool()> isOnline,
                           std::function<QString()> userCubitId, QString bucket = u"note-photo"_qs);

    [[nodiscard]] QCoro::Task<QList<NoteModel>> getNotes(domain::NotesFilter filter) override;
    [[nodiscard]] QCoro::Task<NoteModel> addNote(NoteModel model) override;
    [[nodiscard]] QCoro::Task<NoteModel> updateNote(NoteModel model) override;
    [[nodiscard]] QCoro::Task<void> deleteNote(QString noteId) override;
    [[nodiscard]] QCoro::Task<NoteTaskModel> addOrUpdateNoteTask(NoteTaskModel model) override;
    [[nodiscard]] QCoro::Task<NotePhotoModel> addNotePhoto(QString noteId, QString localFilePath, QString userId,
                                                           std::optional<QString> subtitle = std::nullopt,
                                                           std::optional<QString> recommendedPath = std::nullopt) override;
    [[nodiscard]] QCoro::Task<NotePhotoModel> addNotePhotoWithMeta(QString storagePath, QString noteId,
                                                                   std::optional<QString> subtitle) override;
    [[nodiscard]] QCoro::Task<void> deleteNotePhoto(QString photoId) override;

    // A notes row with its embedded "noteTasks", "notesPhotos" and "users".
    [[nodiscard]] static NoteModel rowToModel(const Json &row);
    // The storage object name of an upload: milliseconds since the epoch and the extension.
    [[nodiscard]] static QString photoFileName(const QString &localFilePath, qint64 epochMillis);

private:
    [[nodiscard]] QString sessionUserId() const;
    void saveNotesToCache(const Json &rows, const QString &userId);
    [[nodiscard]] QList<NoteModel> getNotesFromCache() const;
    [[nodiscard]] QCoro::Task<QList<NoteModel>> readNotes(domain::NotesFilter filter);

    CloudService &m_cloud;
    KeyValueStore &m_preferences;
    std::function<bool()> m_isOnline;
    std::function<QString()> m_userCubitId;
    QString m_bucket;
};

} // namespace hortana::infrastructure
