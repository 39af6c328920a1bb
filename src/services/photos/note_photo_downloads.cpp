// Downloads of note photos.
#include "services/photos/note_photo_downloads.h"

#include "services/images/platform_image_compressor.h"
#include "services/photos/local_files.h"

#include <QCoro/QCoroNetworkReply>

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>
#include <stdexcept>
#include <string>

namespace hortana::services {

// Fetches a photo over HTTP and turns the received bytes into a file on the device. httpGet lets
// transport trouble throw but hands back an HTTP status for the caller to judge, so a caller
// checks the status before it passes the body to storeNotePhotoCopy. That function derives the
// file name from the photo id and writes the body there. isHttpAddress stands apart and looks at
// the parsed scheme and host.
bool isHttpAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_qs || scheme == u"https"_qs) && !url.host().isEmpty();
}

QCoro::Task<HttpAnswer> httpGet(QNetworkAccessManager &network, QUrl url, int timeoutMs, qint64 maxBytes)
{
    QNetworkRequest request(url);
    // Qt restarts this limit whenever bytes arrive, so it bounds silence on the line and not the
    // length of the whole download.
    if (timeoutMs > 0)
        request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(network.get(request),
                                                                   [](QNetworkReply *r) { r->deleteLater(); });
    // A host that announces or sends more than the cap is cut off at once instead of
    // filling memory first.
    bool tooLarge = false;
    if (maxBytes > 0)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [&tooLarge, maxBytes, raw = reply.get()](qint64 received, qint64 total) {
                             // A total of -1 means the host gave no length. With a cap of 1000, an
                             // announced 5000 stops at the first progress signal, an unannounced
                             // body once more than 1000 bytes are in.
                             if (!tooLarge && (received > maxBytes || total > maxBytes)) {
                                 // Set before abort(), which emits signals of its own: code
                                 // running from them must already see the reason.
                                 tooLarge = true;
                                 raw->abort();
                             }
                         });
    co_await reply.get();
    // Must come before the status test, because an aborted reply may already carry status 200 from
    // its headers.
    if (tooLarge)
        throw std::runtime_error("the download is larger than " + std::to_string(maxBytes) + " bytes");
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
            throw std::runtime_error("the download timed out");
        throw std::runtime_error(reply->errorString().toStdString());
    }
    HttpAnswer answer;
    answer.status = status.toInt();
    answer.body = reply->readAll();
    co_return answer;
}

QString storeNotePhotoCopy(const QString &folder, const QString &photoId, const QString &remotePath,
                           const QByteArray &body)
{
    const std::optional<QString> path = cachedPhotoPath(folder, photoId, remotePath);
    if (!path)
        throw std::invalid_argument("the photo id makes no plain file name");
    writeFileAtomically(*path, body);
    return QFileInfo(*path).absoluteFilePath();
}

} // namespace hortana::services
