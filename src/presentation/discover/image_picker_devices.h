// What the photo picker may offer: the camera only when the system lists one, and where a
// taken photo is written.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

#include <optional>

namespace hortana::presentation {

class ImagePickerDevices final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT)
    // Where the gallery opens: the user's pictures.
    Q_PROPERTY(QUrl picturesFolder READ picturesFolder CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static bool hasCamera();
    [[nodiscard]] static QUrl picturesFolder();
    // A scene's answer instead of the system's; none: the system's again.
    static void setCameraPresent(std::optional<bool> present);
    // A fresh file in the temporary folder for one taken photo.
    Q_INVOKABLE static QString captureFilePath();
};

} // namespace hortana::presentation
