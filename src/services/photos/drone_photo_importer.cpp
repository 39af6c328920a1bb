// The drone photo import.
#include "services/photos/drone_photo_importer.h"

#include "application/layer/drone_layer_controller.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "services/photos/drone_file_helper.h"
#include "services/photos/drone_photo_storage_helper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include <stdexcept>

namespace hortana::services {

using domain::GardenLayer;
using domain::LatLng;
using domain::logger;

namespace {

// Free names are looked up in this bucket, so it has to be the one that uploads go to.
const QString photoBucket = QStringLiteral("note-photo");

QSize photoSize(const QString &file)
{
    // The header gives the size; Qt's allocation limit stays in force for what is decoded.
    QImageReader reader(file);
    const QSize size = reader.size();
    // An unreadable file and one with a zero side both come back as the invalid QSize(), so
    // callers need to test isValid() and nothing more. That also keeps zero out of the scale
    // division in importJpegWithWorldFile.
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

// The storage path itself when no object holds it, else the first of "_2", "_3", … that is free.
QCoro::Task<QString> freeStoragePath(QString path, infrastructure::CloudService &cloud)
{
    // The path must hold a folder: "7/roof.jpg" splits into folder "7", file "roof.jpg" and stem
    // "roof".
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = path.left(slash);
    const QString file = path.mid(slash + 1);
    const QString stem = file.chopped(4);  // the path always ends in ".jpg"
    infrastructure::StorageListOptions options;
    // One request is made, for up to 1000 entries; passing the stem as search term keeps that
    // limit for names that could collide.
    options.limit = 1000;
    options.search = stem;
    const nlohmann::ordered_json entries = co_await cloud.listObjects(photoBucket, folder, options);
    QSet<QString> taken;
    for (const auto &entry : entries) {
        // Entries without a text name are skipped, since reading the name from them would throw
        // and end the upload.
        if (entry.is_object() && entry.contains("name") && entry.at("name").is_string())
            taken.insert(QString::fromStdString(entry.at("name").get<std::string>()));
    }
    if (!taken.contains(file))
        co_return path;
    // With "roof.jpg" and "roof_2.jpg" taken, n = 2 fails and n = 3 gives "roof_3.jpg". The loop
    // ends because `taken` is finite.
    for (int n = 2;; ++n) {
        const QString candidate = stem + u'_' + QString::number(n) + u".jpg"_qs;
        if (!taken.contains(candidate))
            co_return folder + u'/' + candidate;
    }
}

} // namespace

// The cloud service and the storage helper are kept as references, so both must outlive the
// importer and an import still running.
DronePhotoImporter::DronePhotoImporter(OnLayerCreated onLayerCreated, OnPlaceByTap onPlaceByTap, qint64 gardenId,
                                       std::optional<QString> gardenName, infrastructure::CloudService &cloud,
                                       const DronePhotoStorageHelper &storage, Ui ui, QString temporaryFolder)
    : m_onLayerCreated(std::move(onLayerCreated)), m_onPlaceByTap(std::move(onPlaceByTap)), m_gardenId(gardenId),
      m_gardenName(std::move(gardenName)), m_cloud(cloud), m_storage(storage), m_ui(std::move(ui)),
      m_temporaryFolder(std::move(temporaryFolder))
{
}

QString DronePhotoImporter::privateTemporaryFolder(const QString &cacheFolder)
{
    const QString folder = QDir(cacheFolder).filePath(u"drone_import"_qs);
    QDir().mkpath(folder);
    // Set on each call, so a folder that already existed gets the same permissions as a new one.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

GardenLayer DronePhotoImporter::buildLayer(qint64 gardenId, LatLng position, const QString &title,
                                           const QString &storagePath, double scaleX, double scaleY, double rotation)
{
    GardenLayer::Fields f;
    f.gardenId = gardenId;
    f.type = u"drone_image"_qs;
    f.title = title;
    // The subtitle carries the storage path of the picture. handOver reads it back from here to
    // delete the picture when the layer is not stored.
    f.subtitle = storagePath;
    f.geodata = application::DroneLayerController::pointText(position.latitude, position.longitude);
    f.color = u"#FFFFFF"_qs;
    f.opacity = 0.8;
    f.scaleX = scaleX;
    f.scaleY = scaleY;
    f.rotation = rotation;
    f.displayOrder = 0;
    return GardenLayer(std::move(f));
}

void DronePhotoImporter::info(const QString &key) const
{
    if (m_ui.showMessage)
        m_ui.showMessage(key, false);
}

void DronePhotoImporter::error(const QString &key) const
{
    if (m_ui.showMessage)
        m_ui.showMessage(key, true);
}

// Asks for the kind of import and runs the matching branch; a closed dialog or another answer ends
// it silently. `choose` must be set, as it is called without the check that showMessage gets. The
// importer must live until this task ends, because the branches use its members after each wait.
QCoro::Task<void> DronePhotoImporter::importPhoto()
{
    const std::optional<QString> kind = co_await m_ui.choose(Dialog::importKind);
    if (!kind)
        co_return;
    if (*kind == u"exif"_qs)
        co_await importExifPhoto();
    else if (*kind == u"wld"_qs)
        co_await importJpegWithWorldFile();
    else if (*kind == u"manual"_qs)
        co_await importManualPhoto();
}

QCoro::Task<std::optional<PickedDroneImage>> DronePhotoImporter::pickJpeg()
{
    info(u"tSELECTING_PHOTO"_qs);
    std::optional<PickedDroneImage> picked = co_await DroneFileHelper::pickImage();
    if (!picked)
        co_return std::nullopt;
    // Only the name's ending counts, not the content.
    if (!DroneFileHelper::isJpeg(picked->name) && !DroneFileHelper::isJpeg(picked->path)) {
        // Refused just when neither name nor path has the ending, so a file whose path hides its
        // type still passes by its name.
        error(u"tONLY_JPEG_ALLOWED"_qs);
        co_return std::nullopt;
    }
    co_return picked;
}

QCoro::Task<void> DronePhotoImporter::importExifPhoto()
{
    const std::optional<PickedDroneImage> picked = co_await pickJpeg();
    if (!picked)
        co_return;
    info(u"tREADING_METADATA"_qs);
    // Read from the picked file and not from the shrunk copy, so the position does not depend on
    // tags surviving the compression.
    const std::optional<LatLng> position = DroneFileHelper::extractGpsFromJpeg(picked->path);
    const std::optional<PreparedPhoto> prepared = co_await compressPicked(picked->path, picked->name);
    if (!prepared)
        co_return;
    // The photo is already shrunk, so it goes straight to the taker instead of through placeByTap,
    // which would compress it again. From here on the taker owns the temporary file.
    if (!position) {
        info(u"tTAP_MAP_TO_PLACE_PHOTO"_qs);
        m_onPlaceByTap(*prepared);
        co_return;
    }
    co_await uploadAndHandOver(*prepared, *position, defaultScale, defaultScale, 0.0);
}

// Closing the dialog ends the import, choosing no world file shows an error, and a world file that
// gives no placement falls back to the tap. Nothing is compressed until the road is settled, so
// the early exits leave no temporary file behind.
QCoro::Task<void> DronePhotoImporter::importJpegWithWorldFile()
{
    const std::optional<PickedDroneImage> picked = co_await pickJpeg();
    if (!picked)
        co_return;
    const std::optional<QString> road = co_await m_ui.choose(Dialog::worldFileOrTap);
    if (!road)
        co_return;
    if (*road != u"wld"_qs) {
        co_await placeByTap(picked->path, picked->name);
        co_return;
    }
    const std::optional<QString> worldFile = co_await DroneFileHelper::pickWldFile();
    if (!worldFile) {
        error(u"tNO_WLD_SELECTED_ERROR"_qs);
        co_return;
    }
    const std::optional<WorldFilePlacement> placement = DroneFileHelper::extractWldData(*worldFile, picked->path);
    if (!placement) {
        co_await placeByTap(picked->path, picked->name);
        co_return;
    }
    // The placement does not carry the full pixel size, which is needed below to convert its
    // scales.
    const QSize full = photoSize(picked->path);
    if (!full.isValid())
        co_return;
    const std::optional<PreparedPhoto> prepared = co_await compressPicked(picked->path, picked->name);
    if (!prepared)
        co_return;
    // The world file describes the full-size pixels, the layer the shrunk ones.
    const double scaleX = placement->scaleX * full.width() / prepared->width;
    // If 3000 rows shrink to 1500, each remaining row covers twice the ground: -0.000001 becomes
    // -0.000002, with the sign kept. Centre and rotation do not depend on the pixel count and pass
    // through unchanged.
    const double scaleY = placement->scaleY * full.height() / prepared->height;
    co_await uploadAndHandOver(*prepared, placement->center, scaleX, scaleY, placement->rotation);
}

QCoro::Task<void> DronePhotoImporter::importManualPhoto()
{
    const std::optional<PickedDroneImage> picked = co_await pickJpeg();
    if (!picked)
        co_return;
    co_await placeByTap(picked->path, picked->name);
}

// Shared by the manual import and both tap cases of the world file import. The strings are taken
// by value so that the coroutine owns them across its waits.
QCoro::Task<void> DronePhotoImporter::placeByTap(QString file, QString name)
{
    const std::optional<PreparedPhoto> prepared = co_await compressPicked(file, name);
    if (!prepared)
        co_return;
    info(u"tTAP_MAP_TO_PLACE_PHOTO"_qs);
    m_onPlaceByTap(*prepared);
}

// Writes the shrunk copy that the later steps work on and leaves the picked file as it is. On
// success the caller owns the new file and must pass it on or remove it.
QCoro::Task<std::optional<DronePhotoImporter::PreparedPhoto>> DronePhotoImporter::compressPicked(QString file,
                                                                                                 QString name)
{
    info(u"tCOMPRESSING_PHOTO"_qs);
    const QString stamp = u"drone_"_qs + QString::number(QDateTime::currentMSecsSinceEpoch());
    // If "drone_5000.jpg" exists, the loop below tries "drone_5000_2.jpg", then
    // "drone_5000_3.jpg", so a waiting photo is not overwritten.
    QString target = QDir(m_temporaryFolder).filePath(stamp + u".jpg"_qs);
    // A photo still waiting for its tap may hold this millisecond's name.
    for (int n = 2; QFile::exists(target); ++n)
        target = QDir(m_temporaryFolder).filePath(stamp + u'_' + QString::number(n) + u".jpg"_qs);
    const std::optional<QString> written = DronePhotoStorageHelper::compressForUpload(file, target);
    if (!written) {
        error(u"tERROR_COMPRESS"_qs);
        co_return std::nullopt;
    }
    // Measured from the written file, because the world file import needs the real shrunk size to
    // convert its scales.
    const QSize size = photoSize(*written);
    if (!size.isValid()) {
        logger.error(u"Drone import: compressed image not decodable"_qs);
        // The caller gets none and never learns this path, so the file has to be removed here.
        QFile::remove(*written);
        co_return std::nullopt;
    }
    // The picked name travels along with the temporary file: it later becomes the layer's title
    // and goes into the storage path.
    co_return PreparedPhoto{*written, name, size.width(), size.height()};
}

// Static and fed by parameters alone, so a photo placed by tap can be uploaded without an
// importer. `cloud` and `storage` are references and must stay valid until the task ends.
QCoro::Task<std::optional<QString>> DronePhotoImporter::uploadAndCache(PreparedPhoto photo, qint64 gardenId,
                                                                       QString gardenName,
                                                                       infrastructure::CloudService &cloud,
                                                                       const DronePhotoStorageHelper &storage)
{
    const std::optional<infrastructure::CloudSession> session = cloud.auth().currentSession();
    // The user id goes into the storage path, so an empty one counts as not signed in.
    if (!session || session->user.id.isEmpty()) {
        logger.error(u"Drone import: no user logged in — cannot upload"_qs);
        co_return std::nullopt;
    }
    QString path = DronePhotoStorageHelper::buildStoragePath(gardenId, gardenName, photo.name, session->user.id);
    try {
        // A failed listing is treated like a failed upload: nothing is sent while it is unknown
        // whether the name is free.
        path = co_await freeStoragePath(path, cloud);
        co_await DronePhotoStorageHelper::uploadToCloud(photo.file, path, cloud);
    } catch (const std::exception &failure) {
        logger.error(u"Drone upload failed: "_qs + QString::fromUtf8(failure.what()) + u"\n"_qs,
                     QString::fromUtf8(failure.what()));
        // The temporary file stays on this way out and still belongs to the caller;
        // uploadAndHandOver removes it.
        co_return std::nullopt;
    }
    // A separate try, because the upload has already succeeded: a failed cache copy is logged and
    // must not turn the result into none.
    try {
        const QString cached = storage.localCacheFile(path);
        // QFile::copy does not overwrite, so an older file of that name would make it fail.
        QFile::remove(cached);
        if (!QFile::copy(photo.file, cached))
            throw std::runtime_error("the copy to " + cached.toStdString() + " failed");
    } catch (const std::exception &failure) {
        logger.debug(u"Drone import: local cache copy failed: "_qs + QString::fromUtf8(failure.what()));
    }
    // Uploaded and cached: the shrunk photo has no further use.
    QFile::remove(photo.file);
    // This may be a numbered name rather than the one first built, so the layer must store this
    // value.
    co_return path;
}

QCoro::Task<void> DronePhotoImporter::uploadAndHandOver(PreparedPhoto photo, LatLng position, double scaleX,
                                                        double scaleY, double rotation)
{
    const std::optional<QString> path =
        co_await uploadAndCache(photo, m_gardenId, m_gardenName.value_or(QString()), m_cloud, m_storage);
    if (!path) {
        QFile::remove(photo.file);
        error(u"tERROR_UPLOAD"_qs);
        co_return;
    }
    co_await handOver(buildLayer(m_gardenId, position, photo.name, *path, scaleX, scaleY, rotation),
                      m_onLayerCreated, m_cloud, m_storage, m_ui.showMessage);
}

QCoro::Task<bool> DronePhotoImporter::handOver(GardenLayer layer, OnLayerCreated onLayerCreated,
                                               infrastructure::CloudService &cloud,
                                               const DronePhotoStorageHelper &storage,
                                               std::function<void(const QString &key, bool error)> showMessage)
{
    // Stays empty both when the callback yields none and when it throws, so one branch below
    // handles both.
    std::optional<GardenLayer> stored;
    try {
        stored = co_await onLayerCreated(layer);
    } catch (const std::exception &failure) {
        logger.error(u"❌ Fehler beim Speichern des Drone-Layers: "_qs + QString::fromUtf8(failure.what()),
                     QString::fromUtf8(failure.what()));
    }
    // The clean-up stands outside the catch block because C++ allows no co_await inside a handler.
    // The message follows once the deletion has been awaited.
    if (!stored) {
        // No row names the picture: it would only take space in the bucket and the cache.
        co_await storage.deleteEverywhere(layer.fields().subtitle.value_or(QString()), cloud);
        if (showMessage)
            showMessage(u"tERROR_UPLOAD"_qs, true);
        co_return false;
    }
    if (showMessage)
        showMessage(u"tPHOTO_IMPORTED_SUCCESS"_qs, false);
    co_return true;
}

} // namespace hortana::services
