// The app's own picture-tool backend.
#include "presentation/admin_photos/admin_photo_backend.h"

#include "infrastructure/cloud/cloud_service.h"
#include "presentation/admin/admin_cloud.h"
#include "presentation/core/app_state_access.h"
#include "services/images/image_compression_helper.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoroTimer>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace hortana::presentation {

namespace {

// Holds the backend that install() sets and current() looks for. As a local static it is built on
// first use, whatever the start order of other files.
std::optional<AdminPhotoBackend> &installedBackend()
{
    static std::optional<AdminPhotoBackend> backend;
    return backend;
}

// The address and agent come by value, so the coroutine owns them while it waits for the network.
QCoro::Task<PictureAnswer> getPicture(QString address, QByteArray userAgent)
{
    // One manager serves all downloads and is never deleted, so it outlives every reply.
    static QNetworkAccessManager *network = new QNetworkAccessManager();
    QNetworkRequest request{QUrl(address)};
    request.setRawHeader("User-Agent", userAgent);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    std::unique_ptr<QNetworkReply> reply(network->get(request));
    QNetworkReply *pending = reply.get();
    co_await pending;
    PictureAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Lower-case names let callers look up "retry-after" however the server wrote it; of a
    // repeated header the last value inserted stays.
    for (const auto &[name, value] : reply->rawHeaderPairs())
        answer.headers.insert(name.toLower(), value);
    // Without an HTTP status the attribute converts to 0, which means no answer came. A 404 is an
    // answer: it keeps its body and leaves `failure` empty.
    if (answer.status == 0)
        answer.failure = reply->errorString();
    else
        answer.body = reply->readAll();
    co_return answer;
}

QCoro::Task<> waitFor(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

} // namespace

// Returns a copy, so a run that holds it keeps the same backend even when install() is called
// meanwhile.
AdminPhotoBackend AdminPhotoBackend::current()
{
    if (installedBackend())
        return *installedBackend();
    AdminPhotoBackend backend;
    backend.cloud = adminCloud();
    backend.compress = [](const QString &path) { return services::ImageCompressionHelper().compressUserPhoto(path); };
    backend.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    backend.userId = appSessionUserId();
    backend.get = getPicture;
    backend.wait = waitFor;
    return backend;
}

void AdminPhotoBackend::install(std::optional<AdminPhotoBackend> backend)
{
    installedBackend() = std::move(backend);
}

} // namespace hortana::presentation
