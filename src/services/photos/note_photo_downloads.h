// Fetching cloud note photos into the note photo folder: the signed address,
// the GET, and the device copy named after the photo.
#pragma once

#include <QCoroTask>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace hortana::services {

// A signed address of an object: (bucket, path, seconds valid); throws when refused.
using SignUrl = std::function<QCoro::Task<QString>(QString, QString, int)>;

struct HttpAnswer final
{
    int status = 0;
    QByteArray body;
};

// An http or https address with a host: the scheme decides, not a prefix ("httpdocs/a.jpg"
// is a storage path).
[[nodiscard]] bool isHttpAddress(const QUrl &url);

// GET of `url`; `timeoutMs` 0 waits as long as it takes, `maxBytes` 0 takes a body of any
// size. A transport failure (no connection, time-out) and a body over `maxBytes` throw
// std::runtime_error; any HTTP status is an answer.
[[nodiscard]] QCoro::Task<HttpAnswer> httpGet(QNetworkAccessManager &network, QUrl url, int timeoutMs = 0,
                                              qint64 maxBytes = 0);

// Writes `body` as the device copy of note photo `photoId` in `folder` ("<id><extension
// of the remote path, else .jpg>"), replacing an earlier one through a renamed temporary
// file, and gives its absolute path. Throws for an id that makes no plain file name.
[[nodiscard]] QString storeNotePhotoCopy(const QString &folder, const QString &photoId, const QString &remotePath,
                                         const QByteArray &body);

} // namespace hortana::services
