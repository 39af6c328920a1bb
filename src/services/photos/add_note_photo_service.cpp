// The add-photo flow of notes.
#include "services/photos/add_note_photo_service.h"

#include "domain/core/logger.h"
#include "services/photos/garden_context_resolver.h"

#include <QFileInfo>
#include <QUuid>

namespace hortana::services {

// Takes one photo for a note from the choice of source to the finished upload request. Everything
// that touches the screen goes through the page's callbacks, while storage and compression work on
// the picked file. The flow waits twice, for the source and for the image, and ends silently when
// either is cancelled. It runs on this object's members after each wait, so the service must
// outlive the task.
AddNotePhotoService::AddNotePhotoService(Page page, PhotoStorageService storage, ImageCompressionHelper compression)
    : m_page(std::move(page)), m_storage(std::move(storage)), m_compression(std::move(compression))
{
}

// The first text that is present and not empty wins, so a note titled "Pruning" on a plant with a
// Latin name shows the Latin name.
QString AddNotePhotoService::subtitleFor(const domain::Note &note, const GardenContextResult &context)
{
    if (context.plantLatin && !context.plantLatin->isEmpty())
        return *context.plantLatin;
    if (note.title && !note.title->isEmpty())
        return *note.title;
    if (context.gardenName && !context.gardenName->isEmpty())
        return *context.gardenName;
    return u"generalPhotoNote"_qs;
}

// The note is taken by value: the coroutine's frame keeps its own copy, where a reference could
// dangle across the waits.
QCoro::Task<void> AddNotePhotoService::pickAndAddPhoto(domain::Note note)
{
    auto choosing = m_page.chooseSource();
    const std::optional<PhotoSource> source = co_await std::move(choosing);
    if (!source)
        co_return;
    auto picking = m_page.pickImage(*source);
    const std::optional<QString> picked = co_await std::move(picking);
    // The page may have been closed while the picker was open.
    if (!picked || !m_page.isMounted())
        co_return;

    const QString photoId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::optional<QString> original;
    // Keeping the original is optional: on a failure `original` stays empty and the photo is still
    // added from its compressed form.
    try {
        original = m_storage.persistOriginal(photoId, *picked);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to persist original locally"_qs, QString::fromUtf8(error.what()));
    }

    const std::optional<QString> compressed = m_compression.compressImage(
        *picked, ImageCompressionHelper::standardEdge, ImageCompressionHelper::standardTargetKb);
    // Checked before the result, so that a closed page gets no failure message either.
    if (!m_page.isMounted())
        co_return;
    if (!compressed) {
        domain::logger.error(u"Image compression failed"_qs);
        m_page.showMessage(u"tFAILED_IMAGE_PROCESSING"_qs, {}, false);
        co_return;
    }

    const GardenContextResult context =
        GardenContextResolver::resolve(m_page.loadedGardens(), note.gardenId, note.gardenPlantId);
    NotePhotoUploadMeta meta;
    // Without a garden, or with one that has no id yet, the id sent is 0.
    meta.gardenId = context.garden && context.garden->id() ? *context.garden->id() : 0;
    meta.gardenName = context.gardenName.value_or(u"Unknown Garden"_qs);
    meta.gardenPlantId = context.gardenPlant ? context.gardenPlant->id() : std::nullopt;
    meta.latinName = context.plantLatin;
    meta.variant = context.variant;

    m_page.addPhoto({note.id, *compressed, original, subtitleFor(note, context), meta});
    // The size shown is the compressed file's: 1536 bytes read "1.5 KB".
    const QString size = QString::number(QFileInfo(*compressed).size() / 1024.0, 'f', 1) + u" KB"_qs;
    m_page.showMessage(u"tIMAGE_READY"_qs, {size}, true);
}

} // namespace hortana::services
