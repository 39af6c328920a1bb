// Container registrations of the photo services.
#include "app/startup/photo_wiring.h"

#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/note/note_local_data_source.h"
#include "infrastructure/db/local_drift_database.h"
#include "services/images/image_compression_helper.h"
#include "services/images/persistent_plant_image_cache.h"
#include "services/photos/drone_photo_storage_helper.h"
#include "services/photos/identification_photo_contribution_service.h"
#include "services/photos/note_photo_resolver.h"
#include "services/photos/note_photo_upload_service.h"
#include "services/photos/offline_prepare_service.h"
#include "services/photos/photo_storage_service.h"

#include <stdexcept>

namespace hortana::app {

namespace {

// Parameters are taken by value, so the coroutine frame keeps the client and both strings until
// the answer arrives, even if the caller's copies are gone by then. A missing cloud is reported
// through the task: the exception reaches whoever awaits it.
QCoro::Task<QString> signWith(std::shared_ptr<infrastructure::CloudService> cloud, QString bucket, QString path,
                              int seconds)
{
    if (!cloud)
        throw std::runtime_error("no cloud is configured");
    auto signing = cloud->createSignedUrl(bucket, path, seconds);
    co_return co_await std::move(signing);
}

// Each call makes a new data source, so the resolver and each prepare service own theirs, while
// the database behind them is the container's.
std::shared_ptr<infrastructure::NotePhotoLocalDataSource> notePhotoRows(ServiceLocator &sl)
{
    // The database stays in the container as long as the services holding this.
    const auto database = sl.get<infrastructure::db::LocalDriftDatabase>();
    // The data source works on a reference to the database. The deleter's captured pointer is
    // released only after the delete, so the reference holds until the data source is gone.
    return std::shared_ptr<infrastructure::NotePhotoLocalDataSource>(
        new infrastructure::NotePhotoLocalDataSource(*database),
        [database](infrastructure::NotePhotoLocalDataSource *p) { delete p; });
}

} // namespace

void registerPhotoServices(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud,
                           const QString &documentsDir)
{
    // The function is made with or without a cloud, and a null one throws only when an address is
    // to be signed. The resolver and the offline preparation can therefore be registered before
    // the check for a cloud below.
    const services::SignUrl sign = [cloud](QString bucket, QString path, int seconds) {
        return signWith(cloud, std::move(bucket), std::move(path), seconds);
    };
    // The folder is captured by value because the factory runs on the first request, long after
    // the caller's reference may have ended.
    services.registerLazySingleton<services::PhotoStorageService>(
        [documentsDir](ServiceLocator &) { return std::make_shared<services::PhotoStorageService>(documentsDir); });
    services.registerLazySingleton<services::ImageCompressionHelper>(
        [](ServiceLocator &) { return std::make_shared<services::ImageCompressionHelper>(); });
    services.registerLazySingleton<services::DronePhotoStorageHelper>(
        [documentsDir](ServiceLocator &) { return std::make_shared<services::DronePhotoStorageHelper>(documentsDir); });
    services.registerLazySingleton<services::PersistentPlantImageCache>(
        [documentsDir](ServiceLocator &) { return std::make_shared<services::PersistentPlantImageCache>(documentsDir); });
    // A temporary PhotoStorageService works out the folder, so asking for the resolver does not
    // build the container's own instance.
    services.registerLazySingleton<services::NotePhotoResolver>([documentsDir, sign](ServiceLocator &sl) {
        return std::make_shared<services::NotePhotoResolver>(
            notePhotoRows(sl), sign, services::PhotoStorageService(documentsDir).folder());
    });
    // Every dialog gets its own service and cancel flag.
    services.registerFactory<services::OfflinePrepareService>([documentsDir, sign](ServiceLocator &sl) {
        return std::make_shared<services::OfflinePrepareService>(
            notePhotoRows(sl), sign, services::PhotoStorageService(documentsDir).folder());
    });
    // The services below dereference the cloud when they are built, so without one they stay
    // unregistered and their users must allow for that.
    if (!cloud)
        return;
    services.registerLazySingleton<services::NotePhotoUploadService>(
        [cloud](ServiceLocator &) { return std::make_shared<services::NotePhotoUploadService>(*cloud); });
    // The contribution service shares the container's one upload service, and asking for it builds
    // that one too.
    services.registerLazySingleton<services::IdentificationPhotoContributionService>([cloud](ServiceLocator &sl) {
        // Looked up when a contribution runs: the notes repository may be registered later.
        auto notes = [&sl]() -> std::shared_ptr<domain::NoteRepository> {
            // The lookup goes through a reference to the container, which therefore has to outlive
            // the contributions. With no notes repository registered the answer is null.
            return sl.isRegistered<domain::NoteRepository>() ? sl.get<domain::NoteRepository>() : nullptr;
        };
        return std::make_shared<services::IdentificationPhotoContributionService>(
            *cloud, notes, sl.get<services::NotePhotoUploadService>());
    });
}

} // namespace hortana::app
