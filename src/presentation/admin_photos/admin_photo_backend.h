// What the admins' picture tools reach outside themselves: the cloud, the photo
// compression, the clock, picture downloads and waits; a test scene installs its own.
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

struct PictureAnswer
{
    int status = 0;
    // Header names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    // Set when no answer came at all.
    QString failure;
};

struct AdminPhotoBackend
{
    std::shared_ptr<infrastructure::CloudService> cloud;
    // A compressed copy of the photo file (1024 px, 350 KB), none when compression gave none.
    std::function<std::optional<QString>(const QString &)> compress;
    std::function<qint64()> nowMs;
    // The signed-in user's id, empty without a session.
    std::function<QString()> userId;
    std::function<QCoro::Task<PictureAnswer>(QString address, QByteArray userAgent)> get;
    std::function<QCoro::Task<>(int ms)> wait;

    // The installed backend, else the app's.
    [[nodiscard]] static AdminPhotoBackend current();
    static void install(std::optional<AdminPhotoBackend> backend);
};

} // namespace hortana::presentation
