// Contributing identification photos.
#include "services/photos/identification_photo_contribution_service.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QFileInfo>
#include <QUuid>

namespace hortana::services {

using Json = nlohmann::ordered_json;

namespace {

// Built outside the coroutine (g++ 12 trips over braced JSON inside one).
Json contributionBody(qint64 plantId, std::optional<qint64> notePhotoId, const QString &sourcePath, const QString &organ)
{
    Json body = Json::object();
    body["plant_id"] = plantId;
    // The key is always sent, as JSON null when no photo record id is known.
    body["note_photo_id"] = notePhotoId ? Json(*notePhotoId) : Json();
    body["source_path"] = sourcePath.toStdString();
    body["organ"] = organ.toStdString();
    return body;
}

// The whole text must be a number: "42" gives 42, while "42a" and an empty text give none.
std::optional<qint64> decimalId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

} // namespace

IdentificationPhotoContributionService::IdentificationPhotoContributionService(
    infrastructure::CloudService &cloud, Notes notes, std::shared_ptr<NotePhotoUploadService> uploads,
    ImageCompressionHelper compression)
    : m_cloud(cloud), m_notes(std::move(notes)), m_uploads(std::move(uploads)), m_compression(std::move(compression))
{
}

// The name is only used to build the upload path, so a failed query, a missing row or a blank name
// doesn't stop the contribution. Garden 7 then goes by "garden7".
QCoro::Task<QString> IdentificationPhotoContributionService::gardenName(qint64 gardenId)
{
    const QString fallback = u"garden"_qs + QString::number(gardenId);
    try {
        auto query = infrastructure::CloudQuery::from(u"gardens"_qs).select(u"name"_qs).eq(u"id"_qs, gardenId).limit(1);
        auto reading = m_cloud.maybeSingle(std::move(query));
        const std::optional<Json> row = co_await std::move(reading);
        if (row && row->is_object() && row->contains("name") && (*row)["name"].is_string()) {
            // Trimming only serves the test for blank names; the name is returned as it was
            // stored.
            const QString name = QString::fromStdString((*row)["name"].get<std::string>());
            if (!name.trimmed().isEmpty())
                co_return name;
        }
    } catch (const std::exception &error) {
        domain::logger.debug(u"resolve garden name failed: "_qs + QString::fromUtf8(error.what()));
    }
    co_return fallback;
}

// Looks up the garden name once, then takes the photos strictly one after another through
// contributeOne. An empty list ends before any request is made.
QCoro::Task<void> IdentificationPhotoContributionService::contribute(domain::GardenPlant gardenPlant,
                                                                     QList<IdentificationPhoto> photos, QString userId)
{
    // contributeOne reads this id without a further test, so an unsaved garden plant has to stop
    // here.
    if (!gardenPlant.id()) {
        domain::logger.debug(u"Identification photo contribution skipped: the garden plant is not saved"_qs);
        co_return;
    }
    if (photos.isEmpty())
        co_return;
    const QString name = co_await gardenName(gardenPlant.gardenId());
    for (const IdentificationPhoto &photo : photos) {
        try {
            // The try block sits inside the loop, so an exception ends the work on this photo
            // only.
            co_await contributeOne(gardenPlant, photo, userId, name);
        } catch (const std::exception &error) {
            domain::logger.error(u"Identification photo contribution failed: "_qs + QString::fromUtf8(error.what()),
                                 QString::fromUtf8(error.what()));
        }
    }
}

// The order follows from what each step needs: the note gives the id for the photo record, the
// upload gives the storage path for both the record and the contribution, and the record gives the
// id sent along with the contribution.
QCoro::Task<void> IdentificationPhotoContributionService::contributeOne(domain::GardenPlant gardenPlant,
                                                                        IdentificationPhoto photo, QString userId,
                                                                        QString gardenName)
{
    if (!QFileInfo(photo.path).isFile()) {
        domain::logger.debug(u"Identification photo missing on disk: "_qs + photo.path);
        co_return;
    }
    // gardenPlant is a by-value parameter and lives in the coroutine frame, so plant stays valid
    // across the suspensions below.
    const domain::Plant &plant = gardenPlant.plant();
    // When compression gives nothing, the original file is uploaded instead.
    const QString upload =
        m_compression.compressImage(photo.path, ImageCompressionHelper::standardEdge, ImageCompressionHelper::standardTargetKb)
            .value_or(photo.path);

    // Asked for again with each photo and held by shared ownership, so the repository stays alive
    // until this photo is done. With none available, the exception is logged by contribute and the
    // next photo follows.
    std::shared_ptr<domain::NoteRepository> notes = m_notes ? m_notes() : nullptr;
    if (!notes)
        throw std::runtime_error("no note repository");
    domain::Note note;
    note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    note.userId = userId;
    note.title = plant.name_common();
    note.createdAt = QDateTime::currentDateTime();
    note.gardenId = QString::number(gardenPlant.gardenId());
    note.gardenPlantId = QString::number(*gardenPlant.id());
    note.plantId = QString::number(plant.plantId());
    auto adding = notes->addNote(note);
    const domain::Result<domain::Note> added = co_await std::move(adding);
    // Later steps need the id of the stored note, so a failed add ends this photo before anything
    // is uploaded.
    if (!added) {
        domain::logger.error(u"addNote for identification photo failed: "_qs + added.error()->toString());
        co_return;
    }
    // Taken from the returned note rather than from the one built above, so the photo record is
    // tied to the id the repository reports.
    const QString noteId = added->id;

    NotePhotoUploadMeta meta;
    meta.gardenId = gardenPlant.gardenId();
    meta.gardenName = gardenName;
    meta.gardenPlantId = gardenPlant.id();
    meta.latinName = plant.name_latin();
    meta.variant = gardenPlant.fields().variant;
    // m_uploads is used without a test and must not be null.
    auto uploading = m_uploads->uploadNotePhoto(upload, meta, userId);
    const std::optional<QString> storagePath = co_await std::move(uploading);
    // Without a storage path there is nothing to record or to contribute.
    if (!storagePath) {
        domain::logger.error(u"uploadNotePhoto returned null for identification photo"_qs);
        co_return;
    }

    // Stays empty when recording fails or the recorded id isn't a decimal number. The contribution
    // is still sent then, with a null note_photo_id, because the storage path alone names the
    // image.
    std::optional<qint64> notePhotoId;
    auto recording = notes->addNotePhotoWithMeta(*storagePath, noteId, plant.name_common());
    const domain::Result<domain::NotePhoto> recorded = co_await std::move(recording);
    if (recorded)
        notePhotoId = decimalId(recorded->id);
    else
        domain::logger.error(u"addNotePhotoWithMeta for identification photo failed: "_qs + recorded.error()->toString());

    // Handled here and not in contribute: the note and the upload are already done, so a failed
    // call is only a debug message.
    try {
        auto invoking = m_cloud.invokeFunction(u"contribute-plant-image"_qs,
                                               contributionBody(plant.plantId(), notePhotoId, *storagePath, photo.organ));
        co_await std::move(invoking);
        domain::logger.debug(u"contribute-plant-image invoked for plant %1 (%2)"_qs.arg(plant.plantId()).arg(photo.organ));
    } catch (const std::exception &error) {
        domain::logger.debug(u"contribute-plant-image edge invoke failed: "_qs + QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::services
