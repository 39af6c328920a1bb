// The add-photo flow of a note's detail page: pick, keep the original,
// compress, find the garden context and hand the upload to the note state.
#pragma once

#include "domain/garden/garden.h"
#include "domain/note/note.h"
#include "services/images/image_compression_helper.h"
#include "services/photos/garden_context_resolver.h"
#include "services/photos/note_photo_upload_service.h"
#include "services/photos/photo_storage_service.h"

#include <QCoroTask>

#include <QStringList>

#include <functional>
#include <optional>

namespace hortana::services {

enum class PhotoSource { camera, gallery };

// What the note state receives: it uploads the compressed file and records the photo.
struct AddPhotoToNoteWithMeta final
{
    QString noteId;
    QString compressedPath;
    std::optional<QString> originalPath;
    QString subtitle;
    NotePhotoUploadMeta meta;
};

class AddNotePhotoService final
{
public:
    // What the page offers the flow.
    struct Page
    {
        // The source dialog ("tSELECT_PHOTO_SOURCE" with "tCAMERA" and "tGALLERY"); nothing when dismissed.
        std::function<QCoro::Task<std::optional<PhotoSource>>()> chooseSource;
        // The platform image picker; nothing when no image was picked.
        std::function<QCoro::Task<std::optional<QString>>(PhotoSource)> pickImage;
        // False once the page is gone.
        std::function<bool()> isMounted;
        // The garden list when the garden state holds a loaded one.
        std::function<std::optional<QList<domain::Garden>>()> loadedGardens;
        std::function<void(AddPhotoToNoteWithMeta)> addPhoto;
        // A floating message: translation key, positional arguments, success colour.
        std::function<void(QString, QStringList, bool)> showMessage;
    };

    AddNotePhotoService(Page page, PhotoStorageService storage, ImageCompressionHelper compression = ImageCompressionHelper());

    [[nodiscard]] QCoro::Task<void> pickAndAddPhoto(domain::Note note);

    // The garden plant's Latin name, else the note title, else the garden name, else "generalPhotoNote".
    [[nodiscard]] static QString subtitleFor(const domain::Note &note, const GardenContextResult &context);

private:
    Page m_page;
    PhotoStorageService m_storage;
    ImageCompressionHelper m_compression;
};

} // namespace hortana::services
