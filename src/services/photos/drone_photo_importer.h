// One import of an aerial photo onto a garden's map: the user chooses how it is placed (its
// EXIF GPS position, a world file, or a tap on the map), the photo is picked, shrunk,
// uploaded under a name no other photo holds, and the new drone layer is handed to the map
// page to be stored; a photo to be placed by tap is handed over before its upload.
#pragma once

#include "domain/garden/garden_layer.h"
#include "domain/map/lat_lng.h"
#include "services/photos/drone_file_helper.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

class DronePhotoStorageHelper;

class DronePhotoImporter final
{
public:
    static constexpr double defaultScale = 2.906e-7;

    enum class Dialog { importKind, worldFileOrTap };

    // The shrunk photo in the private temporary folder, the picked name and its pixel size.
    struct PreparedPhoto
    {
        QString file;
        QString name;
        int width = 0;
        int height = 0;
    };

    struct Ui
    {
        // The button chosen in the dialog ("exif", "wld", "manual"), none when closed.
        std::function<QCoro::Task<std::optional<QString>>(Dialog)> choose;
        // A translation key shown for 3 s; errors in red, the rest in blue grey.
        std::function<void(const QString &key, bool error)> showMessage;
    };

    // Stores the new layer and yields it as stored, or none when it was not stored.
    using OnLayerCreated = std::function<QCoro::Task<std::optional<domain::GardenLayer>>(domain::GardenLayer)>;
    // The photo now waits for a tap on the map; the taker removes the file once it is used or dropped.
    using OnPlaceByTap = std::function<void(PreparedPhoto)>;

    DronePhotoImporter(OnLayerCreated onLayerCreated, OnPlaceByTap onPlaceByTap, qint64 gardenId,
                       std::optional<QString> gardenName, infrastructure::CloudService &cloud,
                       const DronePhotoStorageHelper &storage, Ui ui, QString temporaryFolder);

    // Runs one import to its end; ordinary failures are shown, never thrown.
    [[nodiscard]] QCoro::Task<void> importPhoto();

    // Uploads the shrunk photo under the first free name of its storage path and copies it
    // into the local cache; the temporary file is removed once both are done. None (logged)
    // without a signed-in user or when the upload fails.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> uploadAndCache(PreparedPhoto photo, qint64 gardenId,
                                                                            QString gardenName,
                                                                            infrastructure::CloudService &cloud,
                                                                            const DronePhotoStorageHelper &storage);

    // Hands the new layer to be stored and says whether it was: success only once the row
    // exists; otherwise "tERROR_UPLOAD", and the uploaded picture and its cache copy go.
    [[nodiscard]] static QCoro::Task<bool> handOver(domain::GardenLayer layer, OnLayerCreated onLayerCreated,
                                                    infrastructure::CloudService &cloud,
                                                    const DronePhotoStorageHelper &storage,
                                                    std::function<void(const QString &key, bool error)> showMessage);

    // A private folder (mode 0700) for shrunk photos under `cacheFolder`, created when missing.
    [[nodiscard]] static QString privateTemporaryFolder(const QString &cacheFolder);

    // The new layer as the import builds it (no id, no mask, no brightness).
    [[nodiscard]] static domain::GardenLayer buildLayer(qint64 gardenId, domain::LatLng position, const QString &title,
                                                        const QString &storagePath, double scaleX, double scaleY,
                                                        double rotation = 0.0);

private:
    // The picked photo when it has a JPEG name; the refusal is shown.
    QCoro::Task<std::optional<PickedDroneImage>> pickJpeg();
    QCoro::Task<void> importExifPhoto();
    QCoro::Task<void> importJpegWithWorldFile();
    QCoro::Task<void> importManualPhoto();
    QCoro::Task<std::optional<PreparedPhoto>> compressPicked(QString file, QString name);
    QCoro::Task<void> placeByTap(QString file, QString name);
    QCoro::Task<void> uploadAndHandOver(PreparedPhoto photo, domain::LatLng position, double scaleX, double scaleY,
                                        double rotation);
    void info(const QString &key) const;
    void error(const QString &key) const;

    OnLayerCreated m_onLayerCreated;
    OnPlaceByTap m_onPlaceByTap;
    qint64 m_gardenId;
    std::optional<QString> m_gardenName;
    infrastructure::CloudService &m_cloud;
    const DronePhotoStorageHelper &m_storage;
    Ui m_ui;
    QString m_temporaryFolder;
};

} // namespace hortana::services
