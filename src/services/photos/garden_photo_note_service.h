// Filing a photo straight away as a new note of a garden or of one of its plants: pick,
// compress and hand the note with its photo to the note state, which stores and uploads it.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/note/note.h"
#include "services/images/image_compression_helper.h"
#include "services/photos/add_note_photo_service.h"

#include <QCoroTask>
#include <QDateTime>

#include <functional>
#include <optional>

namespace hortana::services {

// What the note state receives: the new note, the compressed file and where it goes.
struct GardenPhotoNoteRequest final
{
    domain::Note note;
    QString photoPath;
    QString storagePath;
    QString subtitle;
};

class GardenPhotoNoteService final
{
public:
    struct Page
    {
        // The source dialog; nothing when dismissed.
        std::function<QCoro::Task<std::optional<PhotoSource>>()> chooseSource;
        // The platform image picker; nothing when no image was picked.
        std::function<QCoro::Task<std::optional<QString>>(PhotoSource)> pickImage;
        // The signed-in user's id from the cloud session.
        std::function<std::optional<QString>()> userId;
        std::function<void(GardenPhotoNoteRequest)> addNote;
        // A floating message, already translated.
        std::function<void(QString)> showMessage;
        std::function<QString(QString)> translate;
        // The clock; the system's by default.
        std::function<QDateTime()> now;
    };

    explicit GardenPhotoNoteService(Page page, ImageCompressionHelper compression = ImageCompressionHelper());

    // True once the note was handed to the note state; every failure leaves no note behind.
    [[nodiscard]] QCoro::Task<bool> addGardenPhotoDirectly(qint64 gardenId, QString gardenName, bool fromHome = false,
                                                           std::optional<domain::GardenPlant> gardenPlant = std::nullopt);

    // "<user>/garden<id>/<garden>_<stamp>.jpg", or with a garden plant
    // "<user>/garden<id>/gp<gp id>-<latin>/<latin>-<variant>_<stamp>.jpg".
    [[nodiscard]] static QString storagePath(const QString &userId, qint64 gardenId, const QString &gardenName,
                                             const std::optional<domain::GardenPlant> &gardenPlant,
                                             const QString &stamp);
    // The new note of the photo, its title dated in UTC.
    [[nodiscard]] static domain::Note buildNote(const QString &userId, qint64 gardenId, const QString &gardenName,
                                                const std::optional<domain::GardenPlant> &gardenPlant,
                                                const QString &dateWord, const QDateTime &now);

private:
    [[nodiscard]] QCoro::Task<bool> run(qint64 gardenId, QString gardenName, bool fromHome,
                                        std::optional<domain::GardenPlant> gardenPlant);

    Page m_page;
    ImageCompressionHelper m_compression;
};

} // namespace hortana::services
