// The note bloc: the notes of the signed-in user, their tasks' reminders and photos.
#pragma once

#include "application/core/state_holder.h"
#include "application/core/task_reminders.h"
#include "application/note/note_state.h"
#include "domain/core/text_lookup.h"
#include "domain/repositories/note_repository.h"

#include <functional>

namespace hortana::infrastructure {
class NotePhotoLocalDataSource;
}

namespace hortana::application {

class NoteBloc final : public Bloc<NoteEvent, NoteState>
{
    Q_OBJECT

public:
    // Uploads a prepared photo for the user; the storage path, or none when it failed.
    using PhotoUpload = std::function<QCoro::Task<std::optional<QString>>(QVariantMap meta, QString compressedPath,
                                                                          QString userId)>;

    struct Dependencies
    {
        domain::NoteRepository *notes = nullptr;
        TaskReminders reminders;
        std::function<QString()> userId;
        // The connectivity service's current status.
        std::function<bool()> isOnline;
        domain::TextLookup translate;
        PhotoUpload uploadPhoto;
        infrastructure::NotePhotoLocalDataSource *photos = nullptr;
    };

    explicit NoteBloc(Dependencies dependencies, QObject *parent = nullptr);

signals:
    // A `LoadNotes` has run to its end, also when its list equalled the one held (and no
    // state followed) or it failed.
    void loadFinished();
    // An `AddNoteRequested` of the note with this id has run to its end: stored (its photos
    // attached or their failures in `message`), or not stored, with the failure's message.
    void addFinished(const QString &noteId, bool stored, const QString &message);

protected:
    [[nodiscard]] QCoro::Task<> onEvent(NoteEvent event) override;

private:
    QCoro::Task<> onLoad(domain::NotesFilter filter);
    QCoro::Task<> onAdd(AddNoteRequested request);
    QCoro::Task<> onUpdate(UpdateNoteRequested request);
    QCoro::Task<> onDelete(QString noteId);
    QCoro::Task<> onDeletePhoto(QString photoId);
    QCoro::Task<> onTaskStatus(domain::NoteTask task, bool done);
    QCoro::Task<> onAddPhotoWithMeta(AddPhotoToNoteWithMeta request);
    // Adds each further photo under its own storage path, recording failures with `prefix`.
    QCoro::Task<> addFurtherPhotos(QString noteId, QString userId, QStringList paths, QString prefix,
                                   QStringList *records);
    [[nodiscard]] QString tr(const QString &key) const;
    [[nodiscard]] QString userId() const { return m_deps.userId ? m_deps.userId() : QString(); }
    [[nodiscard]] bool online() const { return !m_deps.isOnline || m_deps.isOnline(); }
    void failWith(const QString &message);

    Dependencies m_deps;
    // The latest added note that was stored, and the latest whose outcome was told.
    QString m_storedAdd;
    QString m_reportedAdd;
};

} // namespace hortana::application
