// Notes, tasks and photos: written on the device first, sent to the cloud when online
// or queued in the outbox; read from the cloud with the device copy as fallback.
#pragma once

#include "domain/repositories/note_repository.h"
#include "infrastructure/datasources/note/note_local_data_source.h"
#include "infrastructure/datasources/note/note_remote_data_source.h"
#include "infrastructure/repositories/note/note_outbox.h"

#include <functional>

namespace hortana::infrastructure {

class NoteMultisourceRepositoryImpl final : public domain::NoteRepository
{
public:
    // How the repository learns about the connection: the current status, and one probe.
    struct Connectivity
    {
        std::function<bool()> isOnline;
        std::function<QCoro::Task<bool>()> probe;
    };

    // `signedInUserId` gives the id of the signed-in user (empty without one).
    NoteMultisourceRepositoryImpl(NoteRemoteDataSource &remote, NoteLocalDataSource &local,
                                  NotePhotoLocalDataSource &photos, NoteOutbox &outbox, Connectivity connectivity,
                                  std::function<QString()> signedInUserId);

    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Note>>> getNotes(domain::NotesFilter filter) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Note>>> getCachedNotes(domain::NotesFilter filter) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Note>> addNote(domain::Note note) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Note>> updateNote(domain::Note note) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> deleteNote(QString noteId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::NoteTask>> updateNoteTask(domain::NoteTask task) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::NotePhoto>> addNotePhoto(
        QString noteId, QString localFilePath, QString userId, std::optional<QString> recommendedStoragePath = {},
        std::optional<QString> subtitle = {}, std::optional<QString> prePhotoId = {}) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::NotePhoto>> addNotePhotoWithMeta(
        QString storagePath, QString noteId, std::optional<QString> subtitle = {}) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> deleteNotePhoto(QString photoId) override;

private:
    [[nodiscard]] QCoro::Task<domain::Note> addNoteSteps(domain::Note note);
    [[nodiscard]] QCoro::Task<domain::Note> updateNoteSteps(domain::Note note);
    [[nodiscard]] QCoro::Task<void> deleteNoteSteps(QString noteId);
    [[nodiscard]] bool belongsToAnotherUser(const domain::Note &note) const;

    NoteRemoteDataSource &m_remote;
    NoteLocalDataSource &m_local;
    NotePhotoLocalDataSource &m_photos;
    NoteOutbox &m_outbox;
    Connectivity m_connectivity;
    std::function<QString()> m_signedInUserId;
};

} // namespace hortana::infrastructure
