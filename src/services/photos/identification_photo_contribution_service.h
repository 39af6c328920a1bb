// Attaches the photos of a plant identification to the garden plant that was
// added from it, as note photos, and offers each to the shared plant image
// collection through the edge function "contribute-plant-image".
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/repositories/note_repository.h"
#include "services/images/image_compression_helper.h"
#include "services/photos/note_photo_upload_service.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

struct IdentificationPhoto final
{
    QString path;
    // The organ chosen for identification; "auto" when none was chosen.
    QString organ = QStringLiteral("auto");
};

class IdentificationPhotoContributionService final
{
public:
    using Notes = std::function<std::shared_ptr<domain::NoteRepository>()>;

    IdentificationPhotoContributionService(infrastructure::CloudService &cloud, Notes notes,
                                           std::shared_ptr<NotePhotoUploadService> uploads,
                                           ImageCompressionHelper compression = ImageCompressionHelper());

    // One note, one upload and one contribution per photo, one photo after the other;
    // a failing photo is logged and the next follows. Never fails.
    [[nodiscard]] QCoro::Task<void> contribute(domain::GardenPlant gardenPlant, QList<IdentificationPhoto> photos,
                                               QString userId);

private:
    [[nodiscard]] QCoro::Task<QString> gardenName(qint64 gardenId);
    [[nodiscard]] QCoro::Task<void> contributeOne(domain::GardenPlant gardenPlant, IdentificationPhoto photo,
                                                  QString userId, QString gardenName);

    infrastructure::CloudService &m_cloud;
    Notes m_notes;
    std::shared_ptr<NotePhotoUploadService> m_uploads;
    ImageCompressionHelper m_compression;
};

} // namespace hortana::services
