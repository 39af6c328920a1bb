// Camera presence and capture files.
#include "presentation/discover/image_picker_devices.h"

#include "services/device/temporary_folder.h"

#include <QDateTime>
#include <QDir>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QStandardPaths>

namespace hortana::presentation {

namespace {

// Tells the photo picker whether there is a camera, where pictures lie and where to write a
// capture; the static below overrides the system's camera list while it holds a value.
std::optional<bool> &cameraPresence()
{
    static std::optional<bool> value;
    return value;
}

} // namespace

bool ImagePickerDevices::hasCamera()
{
    // This tests whether a value is set, not the value, so an installed false hides a camera the
    // system does list.
    if (cameraPresence())
        return *cameraPresence();
    return !QMediaDevices::videoInputs().isEmpty();
}

QUrl ImagePickerDevices::picturesFolder()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

void ImagePickerDevices::setCameraPresent(std::optional<bool> value)
{
    cameraPresence() = value;
}

QString ImagePickerDevices::captureFilePath()
{
    return QDir(services::temporaryFolder()).filePath(u"hortana_capture_%1.jpg"_qs.arg(QDateTime::currentMSecsSinceEpoch()));
}

} // namespace hortana::presentation
